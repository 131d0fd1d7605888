/*
 * Draws tap feedback behind a child widget that fills the well. The child is laid out edge to edge
 * and made transparent to the mouse, so hover and press land on the well itself; paintEvent draws
 * only while inkActive() holds.
 */
#include "zd_ink_well.h"

#include "controls/theme/theme_scope.h"
#include "zd_button_rules.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

ZDInkWell::ZDInkWell(QWidget *child, std::function<void()> onTap, bool circle, QWidget *parent)
    : ZDButtonBase(std::move(onTap), parent), m_child(child), m_circle(circle)
{
    // The policy is Fixed and sizeHint comes from the child, so the well is exactly the child's
    // size, or an empty QSize when there is no child.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (child) {
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
        layout->addWidget(child);
    }
}

QSize ZDInkWell::sizeHint() const { return m_child ? m_child->sizeHint() : QSize(); }

void ZDInkWell::paintEvent(QPaintEvent *)
{
    if (!inkActive())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    if (m_circle) {
        // The circle's diameter is the shorter side, centred: a 40 x 24 well gets a 24 pixel
        // circle starting at x 8.
        const double d = std::min(width(), height());
        shape.addEllipse(QRectF((width() - d) / 2, (height() - d) / 2, d, d));
    } else {
        shape.addRoundedRect(QRectF(rect()), 4, 4);
    }
    const QColor base = ThemeScope::of(this)->colorScheme.onSurface;
    painter.fillPath(shape, ZDButtonRules::withOpacity(base, isDown() ? 0.12 : 0.08));
}
