/*
 * Shows a value through a ZDIconButton; a tap asks ZDInputRules for the next value and reports it
 * without storing it.
 */
#include "zd_check_box.h"

#include "controls/buttons/zd_icon_button.h"
#include "zd_input_rules.h"

#include <QVBoxLayout>

ZDCheckBox::ZDCheckBox(bool value, bool disabled, std::function<void(bool)> onChanged, QWidget *parent)
    : ZDKitWidget<QWidget>(parent), m_value(value), m_onChanged(std::move(onChanged))
{
    setFixedSize(ZDInputRules::kCheckBoxSize, ZDInputRules::kCheckBoxSize);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_button = new ZDIconButton(ZDInputRules::checkBoxIcon(value), [this] { tapped(); }, {.disabled = disabled});
    m_button->setFixedSize(ZDInputRules::kCheckBoxSize, ZDInputRules::kCheckBoxSize);
    layout->addWidget(m_button);
    setDisabled(disabled);
}

void ZDCheckBox::setValue(bool value)
{
    m_value = value;
    // Only changes the icon; onChanged is not called.
    m_button->setIconValue(ZDInputRules::checkBoxIcon(value));
}

// Keeps the inner button's disabled state equal to the box's.
void ZDCheckBox::disabledChanged() { m_button->setDisabled(isDisabled()); }

void ZDCheckBox::tapped()
{
    // Nothing is reported when checkBoxTap gives none or when no callback is set.
    if (const std::optional<bool> next = ZDInputRules::checkBoxTap(m_value, isDisabled()); next && m_onChanged)
        m_onChanged(*next);
}
