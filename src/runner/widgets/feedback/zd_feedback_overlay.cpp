/*
 * A full-window overlay for feedback. open builds the parts on first use, renders the screen
 * widget into a screenshot and shows it scaled into the space left of the tool column and above
 * the text sheet. Mouse drags draw strokes on it in the chosen pen colour. Strokes are kept in the
 * screenshot's device-independent coordinates, so the preview and the submitted image share
 * paintStrokes and differ only by a scale. submit draws the strokes onto a copy, encodes it as PNG
 * on a worker thread and hands text and bytes to the handler on the UI thread. close drops the
 * handler, strokes, text and screenshot.
 */
#include "zd_feedback_overlay.h"

#include "feedback_overlay_text.h"

#include "controls/buttons/zd_filled_button.h"
#include "controls/buttons/zd_icon_button.h"
#include "controls/buttons/zd_tooltip.h"
#include "controls/theme/theme_scope.h"
#include "controls/theme/zd_dark_mode_model.h"
#include "controls/theme/zd_theme_model.h"
#include "foundation/ordering/ui_continuation.h"
#include "foundation/widgets/zd_provider.h"

#include <QAbstractButton>
#include <QBuffer>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

#include <stdexcept>

namespace {

// The gap around the screenshot area and between it and the tool column; screenshotArea and
// placeParts both rely on it.
constexpr int kMargin = 24;
constexpr int kToolsWidth = 56;
constexpr int kSheetRadius = 16;
constexpr int kDot = 22;

// The overlay's own dark theme.
std::shared_ptr<const ThemeData> darkTheme()
{
    static const auto theme =
        std::make_shared<const ThemeData>(ThemeData::material3(ColorScheme::fromSeed(ColorScheme::baselineSeed, Brightness::dark)));
    return theme;
}

// A rounded panel in the theme's surface colour: the text sheet and the tool column.
class Panel : public QWidget {
public:
    explicit Panel(bool topOnly) : m_topOnly(topOnly) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        const QRectF box = rect();
        // With topOnly the path reaches kSheetRadius below the widget, so its lower corners fall
        // outside and only the top is rounded.
        shape.addRoundedRect(m_topOnly ? box.adjusted(0, 0, 0, kSheetRadius) : box, kSheetRadius, kSheetRadius);
        painter.fillPath(shape, ThemeScope::of(this)->colorScheme.surface);
    }

private:
    bool m_topOnly;
};

// One pen colour to choose, a filled dot with a ring while chosen.
class PenDot : public QAbstractButton {
public:
    PenDot(QColor color, std::function<void()> onPick) : m_color(std::move(color))
    {
        setCheckable(true);
        // For kDot 22 this gives 30 px. The ring's radius of 13 plus half its 2 px pen reaches 14,
        // inside the 15 px half-width.
        setFixedSize(kDot + 8, kDot + 8);
        setCursor(Qt::PointingHandCursor);
        // A click toggles the dot's own check before onPick runs; setPenColor then sets every
        // dot's check from the colour.
        connect(this, &QAbstractButton::clicked, this, std::move(onPick));
    }
    const QColor &color() const { return m_color; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QPointF centre = QRectF(rect()).center();
        if (isChecked()) {
            painter.setPen(QPen(ThemeScope::of(this)->colorScheme.onSurface, 2));
            painter.setBrush(Qt::NoBrush);
            painter.drawEllipse(centre, kDot / 2.0 + 2, kDot / 2.0 + 2);
        }
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_color);
        painter.drawEllipse(centre, kDot / 2.0 - 1, kDot / 2.0 - 1);
    }

private:
    QColor m_color;
};

}  // namespace

const std::array<QColor, 4> &ZDFeedbackOverlay::penColors()
{
    // The tool column shows the dots in this order, and the first is the pen colour at
    // construction.
    static const std::array<QColor, 4> colors{QColor::fromRgba(0xFFF44336), QColor::fromRgba(0xFF4CAF50),
                                              QColor::fromRgba(0xFF2196F3), QColor::fromRgba(0xFFFFEB3B)};
    return colors;
}

