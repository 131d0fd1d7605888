#pragma once

#include "controls/base/zd_kit_widget.h"

#include <QAbstractButton>

#include <functional>

// What the kit's tappable controls share: a callback called on a tap (a click, Space or Enter)
// unless the control is disabled, the pointing-hand cursor while a tap does something, and the
// hover state for their ink. They take the keyboard focus from Tab only, so a click leaves no
// focus ink behind.
class ZDButtonBase : public ZDKitWidget<QAbstractButton> {
    Q_OBJECT

public:
    explicit ZDButtonBase(std::function<void()> onTap, QWidget *parent = nullptr);

    void setOnTap(std::function<void()> onTap);
    // Whether a tap does anything now (a callback, and not disabled).
    bool isTappable() const { return m_onTap && !isDisabled(); }
    bool isHovered() const { return m_hovered; }
    // Whether the ink shows: hovered, pressed or focused, and tappable.
    bool inkActive() const { return isTappable() && (m_hovered || isDown() || hasFocus()); }

protected:
    void disabledChanged() override;
    void keyPressEvent(QKeyEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void updateCursor();

    std::function<void()> m_onTap;
    bool m_hovered = false;
};
