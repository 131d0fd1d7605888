/*
 * Builds the dialog card: a content widget holding header, body and footer in a column, plus an
 * overlay layer with the spinner. Both are placed on cardRect, inside a margin left for the shadow
 * that paintEvent draws. setBusy dims the content with an opacity effect and shows the layer,
 * which swallows mouse events over the card. It also installs an application-wide event filter
 * that drops key, mouse, touch and context-menu events bound for the content. The destructor
 * removes that filter if the dialog is destroyed while busy.
 */
#include "zd_dialog.h"

#include "controls/base/zd_border_decoration.h"
#include "controls/pictures/zd_circular_progress_indicator.h"
#include "controls/theme/theme_scope.h"
#include "zd_dialog_body.h"
#include "zd_dialog_colors.h"
#include "zd_dialog_footer.h"
#include "zd_dialog_header.h"

#include <QApplication>
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The room the card's shadow takes around it.
QMargins shadowMargins()
{
    // Each side of the shadow's extent is rounded up to whole pixels, so the card plus its margins
    // never cuts into the shadow.
    const QMarginsF extent = ZDBorderDecoration::shadowRound(Qt::white).shadowExtent();
    return {static_cast<int>(std::ceil(extent.left())), static_cast<int>(std::ceil(extent.top())),
            static_cast<int>(std::ceil(extent.right())), static_cast<int>(std::ceil(extent.bottom()))};
}

// Over the content while busy: takes every pointer event, shows the spinner in its centre.
class BusyLayer : public QWidget {
public:
    // With no system background the layer fills nothing, so the dimmed content shows through
    // around the spinner.
    explicit BusyLayer(QWidget *parent) : QWidget(parent) { setAttribute(Qt::WA_NoSystemBackground); }

protected:
    bool event(QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
            event->accept();
            return true;
        default:
            return QWidget::event(event);
        }
    }
};

bool isInputEvent(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::ContextMenu:
        return true;
    default:
        return false;
    }
}

}  // namespace

ZDDialog::ZDDialog(double width, double height, ZDDialogHeader *header, ZDDialogBody *body, ZDDialogFooter *footer,
                   QWidget *parent)
    : QWidget(parent), m_width(width), m_height(height)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_content = new QWidget(this);
    auto *column = new QVBoxLayout(m_content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (header)
        column->addWidget(header);
    if (body)
        column->addWidget(body, 1);
    else
        column->addStretch(1);
    if (footer)
        column->addWidget(footer);

    m_busyLayer = new BusyLayer(this);
    auto *centre = new QVBoxLayout(m_busyLayer);
    // The spinner gets no parent here; addWidget reparents it into the layer.
    m_spinner = new ZDCircularProgressIndicator();
    centre->addWidget(m_spinner, 0, Qt::AlignCenter);
    m_busyLayer->hide();
    resize(sizeHint());
}

ZDDialog::~ZDDialog()
{
    if (m_busy)
        qApp->removeEventFilter(this);
}

QSize ZDDialog::sizeHint() const
{
    const QMargins m = shadowMargins();
    // Example: width 400.5 and height 300 give a 401 x 322 card, grown by the shadow margins on
    // every side.
    return QSize(static_cast<int>(std::ceil(m_width)), static_cast<int>(std::ceil(m_height)) + kExtraHeight)
           .grownBy(m);
}

QRect ZDDialog::cardRect() const
{
    const QMargins m = shadowMargins();
    return QRect(m.left(), m.top(), static_cast<int>(std::ceil(m_width)),
                 static_cast<int>(std::ceil(m_height)) + kExtraHeight);
}

void ZDDialog::resizeEvent(QResizeEvent *event)
{
    m_content->setGeometry(cardRect());
    m_busyLayer->setGeometry(cardRect());
    QWidget::resizeEvent(event);
}

void ZDDialog::setBusy(bool busy)
{
    // A call with the current state returns early, so the filter is installed at most once and
    // removed only when it was installed.
    if (busy == m_busy)
        return;
    m_busy = busy;
    if (busy) {
        // The effect is parented to the content, and setGraphicsEffect(nullptr) on leaving the
        // busy state deletes it.
        auto *dim = new QGraphicsOpacityEffect(m_content);
        dim->setOpacity(kBusyOpacity);
        m_content->setGraphicsEffect(dim);
        m_busyLayer->show();
        m_busyLayer->raise();
        // Keys go to the focused control, wherever the pointer is: they are stopped on their way.
        qApp->installEventFilter(this);
    } else {
        qApp->removeEventFilter(this);
        m_content->setGraphicsEffect(nullptr);
        m_busyLayer->hide();
    }
}

bool ZDDialog::isInputInside(QObject *receiver) const
{
    // Events for the window are passed on to the widget inside, where they are seen again.
    const auto *widget = qobject_cast<QWidget *>(receiver);
    return widget && (widget == m_content || m_content->isAncestorOf(widget));
}

bool ZDDialog::eventFilter(QObject *watched, QEvent *event)
{
    // Only input for the content or its descendants is eaten; the rest of the application, and the
    // dialog's own frame, receive events as usual.
    if (m_busy && isInputEvent(event->type()) && isInputInside(watched)) {
        event->accept();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void ZDDialog::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    ZDBorderDecoration::shadowRound(ZDDialogColors::of(*ThemeScope::of(this)).dialogBackground)
        .paint(painter, QRectF(cardRect()));
}
