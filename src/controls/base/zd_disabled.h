#pragma once

#include <QWidget>

// Shows a subtree as disabled: half opacity, once, however many disabled wrappers are nested (a
// disabled control inside an already dimmed part is not dimmed again). Dimming is only visual:
// the controls inside decide themselves whether they react to input.
//
// The kit's own controls dim themselves with dim() instead of standing in a wrapper; the rule is
// the same. A widget moved into or out of a dimmed part is re-evaluated when it is shown again
// (refresh()).
class ZDDisabled : public QWidget {
    Q_OBJECT

public:
    static constexpr double kOpacity = 0.5;

    ZDDisabled(bool disabled, QWidget *child, QWidget *parent = nullptr);

    bool isDisabled() const;
    void setDisabled(bool disabled);
    QWidget *child() const { return m_child; }

    // Dims the widget (and its subtree) as a disabled wrapper would, unless a widget above is
    // already dimmed; undimming lets dimmed widgets inside take their own layer again.
    static void dim(QWidget *widget, bool disabled);
    // Re-evaluates the widget and every dimmable widget inside it, outermost first.
    static void refresh(QWidget *widget);
    // Whether the widget itself carries the half-opacity layer.
    static bool isDimmed(const QWidget *widget);
    // The opacity of the dimmed part above the widget: 0.5 inside one, else 1.
    static double inheritedOpacity(const QWidget *widget);

protected:
    bool event(QEvent *event) override;

private:
    QWidget *m_child;
};
