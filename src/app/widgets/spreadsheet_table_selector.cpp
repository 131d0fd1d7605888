/*
 * Keeps one sheet dropdown per spreadsheet file in this widget's layout. rebuild compares the
 * form's file identity with the one last shown. A new file discards the old dropdown and builds a
 * fresh one from the form's sheets and chosen sheet. The same file only updates the existing
 * dropdown's items, selection and disabled state. A pick returns through ON_TableChanged to the
 * form.
 */
#include "spreadsheet_table_selector.h"

#include "norvo_order_limits_korvel_localizations.h"

#include "app/form/my_form_parameters_provider.h"

#include <QVBoxLayout>

SpreadsheetTableSelector::SpreadsheetTableSelector(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

QString SpreadsheetTableSelector::identityOf(const QString &path)
{
    return path + QStringLiteral("_spreadsheet_table_selector");
}

void SpreadsheetTableSelector::rebuild(const std::shared_ptr<MyFormParametersProvider> &form, bool inert)
{
    m_form = form;
    m_inert = inert;
    // None without a file; a path "a.xlsx" gives "a.xlsx_spreadsheet_table_selector".
    const std::optional<QString> identity =
        form->file() ? std::optional<QString>(identityOf(*form->file())) : std::nullopt;
    const QStringList sheets = form->sheets().value_or(QStringList());
    if (identity != m_identity) {
        m_identity = identity;
        if (m_dropdown) {
            // Not deleted at once: it may be in the middle of handling an event.
            m_dropdown->hide();
            layout()->removeWidget(m_dropdown);
            m_dropdown->deleteLater();
            m_dropdown = nullptr;
        }
        // No file: the old dropdown is gone and none replaces it.
        if (!identity)
            return;
        DropdownSelectionOptions<QString> options;
        options.label = [this] { return NorvoOrderLimitsKorvelLocalizations::of(this).table(); };
        options.items = sheets;
        options.selectedItem = form->sheet();
        options.onChanged = [this](const std::optional<QString> &value) { ON_TableChanged(value); };
        options.disabled = inert;
        options.mode = DropdownMode::MENU;
        m_dropdown = new DropdownSelection<QString>(std::move(options));
        layout()->addWidget(m_dropdown);
        return;
    }
    // Same identity; with no dropdown that identity can only be none.
    if (!m_dropdown)
        return;
    m_dropdown->setItems(sheets);
    m_dropdown->setSelectedItem(form->sheet());
    m_dropdown->setDisabled(inert);
}

void SpreadsheetTableSelector::ON_TableChanged(const std::optional<QString> &value)
{
    // An inert widget or one never rebuilt ignores picks.
    if (!m_form || m_inert)
        return;
    // A cleared pick is stored as an empty sheet name.
    m_form->setSheet(value.value_or(QString()));
    m_form->doValidate(this);
}
