/*
 * Wraps a child widget in an input decorator that draws a rounded border in the theme's primary
 * colour, labelled with the current label.
 */
#include "zd_border_container.h"

#include "theme_scope.h"
#include "zd_input_decorator.h"
#include "zd_rounded_border_input_decoration.h"

#include <QVBoxLayout>

ZDBorderContainer::ZDBorderContainer(ZDTextProvider label, QWidget *child, bool disabled, QWidget *parent)
    : ZDKitWidget<QWidget>(parent), m_label(std::move(label))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_decorator = new ZDInputDecorator(
        [this](const QWidget *decorator) {
            // The label is read when the decorator calls this lambda, not at construction, so it
            // shows whatever setLabel last stored.
            return ZDRoundedBorderInputDecoration::make(ThemeScope::of(decorator)->colorScheme.primary, decorator,
                                                        textOf(m_label));
        },
        child);
    layout->addWidget(m_decorator);
    setDisabled(disabled);
}

void ZDBorderContainer::setLabel(ZDTextProvider label)
{
    m_label = std::move(label);
    // The decorator is asked to redo its geometry and repaint because the new label text can
    // change how the border is laid out.
    m_decorator->updateGeometry();
    m_decorator->update();
}

QWidget *ZDBorderContainer::child() const { return m_decorator->child(); }
