/*
 * Queues snack-bar messages and shows the first as a full-width strip along the bottom of its
 * parent, moving on to the next when its duration timer fires. The injected timer starter returns
 * a cancel function, kept in m_cancel, which is called on clear and on destruction so a pending
 * callback does not run against a cleared or destroyed host. The parent's resizes are watched to
 * keep the strip at the bottom while a message shows.
 */
#include "zd_snack_bar_host.h"

#include "colors/color_extension.h"
#include "controls/icons/zd_icon_painter.h"
#include "controls/text/zd_text_layout.h"
#include "controls/theme/theme_defaults.h"
#include "controls/theme/theme_scope.h"

#include <QEvent>
#include <QPainter>

#include <cmath>
#include <stdexcept>

ZDSnackBarHost::ZDSnackBarHost(SingleShotTimer::Starter startTimer, QWidget *parent)
    : QWidget(parent), m_startTimer(std::move(startTimer))
{
    setObjectName(QStringLiteral("zdSnackBarHost"));
    hide();
    // Only a parent given here is watched for resizes.
    if (parent)
        parent->installEventFilter(this);
}

ZDSnackBarHost::~ZDSnackBarHost()
{
    if (m_cancel)
        m_cancel();
}

ZDSnackBarHost *ZDSnackBarHost::maybeOf(QWidget *context)
{
    // Searches the whole window of the context rather than its parents, and returns the first host
    // found.
    return context ? context->window()->findChild<ZDSnackBarHost *>() : nullptr;
}

ZDSnackBarHost *ZDSnackBarHost::of(QWidget *context)
{
    if (ZDSnackBarHost *host = maybeOf(context))
        return host;
    throw std::logic_error("No snack-bar host in the window");
}

void ZDSnackBarHost::showSnackBar(ZDSnackBar bar)
{
    m_queue.push_back(std::move(bar));
    // Showing starts only when nothing is current; otherwise the message waits until the running
    // timer reaches it.
    if (!m_current)
        showNext();
}

void ZDSnackBarHost::clearSnackBars()
{
    m_queue.clear();
    if (m_cancel)
        m_cancel();
    m_cancel = {};
    m_current.reset();
    hide();
}

void ZDSnackBarHost::showNext()
{
    if (m_queue.empty()) {
        m_current.reset();
        hide();
        return;
    }
    m_current = std::move(m_queue.front());
    m_queue.pop_front();
    place();
    show();
    raise();
    update();
    m_cancel = m_startTimer(m_current->duration, [this] {
        // The fired timer's cancel is dropped first, so an empty queue leaves no stale cancel
        // behind.
        m_cancel = {};
        showNext();
    });
}

QFont ZDSnackBarHost::textFont() const
{
    const SnackBarTheme theme = ThemeDefaults::snackBar(*ThemeScope::of(this));
    QFont font = this->font();
    // Without theme values the text is 14 px at weight 400.
    font.setPixelSize(qRound(theme.contentTextStyle->fontSize.value_or(14)));
    font.setWeight(QFont::Weight(theme.contentTextStyle->fontWeight.value_or(400)));
    return font;
}

QColor ZDSnackBarHost::textColor() const
{
    // A message with a colour of its own (the shell's red warnings) takes black or white, whichever
    // stands out more; the theme's text colour is made for the theme's snack-bar colour.
    if (m_current && m_current->backgroundColor)
        return ColorExtension::mostContrastingBlackOrWhite(*m_current->backgroundColor);
    const std::shared_ptr<const ThemeData> theme = ThemeScope::of(this);
    return ThemeDefaults::snackBar(*theme).contentTextStyle->color.value_or(theme->colorScheme.onInverseSurface);
}

int ZDSnackBarHost::iconSpace() const { return m_current && m_current->icon ? kIconSize + kIconGap : 0; }

QSize ZDSnackBarHost::sizeHint() const
{
    const int width = parentWidget() ? parentWidget()->width() : 600;
    const QString text = m_current ? m_current->text : QString();
    // Example: an 800 px parent and no icon leave 800 - 32 = 768 px for the text; a single 20 px
    // line gives 20 + 28 = 48, and a 40 px two-line text gives 68. An icon takes another 44 px off
    // the width.
    const QSizeF textSize =
        ZDTextLayout::size(text, textFont(), width - 2 * kHorizontalPadding - iconSpace(), ZDTextLayout::Options{});
    return {width, std::max(kMinimumHeight, int(std::ceil(textSize.height())) + 2 * kVerticalPadding)};
}

void ZDSnackBarHost::place()
{
    if (!parentWidget())
        return;
    const QSize size = sizeHint();
    // The strip's bottom edge lies on the parent's bottom edge.
    setGeometry(0, parentWidget()->height() - size.height(), size.width(), size.height());
}

bool ZDSnackBarHost::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize && m_current)
        place();
    return QWidget::eventFilter(watched, event);
}

void ZDSnackBarHost::paintEvent(QPaintEvent *)
{
    if (!m_current)
        return;
    QPainter painter(this);
    const SnackBarTheme theme = ThemeDefaults::snackBar(*ThemeScope::of(this));
    painter.fillRect(rect(), m_current->backgroundColor.value_or(*theme.backgroundColor));
    QRectF text = QRectF(rect()).adjusted(kHorizontalPadding, kVerticalPadding, -kHorizontalPadding, -kVerticalPadding);
    if (m_current->icon) {
        QColor iconColor = textColor();
        iconColor.setAlphaF(kIconOpacity);
        const QRectF icon(text.left(), text.center().y() - kIconSize / 2.0, kIconSize, kIconSize);
        ZDIconPainter::paint(painter, icon, *m_current->icon, iconColor);
        // The icon is centred vertically in the text area, and the text then starts 44 px further
        // right.
        text.setLeft(text.left() + iconSpace());
    }
    ZDTextLayout::Options options;
    options.alignment = Qt::AlignLeft | Qt::AlignVCenter;
    ZDTextLayout::paint(painter, text, m_current->text, textFont(), textColor(), options);
}
