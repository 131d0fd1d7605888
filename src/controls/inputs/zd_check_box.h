#pragma once

#include "controls/base/zd_kit_widget.h"

#include <functional>

class ZDIconButton;

// A 24 x 24 check box drawn with the ticked or the unticked icon. It keeps no state: a tap calls
// onChanged with the negated value (not while disabled), and the box shows a new value only when
// the caller sets it.
class ZDCheckBox : public ZDKitWidget<QWidget> {
    Q_OBJECT

public:
    ZDCheckBox(bool value, bool disabled, std::function<void(bool)> onChanged, QWidget *parent = nullptr);

    bool value() const { return m_value; }
    void setValue(bool value);
    void setOnChanged(std::function<void(bool)> onChanged) { m_onChanged = std::move(onChanged); }
    ZDIconButton *button() const { return m_button; }

protected:
    void disabledChanged() override;

private:
    void tapped();

    bool m_value;
    std::function<void(bool)> m_onChanged;
    ZDIconButton *m_button;
};
