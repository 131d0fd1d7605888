/*
 * Stores each widget's wish to be dimmed as a dynamic "zdDisabled" property and realises it as a
 * named opacity effect. evaluate() adds the effect only when the widget wants it and no ancestor
 * carries one. refresh() re-runs that rule over a subtree after a change, a show or a reparenting.
 */
#include "zd_disabled.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QVBoxLayout>

namespace {

const char *const kWanted = "zdDisabled";  // the widget's own disabled flag
const char *const kEffectName = "zdDisabledLayer";

QGraphicsEffect *layerOf(const QWidget *widget)
{
    QGraphicsEffect *effect = widget->graphicsEffect();
    // Only an effect with the layer's name counts as dimming.
    return effect && effect->objectName() == QLatin1String(kEffectName) ? effect : nullptr;
}

void evaluate(QWidget *widget)
{
    const bool wanted = widget->property(kWanted).toBool();
    // A wanted widget inside a dimmed ancestor stays undimmed, so opacities never multiply to
    // 0.25.
    const bool dimmed = wanted && ZDDisabled::inheritedOpacity(widget) == 1.0;
    if (dimmed == ZDDisabled::isDimmed(widget))
        return;
    if (dimmed) {
        auto *layer = new QGraphicsOpacityEffect(widget);
        layer->setObjectName(QLatin1String(kEffectName));
        layer->setOpacity(ZDDisabled::kOpacity);
        widget->setGraphicsEffect(layer);
    } else {
        widget->setGraphicsEffect(nullptr);  // deletes the layer
    }
}

}  // namespace

ZDDisabled::ZDDisabled(bool disabled, QWidget *child, QWidget *parent) : QWidget(parent), m_child(child)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (child)
        layout->addWidget(child);
    dim(this, disabled);
}

bool ZDDisabled::isDisabled() const { return property(kWanted).toBool(); }

void ZDDisabled::setDisabled(bool disabled) { dim(this, disabled); }

void ZDDisabled::dim(QWidget *widget, bool disabled)
{
    // An unset property counts as a change, so the first call always stores the flag and
    // refreshes.
    if (widget->property(kWanted).isValid() && widget->property(kWanted).toBool() == disabled)
        return;
    widget->setProperty(kWanted, disabled);
    refresh(widget);
}

void ZDDisabled::refresh(QWidget *widget)
{
    // Widgets that never went through dim() have no property and are left alone.
    if (widget->property(kWanted).isValid())
        evaluate(widget);
    // findChildren lists the subtree outermost first, so each widget sees its ancestors settled.
    const auto inside = widget->findChildren<QWidget *>();
    // Because ancestors are settled first, undimming an ancestor lets the wanted widgets below it
    // take their own layer.
    for (QWidget *w : inside)
        if (w->property(kWanted).isValid())
            evaluate(w);
}

bool ZDDisabled::isDimmed(const QWidget *widget) { return layerOf(widget) != nullptr; }

double ZDDisabled::inheritedOpacity(const QWidget *widget)
{
    for (const QWidget *w = widget->parentWidget(); w; w = w->parentWidget())
        if (isDimmed(w))
            return kOpacity;
    return 1.0;
}

bool ZDDisabled::event(QEvent *event)
{
    // Showing and reparenting re-run the rule, because a moved widget may now sit under a
    // different dimmed part.
    if (event->type() == QEvent::Show || event->type() == QEvent::ParentChange)
        refresh(this);
    return QWidget::event(event);
}