ZDFeedbackOverlay::ZDFeedbackOverlay(QWidget *screen, QWidget *parent)
    : QWidget(parent), m_screen(screen), m_penColor(penColors().front())
{
    setObjectName(QStringLiteral("zdFeedbackOverlay"));
    setFocusPolicy(Qt::StrongFocus);
    hide();
    if (parent)
        parent->installEventFilter(this);
}

void ZDFeedbackOverlay::ensureParts()
{
    // Parts are built once, on the first open. m_sheet doubles as the built flag, and placeParts
    // and setPenColor check it or m_tools.
    if (m_sheet)
        return;
    m_sheet = new Panel(true);
    m_sheet->setParent(this);
    auto *sheetRow = new QHBoxLayout(m_sheet);
    sheetRow->setContentsMargins(kMargin, 20, kMargin, 20);
    sheetRow->setSpacing(20);
    m_text = new QPlainTextEdit;
    m_text->setObjectName(QStringLiteral("zdFeedbackText"));
    m_text->setTabChangesFocus(true);
    // The filter closes the overlay on Escape before the text field handles the key.
    m_text->installEventFilter(this);
    sheetRow->addWidget(m_text, 1);
    m_submit = new ZDFilledButton([this] { submit(); },
                                  {.label = [this] { return FeedbackOverlayText::of(this).submit(); }});
    sheetRow->addWidget(m_submit, 0, Qt::AlignBottom);

    m_tools = new Panel(false);
    m_tools->setParent(this);
    auto *column = new QVBoxLayout(m_tools);
    column->setContentsMargins(0, 8, 0, 8);
    column->setSpacing(4);
    auto *closeButton = new ZDIconButton(ZDIcons::close, [this] { close(); });
    new ZDTooltip([this] { return FeedbackOverlayText::of(this).close(); }, closeButton);
    column->addWidget(closeButton, 0, Qt::AlignHCenter);
    column->addSpacing(8);
    for (const QColor &color : penColors()) {
        auto *dot = new PenDot(color, [this, color] { setPenColor(color); });
        dot->setObjectName(QStringLiteral("zdPenDot"));
        new ZDTooltip([this] { return FeedbackOverlayText::of(this).penColor(); }, dot);
        column->addWidget(dot, 0, Qt::AlignHCenter);
    }
    column->addSpacing(8);
    auto *undoButton = new ZDIconButton(ZDIcons::undo, [this] { undo(); });
    new ZDTooltip([this] { return FeedbackOverlayText::of(this).undo(); }, undoButton);
    column->addWidget(undoButton, 0, Qt::AlignHCenter);
    auto *clearButton = new ZDIconButton(ZDIcons::trash, [this] { clearDrawing(); });
    new ZDTooltip([this] { return FeedbackOverlayText::of(this).clear(); }, clearButton);
    column->addWidget(clearButton, 0, Qt::AlignHCenter);
    // The dots exist only from now on, so the current colour's dot is checked here.
    setPenColor(m_penColor);
}


ZDFeedbackOverlay::~ZDFeedbackOverlay() = default;

ZDFeedbackOverlay *ZDFeedbackOverlay::maybeOf(QWidget *context)
{
    return context ? context->window()->findChild<ZDFeedbackOverlay *>() : nullptr;
}

ZDFeedbackOverlay *ZDFeedbackOverlay::of(QWidget *context)
{
    if (ZDFeedbackOverlay *overlay = maybeOf(context))
        return overlay;
    throw std::logic_error("No feedback overlay in the window");
}

void ZDFeedbackOverlay::applyTheme()
{
    const auto darkMode = ZDProvider<ZDDarkModeModel>::maybeOf(this);
    const auto themes = ZDProvider<ZDThemeModel>::maybeOf(this);
    // Dark mode takes the fixed dark theme. Otherwise the host's light theme, or the
    // application's, is rebuilt as Material 3 from its colour scheme.
    if (darkMode && darkMode->mode() == ThemeMode::dark) {
        m_theme = darkTheme();
    } else {
        const std::shared_ptr<const ThemeData> light = themes ? themes->light() : ThemeScope::applicationTheme();
        m_theme = std::make_shared<const ThemeData>(ThemeData::material3(light->colorScheme));
    }
    ThemeScope::setTheme(this, m_theme);
    const ColorScheme &s = m_theme->colorScheme;
    QFont font = m_text->font();
    font.setPixelSize(14);
    m_text->setFont(font);
    m_text->setStyleSheet(QStringLiteral("QPlainTextEdit { background: %1; color: %2; border: 1px solid %3; "
                                         "border-radius: 8px; padding: 6px; selection-background-color: %4; "
                                         "selection-color: %5; }")
                              .arg(s.surfaceContainerHighest.name(), s.onSurface.name(), s.outline.name(),
                                   s.primary.name(), s.onPrimary.name()));
    QPalette palette = m_text->palette();
    palette.setColor(QPalette::PlaceholderText, s.onSurfaceVariant);
    m_text->setPalette(palette);
    m_text->setPlaceholderText(FeedbackOverlayText::of(this).hint());
}

