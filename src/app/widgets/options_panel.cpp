/*
 * Shows the dry-run check box and its label inside a titled frame, and writes the user's changes
 * into the form state. MyForm's rebuild supplies the form and the inert flag. ON_DryRunChanged
 * uses them to ignore toggles before the first rebuild and while the form is inert.
 */
#include "options_panel.h"

#include "norvo_order_limits_korvel_localizations.h"

#include "app/form/my_form_parameters_provider.h"
#include "controls/inputs/zd_border_container.h"
#include "controls/inputs/zd_check_box.h"
#include "controls/text/zd_label.h"

#include <QHBoxLayout>

OptionsPanel::OptionsPanel(QWidget *parent) : QWidget(parent)
{
    auto *row = new QWidget;
    auto *rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->setSpacing(8);
    m_checkBox = new ZDCheckBox(true, true, [this](bool value) { ON_DryRunChanged(value); });
    rowLayout->addWidget(m_checkBox, 0, Qt::AlignVCenter);
    // The texts are given as lambdas, so they are read from the localisations above the panel when
    // asked for, not at construction.
    m_label = new ZDLabel([this] { return NorvoOrderLimitsKorvelLocalizations::of(this).dryRunDescription(); },
                          ViewType::form, {.disabled = true});
    rowLayout->addWidget(m_label, 1, Qt::AlignVCenter);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_frame = new ZDBorderContainer([this] { return NorvoOrderLimitsKorvelLocalizations::of(this).options(); }, row,
                                    true);
    layout->addWidget(m_frame);
}

void OptionsPanel::rebuild(const std::shared_ptr<MyFormParametersProvider> &form, bool inert)
{
    m_form = form;
    m_inert = inert;
    m_checkBox->setValue(form->dryRun());
    m_checkBox->setDisabled(inert);
    m_label->setDisabled(inert);
    m_frame->setDisabled(inert);
}

void OptionsPanel::ON_DryRunChanged(bool value)
{
    // Before the first rebuild m_form is empty and m_inert starts true, so early toggles are
    // dropped.
    if (!m_form || m_inert)
        return;
    m_form->setDryRun(value);
}
