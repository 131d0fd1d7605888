/*
 * Draws one tooltip box per top-level window, as a mouse-transparent child of that window. It is
 * found again by object name, so each showFor reuses and retargets it instead of stacking boxes.
 * showFor sets the anchor and text, sizes the box from the laid-out text plus padding, places it,
 * then shows it and raises it above its siblings. The bubble hides itself when its anchor is
 * destroyed, and hideFor hides it only for the anchor it holds.
 */
#include "zd_tooltip_bubble.h"

#include "controls/text/zd_default_text_style.h"
#include "controls/text/zd_text_layout.h"
#include "controls/theme/theme_defaults.h"
#include "controls/theme/theme_scope.h"
#include "zd_button_rules.h"

#include "colors/color_extension.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

// Distance from the anchor's centre to the bubble's near edge, whether the bubble sits below or
// above.
constexpr int kVerticalOffset = 24;  // from the anchor's centre
// The widest the text may be laid out, before padding is added.
constexpr int kMaxTextWidth = 400;

TextStyle bubbleStyle(const QWidget *context)
{
    const std::shared_ptr<const ThemeData> theme = ThemeScope::of(context);
    TextStyle style = ThemeDefaults::tooltip(*theme).textStyle.value_or(TextStyle{});
    // The text takes the contrast of the box actually drawn.
    style.color = ColorExtension::mostContrastingBlackOrWhite(theme->colorScheme.onSurfaceVariant);
    return style;
}

}  // namespace

ZDTooltipBubble::ZDTooltipBubble(QWidget *window) : QWidget(window)
{
    setObjectName(QStringLiteral("zdTooltipBubble"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

ZDTooltipBubble *ZDTooltipBubble::shownIn(const QWidget *window)
{
    return window ? window->findChild<ZDTooltipBubble *>(QStringLiteral("zdTooltipBubble"), Qt::FindDirectChildrenOnly)
                  : nullptr;
}

ZDTooltipBubble *ZDTooltipBubble::showFor(QWidget *anchor, const QString &text)
{
    QWidget *window = anchor->window();
    ZDTooltipBubble *bubble = shownIn(window);
    if (!bubble)
        bubble = new ZDTooltipBubble(window);
    bubble->m_anchor = anchor;
    bubble->m_text = text;
    // UniqueConnection stops repeated showFor calls for the same anchor from piling up connections
    // on the reused bubble.
    QObject::connect(anchor, &QObject::destroyed, bubble, &QWidget::hide, Qt::UniqueConnection);
    // The bubble is sized before place(), because place() centres it using width() and height().
    bubble->resize(bubble->sizeHint());
    bubble->place();
    bubble->show();
    bubble->raise();
    bubble->update();
    return bubble;
}

void ZDTooltipBubble::hideFor(const QWidget *anchor)
{
    if (!anchor)
        return;
    if (ZDTooltipBubble *bubble = shownIn(anchor->window()); bubble && bubble->m_anchor == anchor)
        bubble->hide();
}

QSize ZDTooltipBubble::sizeHint() const
{
    ZDTextLayout::Options options;
    const QSizeF text = ZDTextLayout::size(m_text, ZDDefaultTextStyle::font(this, bubbleStyle(this)), kMaxTextWidth, options);
    // Rounds up after adding twice each padding, so a fractional text size is never cut off.
    return {static_cast<int>(std::ceil(text.width() + 2 * ZDButtonRules::kTooltipPaddingX)),
            static_cast<int>(std::ceil(text.height() + 2 * ZDButtonRules::kTooltipPaddingY))};
}

void ZDTooltipBubble::place()
{
    QWidget *window = parentWidget();
    if (!m_anchor || !window)
        return;
    // Example: with the anchor centre at y 580 in a 600 high window and a 30 high bubble, y would
    // be 604, which overflows, so the bubble goes to 580 - 24 - 30 = 526.
    const QPoint centre = m_anchor->mapTo(window, m_anchor->rect().center());
    int x = centre.x() - width() / 2;
    int y = centre.y() + kVerticalOffset;
    if (y + height() > window->height())
        y = centre.y() - kVerticalOffset - height();
    // The clamps keep the box inside the window; the max with 0 pins a box wider or taller than
    // the window to the top-left corner.
    x = std::clamp(x, 0, std::max(0, window->width() - width()));
    y = std::clamp(y, 0, std::max(0, window->height() - height()));
    move(x, y);
}

void ZDTooltipBubble::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath box;
    box.addRoundedRect(QRectF(rect()), ZDButtonRules::kTooltipRadius, ZDButtonRules::kTooltipRadius);
    painter.fillPath(box, ThemeScope::of(this)->colorScheme.onSurfaceVariant);
    const TextStyle style = bubbleStyle(this);
    ZDTextLayout::Options options;
    ZDTextLayout::paint(painter,
                        QRectF(rect()).adjusted(ZDButtonRules::kTooltipPaddingX, ZDButtonRules::kTooltipPaddingY,
                                                -ZDButtonRules::kTooltipPaddingX, -ZDButtonRules::kTooltipPaddingY),
                        m_text, ZDDefaultTextStyle::font(this, style), *style.color, options);
}
