/*
 * Wraps the child in a ZDInputDecorator whose decoration callback rebuilds the outline from the
 * current label and theme each time it is used.
 */
#include "zd_border_container.h"

#include "controls/theme/theme_scope.h"
#include "zd_input_decorator.h"
#include "zd_rounded_border_input_decoration.h"

#include <QVBoxLayout>

ZDBorderContainer::ZDBorderContainer(ZDTextProvider label, QWidget *child, bool disabled, QWidget *parent)
    : ZDKitWidget<QWidget>(parent), m_label(std::move(label))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The lambda reads m_label at call time, so setLabel needs only a relayout and a repaint.
    // Example: a caption 16 pixels high gives a top of 8 and margins of 12, 20, 12, 12.
    m_decorator = new ZDInputDecorator(
        [this](const QWidget *decorator) {
            // The child stands in the middle of the outline, which runs through the caption.
            const QString label = textOf(m_label);
            const int top = ZDInputDecorator::outlineTop(label, decorator->font());
            return ZDRoundedBorderInputDecoration::make(ThemeScope::of(decorator)->colorScheme.primary, decorator, label,
                                                        QMargins(kPadding, top + kPadding, kPadding, kPadding));
        },
        child);
    layout->addWidget(m_decorator);
    setDisabled(disabled);
}

void ZDBorderContainer::setLabel(ZDTextProvider label)
{
    m_label = std::move(label);
    // The caption's width feeds the decorator's size hint, hence updateGeometry.
    m_decorator->updateGeometry();
    m_decorator->update();
}

QWidget *ZDBorderContainer::child() const { return m_decorator->child(); }
