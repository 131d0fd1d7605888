#pragma once

#include "controls/dropdown/dropdown_selection.h"

#include <QString>
#include <QWidget>

#include <memory>
#include <optional>

class MyFormParametersProvider;

// The choice of the sheet: a dropdown labelled "Table" ("Werkblad") over the sheet names of the
// form state, showing its chosen sheet. Each file path gets a dropdown of its own, so another
// spreadsheet starts with a fresh one; the same file keeps its dropdown, which is updated. A pick
// goes to the form state (setSheet, then doValidate here), also a pick of the sheet already
// chosen, which reports the records again. MyForm keeps it up to date; it must be made below the
// providers of the window.
class SpreadsheetTableSelector : public QWidget {
    Q_OBJECT

public:
    explicit SpreadsheetTableSelector(QWidget *parent);

    // A dropdown for the form's file (none without a file), taking no input while inert.
    void rebuild(const std::shared_ptr<MyFormParametersProvider> &form, bool inert);

    // The dropdown's identity: the file's path followed by "_spreadsheet_table_selector".
    static QString identityOf(const QString &path);
    DropdownSelection<QString> *dropdown() const { return m_dropdown; }

private:
    void ON_TableChanged(const std::optional<QString> &value);

    std::shared_ptr<MyFormParametersProvider> m_form;
    bool m_inert = true;
    std::optional<QString> m_identity;
    DropdownSelection<QString> *m_dropdown = nullptr;
};