void ZDFeedbackOverlay::open(Handler onSubmit)
{
    // ensureParts runs first, since the rest uses m_text, m_submit and m_sheet. A handler from an
    // earlier open is replaced without being called.
    ensureParts();
    m_onSubmit = std::move(onSubmit);
    m_strokes.clear();
    m_text->clear();
    if (parentWidget())
        setGeometry(parentWidget()->rect());
    if (m_screen) {
        // Rendered at kPixelRatio on a white ground. An 800×600 screen at ratio 2 gives 1600×1200
        // pixels with a device-independent size of 800×600. Without a screen widget the screenshot
        // stays as it was.
        QImage shot(m_screen->size() * kPixelRatio, QImage::Format_ARGB32_Premultiplied);
        shot.setDevicePixelRatio(kPixelRatio);
        shot.fill(Qt::white);
        m_screen->render(&shot);
        m_screenshot = shot;
    }
    applyTheme();
    // The caption may be in another language than when the sheet was last laid out.
    m_submit->updateGeometry();
    m_sheet->layout()->invalidate();
    placeParts();
    show();
    raise();
    m_text->setFocus();
}

void ZDFeedbackOverlay::close()
{
    hide();
    m_onSubmit = {};
    m_strokes.clear();
    // m_text is null when close comes before the first open.
    if (m_text)
        m_text->clear();
    m_screenshot = QImage();
}

void ZDFeedbackOverlay::submit()
{
    if (!isOpen())
        return;
    // The image, text and handler are taken before close, which clears all three.
    const QImage image = composed();
    const QString text = m_text->toPlainText();
    const Handler handler = m_onSubmit;
    close();
    if (!handler)
        return;
    // Encoding runs on a worker thread on the captured image. The result reaches the handler
    // through continueOnUiThread, with m_alive as its token.
    QFuture<QByteArray> png = QtConcurrent::run([image] {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return bytes;
    });
    continueOnUiThread(png, m_alive, [handler, text](QFuture<QByteArray> finished) { handler(text, finished.result()); });
}

void ZDFeedbackOverlay::addStroke(const QList<QPointF> &points)
{
    m_strokes.push_back({m_penColor, points});
    update();
}

void ZDFeedbackOverlay::undo()
{
    if (!m_strokes.empty())
        m_strokes.pop_back();
    update();
}

void ZDFeedbackOverlay::clearDrawing()
{
    m_strokes.clear();
    update();
}

void ZDFeedbackOverlay::setPenColor(const QColor &color)
{
    m_penColor = color;
    if (!m_tools)
        return;
    // Exactly one dot is checked when the colour is one of penColors, and none otherwise.
    for (auto *dot : m_tools->findChildren<QAbstractButton *>(QStringLiteral("zdPenDot")))
        dot->setChecked(static_cast<PenDot *>(dot)->color() == color);
}

