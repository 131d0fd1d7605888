#pragma once

#include "controls/inputs/zd_file_dialog.h"

#include <QWidget>

#include <memory>

class BusyProvider;
class MyFormParametersProvider;
class OptionsPanel;
class SpreadsheetFileSelector;
class SpreadsheetTableSelector;

// The order-limits form as the runner page shows it above the worker runner: the spreadsheet, its
// sheet and the dry-run option, in one column. Everything comes from the values provided above it:
// MyFormParametersProvider (the form state), BusyProvider, and for its parts MyFormIsValidProvider
// (through the form state's validation), IApplication (the last folder) and Localizations (the
// application's texts, NorvoOrderLimitsKorvelLocalizations::delegate()).
//
// It follows the busy flag and every notification of the form state in the next frame, updating
// its controls in place (focus and an open choice survive); only another file path gets a new
// sheet dropdown. The sheet dropdown and the options show once a file is chosen. While a run goes
// on, and while the form state reads a spreadsheet, the three controls are dimmed and take no input.
class MyForm : public QWidget {
    Q_OBJECT

public:
    // dialog: the file-open dialog; none for the platform's.
    explicit MyForm(std::shared_ptr<ZDFileDialog> dialog = {}, QWidget *parent = nullptr);

    // The three views; none before the first frame after the form was placed.
    SpreadsheetFileSelector *fileSelector() const { return m_fileSelector; }
    SpreadsheetTableSelector *tableSelector() const { return m_tableSelector; }
    OptionsPanel *optionsPanel() const { return m_optionsPanel; }

    static constexpr int kSpacing = 16;

private:
    QWidget *build(QWidget *context, const std::shared_ptr<BusyProvider> &busy,
                   const std::shared_ptr<MyFormParametersProvider> &form);

    std::shared_ptr<ZDFileDialog> m_dialog;
    QWidget *m_column = nullptr;
    SpreadsheetFileSelector *m_fileSelector = nullptr;
    SpreadsheetTableSelector *m_tableSelector = nullptr;
    OptionsPanel *m_optionsPanel = nullptr;
};
