/*
 * Places the scroll-to-top button over a scroll area and animates it in and out. Each change of
 * the vertical bar's value calls follow(), which feeds the offset to the ZDScrollToTopPrompt and,
 * only when its answer changes, runs m_grow from the current scale towards 1 or 0. Each animation
 * step sets the scale, hides the widget at 0 and repaints; the area's resizes and layout requests
 * move it back to the viewport's lower right.
 */
#include "zd_scroll_to_top_button.h"

#include "controls/icons/zd_icon_painter.h"
#include "controls/theme/theme_defaults.h"
#include "controls/theme/theme_scope.h"

#include "colors/color_extension.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

ZDScrollToTopButton::ZDScrollToTopButton(QAbstractScrollArea *area, std::function<double()> offset,
                                         std::function<void()> onTap)
    : QWidget(area), m_area(area), m_offset(std::move(offset)), m_onTap(std::move(onTap))
{
    setObjectName(QStringLiteral("zdScrollToTop"));
    setFixedSize(kSize + 8, kSize + 8);  // room for the shadow
    setCursor(Qt::PointingHandCursor);
    m_grow.setDuration(ZDScrollToTopPrompt::kAnimationMs);
    connect(&m_grow, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_scale = v.toDouble();
        setVisible(m_scale > 0);
        update();
    });
    connect(area->verticalScrollBar(), &QScrollBar::valueChanged, this, &ZDScrollToTopButton::follow);
    area->installEventFilter(this);
    hide();
    place();
}

void ZDScrollToTopButton::follow()
{
    const bool was = m_prompt.visible();
    const bool now = m_prompt.scrolledTo(m_offset());
    if (was == now)
        return;
    m_grow.stop();
    // Starting from the current scale lets a reversal halfway continue from the size reached,
    // without a jump.
    m_grow.setStartValue(m_scale);
    m_grow.setEndValue(now ? 1.0 : 0.0);
    m_grow.start();
    if (now) {
        place();
        show();
        // Raised so it stays above the viewport, which is a sibling under the same scroll area.
        raise();
    }
}

void ZDScrollToTopButton::place()
{
    const QRect viewport = m_area->viewport()->geometry();
    // The +4 takes back the shadow room: with a viewport whose right() is 399 and a width of 48, x
    // is 399 − 48 − 16 + 4 = 339, and the circle, 4 px in, ends at 383, 16 px from the edge.
    move(viewport.right() - width() - kMargin + 4, viewport.bottom() - height() - kMargin + 4);
}

bool ZDScrollToTopButton::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_area && (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest))
        place();
    return QWidget::eventFilter(watched, event);
}

void ZDScrollToTopButton::mousePressEvent(QMouseEvent *event) { event->accept(); }

void ZDScrollToTopButton::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    // Only a release inside the button counts, and not while the prompt is going away.
    if (rect().contains(event->position().toPoint()) && m_prompt.visible() && m_onTap)
        m_onTap();
}

void ZDScrollToTopButton::paintEvent(QPaintEvent *)
{
    if (m_scale <= 0)
        return;
    const std::shared_ptr<const ThemeData> theme = ThemeScope::of(this);
    const AppBarTheme bar = ThemeDefaults::appBar(*theme);
    const QColor fill = bar.backgroundColor.value_or(theme->colorScheme.surface);
    const QColor arrow = bar.foregroundColor.value_or(ColorExtension::mostContrastingBlackOrWhite(fill));
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The centre sits 2 px above the middle, leaving the bottom 4 px for the shadow; scaling
    // around it makes the button grow from its centre.
    const QPointF centre(width() / 2.0, (height() - 4) / 2.0);
    painter.translate(centre);
    painter.scale(m_scale, m_scale);
    painter.translate(-centre);
    const QRectF circle(centre.x() - kSize / 2.0, centre.y() - kSize / 2.0, kSize, kSize);
    // The app bar's elevation: a soft shadow below the circle.
    for (int i = 3; i >= 1; --i) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, 18));
        // Three ellipses at 1 to 3 px down, each wider by its offset, overlap so the shadow is
        // darkest next to the circle.
        painter.drawEllipse(circle.translated(0, i).adjusted(-i / 2.0, -i / 2.0, i / 2.0, i / 2.0));
    }
    painter.setBrush(fill);
    painter.drawEllipse(circle);
    ZDIconPainter::paint(painter, circle.adjusted(8, 8, -8, -8), ZDIcons::up, arrow);
}
