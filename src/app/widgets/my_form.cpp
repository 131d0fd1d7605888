/*
 * Builds the form column on its first build and refreshes it on each later one. A consumer of
 * BusyProvider and MyFormParametersProvider calls build, which creates the three views once. It
 * then passes each view the form state and the inert flag, and shows the sheet and option views
 * only once a file is chosen.
 */
#include "my_form.h"

#include "options_panel.h"
#include "spreadsheet_file_selector.h"
#include "spreadsheet_table_selector.h"

#include "app/form/my_form_parameters_provider.h"
#include "foundation/widgets/zd_consumer2.h"
#include "runner/shell/busy_provider.h"

#include <QVBoxLayout>

MyForm::MyForm(std::shared_ptr<ZDFileDialog> dialog, QWidget *parent) : QWidget(parent), m_dialog(std::move(dialog))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new ZDConsumer2<BusyProvider, MyFormParametersProvider>(
        [this](QWidget *context, const std::shared_ptr<BusyProvider> &busy,
               const std::shared_ptr<MyFormParametersProvider> &form, QWidget *) { return build(context, busy, form); }));
    // As tall as its controls: the worker runner below takes the rest of the page.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
}

QWidget *MyForm::build(QWidget *context, const std::shared_ptr<BusyProvider> &busy,
                       const std::shared_ptr<MyFormParametersProvider> &form)
{
    if (!m_column) {
        // Made in place below the providers, since the views look their texts up from there.
        m_column = new QWidget(context);
        auto *column = new QVBoxLayout(m_column);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(kSpacing);
        m_fileSelector = new SpreadsheetFileSelector(m_dialog, m_column);
        m_tableSelector = new SpreadsheetTableSelector(m_column);
        m_optionsPanel = new OptionsPanel(m_column);
        column->addWidget(m_fileSelector);
        column->addWidget(m_tableSelector);
        column->addWidget(m_optionsPanel, 0, Qt::AlignLeft);
    }
    // Inert while a run is busy or the form is reading a spreadsheet: with busy false but reading
    // true, all three views are still disabled.
    const bool inert = busy->isBusy() || form->isReading();
    m_fileSelector->rebuild(form, inert);
    m_tableSelector->rebuild(form, inert);
    m_optionsPanel->rebuild(form, inert);
    // The file selector always stays visible so that a first file can be chosen; the other two
    // wait until the form holds one.
    m_tableSelector->setVisible(form->isNotEmpty());
    m_optionsPanel->setVisible(form->isNotEmpty());
    return m_column;
}
