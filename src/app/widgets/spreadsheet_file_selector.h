#pragma once

#include "controls/inputs/zd_file_dialog.h"

#include <QWidget>

#include <memory>

class MyFormParametersProvider;
class ZDSingleFileSelector;

// The choice of the spreadsheet: a ZDSingleFileSelector with the caption "Spreadsheet", the hint
// "Select a spreadsheet", the last folder under "last.folder" and the spreadsheet import's
// extensions. A chosen file goes to the form state (setFile, then doValidate here). MyForm keeps
// it up to date; it must be made below the providers of the window (texts, application object).
class SpreadsheetFileSelector : public QWidget {
    Q_OBJECT

public:
    // dialog: the file-open dialog; none for the platform's.
    SpreadsheetFileSelector(std::shared_ptr<ZDFileDialog> dialog, QWidget *parent);

    // Shows the file the form state holds (a choice under way stays on show until it has been
    // read), and takes no input while inert.
    void rebuild(const std::shared_ptr<MyFormParametersProvider> &form, bool inert);

    ZDSingleFileSelector *selector() const { return m_selector; }

private:
    void ON_SpreadsheetSelected(const QString &path);
    void showHeldFile();

    std::shared_ptr<MyFormParametersProvider> m_form;
    bool m_inert = true;
    ZDSingleFileSelector *m_selector;
};
