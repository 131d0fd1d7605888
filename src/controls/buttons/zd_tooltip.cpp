/*
 * Attaches a delayed tooltip to one control by filtering that control's events. Enter starts a
 * single-shot wait, and its timeout calls showNow, which hands the text to the window's shared
 * ZDTooltipBubble. Leave, press, Hide and key press stop the wait and hide the bubble if it is
 * this control's. The object is a child of the control and is found again through its object name.
 */
#include "zd_tooltip.h"

#include "zd_button_rules.h"
#include "zd_tooltip_bubble.h"

#include <QEvent>
#include <QWidget>

ZDTooltip::ZDTooltip(ZDTextProvider message, QWidget *child)
    : QObject(child), m_message(std::move(message)), m_child(child)
{
    setObjectName(QStringLiteral("zdTooltip"));
    m_wait.setSingleShot(true);
    m_wait.setInterval(ZDButtonRules::kTooltipWait);
    connect(&m_wait, &QTimer::timeout, this, [this] { showNow(); });
    child->installEventFilter(this);
}

ZDTooltip::~ZDTooltip()
{
    // Only a bubble still anchored to this control is hidden, since another control may have taken
    // the window's single bubble since.
    if (m_bubble && m_bubble->anchor() == m_child)
        m_bubble->hide();
}

ZDTooltip *ZDTooltip::of(const QWidget *child)
{
    return child ? child->findChild<ZDTooltip *>(QStringLiteral("zdTooltip"), Qt::FindDirectChildrenOnly) : nullptr;
}

bool ZDTooltip::showNow()
{
    const QString text = message();
    if (!ZDButtonRules::tooltipShown(text) || !m_child->isVisible())
        return false;
    m_bubble = ZDTooltipBubble::showFor(m_child, text);
    return true;
}

bool ZDTooltip::isShown() const
{
    const ZDTooltipBubble *bubble = ZDTooltipBubble::shownIn(m_child->window());
    return bubble && bubble->isVisible() && bubble->anchor() == m_child;
}

void ZDTooltip::hide()
{
    m_wait.stop();
    ZDTooltipBubble::hideFor(m_child);
}

bool ZDTooltip::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_child)
        return false;
    switch (event->type()) {
    case QEvent::Enter:
        if (ZDButtonRules::tooltipShown(message())) {
            // A cursor the control set for itself is kept. m_ownCursor records that the help
            // cursor was set here, so it is undone only when a later Enter finds the message
            // empty.
            if (!m_child->testAttribute(Qt::WA_SetCursor)) {
                m_child->setCursor(Qt::WhatsThisCursor);
                m_ownCursor = true;
            }
            m_wait.start();
        } else if (m_ownCursor) {
            m_child->unsetCursor();
            m_ownCursor = false;
        }
        break;
    case QEvent::Leave:
    case QEvent::MouseButtonPress:
    case QEvent::Hide:
    case QEvent::KeyPress:
        hide();
        break;
    case QEvent::ToolTip:
        return true;  // ours replaces the toolkit's
    default:
        break;
    }
    return false;
}