void ZDFeedbackOverlay::paintStrokes(QPainter &painter, const std::vector<Stroke> &strokes)
{
    painter.setRenderHint(QPainter::Antialiasing);
    for (const Stroke &stroke : strokes) {
        painter.setPen(QPen(stroke.color, kPenWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // A one-point stroke from a click is drawn as a point, which the round cap shows as a dot
        // of kPenWidth.
        if (stroke.points.size() == 1)
            painter.drawPoint(stroke.points.front());
        else
            painter.drawPolyline(stroke.points.constData(), int(stroke.points.size()));
    }
}

QImage ZDFeedbackOverlay::composed() const
{
    // A copy keeps the screenshot unmarked. With its pixel ratio, the painter works in the
    // device-independent coordinates the strokes are stored in. A null screenshot gives a null
    // image.
    QImage image = m_screenshot.copy();
    image.setDevicePixelRatio(m_screenshot.devicePixelRatio());
    if (!image.isNull()) {
        QPainter painter(&image);
        paintStrokes(painter, m_strokes);
    }
    return image;
}

QRectF ZDFeedbackOverlay::screenshotArea() const
{
    // The space left of the tool column and above the sheet: three margins and the tools' width
    // across, two margins and the sheet's height down.
    const QRectF space(kMargin, kMargin, width() - 3 * kMargin - kToolsWidth, height() - kSheetHeight - 2 * kMargin);
    // Without a screenshot a 16:9 shape is fitted, so the tool column still gets a place.
    const QSizeF shot = m_screenshot.isNull() ? QSizeF(16, 9) : QSizeF(m_screenshot.deviceIndependentSize());
    if (space.width() <= 0 || space.height() <= 0 || shot.isEmpty())
        return {};
    // Fits by the tighter side and centres. For example, space 800×400 with a 1600×900 shot gives
    // scale min(0.5, 0.444) = 0.444, size 711×400 and a left offset of about 44.
    const double scale = std::min(space.width() / shot.width(), space.height() / shot.height());
    const QSizeF size = shot * scale;
    return {space.x() + (space.width() - size.width()) / 2, space.y() + (space.height() - size.height()) / 2,
            size.width(), size.height()};
}

QPointF ZDFeedbackOverlay::toScreenshot(const QPointF &overlayPoint) const
{
    const QRectF area = screenshotArea();
    if (area.isEmpty() || m_screenshot.isNull())
        return {};
    // The fit keeps the aspect ratio, so one scale serves both axes; this inverts the mapping that
    // paintEvent applies.
    const double scale = area.width() / m_screenshot.deviceIndependentSize().width();
    return (overlayPoint - area.topLeft()) / scale;
}

void ZDFeedbackOverlay::placeParts()
{
    if (!m_sheet)
        return;
    m_sheet->setGeometry(0, height() - kSheetHeight, width(), kSheetHeight);
    const QRectF area = screenshotArea();
    const QSize tools = m_tools->sizeHint();
    m_tools->setGeometry(int(area.right()) + kMargin, int(area.top()), kToolsWidth, tools.height());
}

void ZDFeedbackOverlay::resizeEvent(QResizeEvent *) { placeParts(); }

bool ZDFeedbackOverlay::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    if (watched == m_text && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        // Escape in the text field closes the overlay and is consumed; all other events pass on.
        close();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void ZDFeedbackOverlay::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ZDFeedbackOverlay::mousePressEvent(QMouseEvent *event)
{
    // Only a left press inside the screenshot starts a stroke, so clicks on the dim background
    // draw nothing.
    if (event->button() != Qt::LeftButton || !screenshotArea().contains(event->position()))
        return;
    m_drawing = true;
    addStroke({toScreenshot(event->position())});
}

void ZDFeedbackOverlay::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_drawing || m_strokes.empty())
        return;
    // Points that leave the area are still appended; paintEvent clips them, and composed draws
    // them past the image's edge.
    m_strokes.back().points.append(toScreenshot(event->position()));
    update();
}

void ZDFeedbackOverlay::mouseReleaseEvent(QMouseEvent *) { m_drawing = false; }

void ZDFeedbackOverlay::paintEvent(QPaintEvent *)
{
    if (!m_theme)
        return;
    QPainter painter(this);
    const ColorScheme &s = m_theme->colorScheme;
    painter.fillRect(rect(), s.surfaceDim);
    const QRectF area = screenshotArea();
    if (area.isEmpty() || m_screenshot.isNull())
        return;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(area, m_screenshot);
    painter.setPen(QPen(s.outline, 1));
    painter.drawRect(area.adjusted(-0.5, -0.5, 0.5, 0.5));
    painter.save();
    painter.setClipRect(area);
    // Translate and scale map screenshot coordinates onto the area, so the preview uses the same
    // strokes and paintStrokes as composed.
    painter.translate(area.topLeft());
    const double scale = area.width() / m_screenshot.deviceIndependentSize().width();
    painter.scale(scale, scale);
    paintStrokes(painter, m_strokes);
    painter.restore();
}
