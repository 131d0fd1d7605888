#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QList>
#include <QPointF>
#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>

class QPlainTextEdit;
class ZDFilledButton;
class ZDIconButton;
struct ThemeData;

// The feedback overlay over the whole window: a screenshot of the window taken when it opens (at
// pixel ratio 3), on which the user draws with a pen in one of four colours (undo, clear), a text
// field and Submit. Submit closes the overlay and hands the text and the screenshot with the
// drawing, as PNG bytes, to the handler given at opening; the drawing and the text are not kept.
// Escape or the close button leave without sending. In light mode it takes the colour scheme of
// the window's light theme, in dark mode a dark theme of its own.
class ZDFeedbackOverlay : public QWidget {
    Q_OBJECT

public:
    using Handler = std::function<void(const QString &text, const QByteArray &png)>;

    static constexpr double kPixelRatio = 3;
    static constexpr double kPenWidth = 4;
    static constexpr int kSheetHeight = 150;
    static const std::array<QColor, 4> &penColors();

    // screen: what the screenshot shows (the window's pages and snack bars).
    ZDFeedbackOverlay(QWidget *screen, QWidget *parent);
    ~ZDFeedbackOverlay() override;

    // The overlay of the context's window: throws std::logic_error (maybeOf: nullptr) when none.
    static ZDFeedbackOverlay *of(QWidget *context);
    static ZDFeedbackOverlay *maybeOf(QWidget *context);

    void open(Handler onSubmit);
    bool isOpen() const { return isVisible(); }
    void close();
    // What Submit does: the PNG is made off the user-interface thread; the handler runs on it.
    void submit();

    // The drawing, in the screenshot's coordinates (the window's logical pixels).
    void addStroke(const QList<QPointF> &points);
    void undo();
    void clearDrawing();
    int strokeCount() const { return int(m_strokes.size()); }
    void setPenColor(const QColor &color);
    QColor penColor() const { return m_penColor; }

    const QImage &screenshot() const { return m_screenshot; }
    // The screenshot with the drawing, at the screenshot's pixel ratio.
    QImage composed() const;
    // Where the screenshot is shown in the overlay.
    QRectF screenshotArea() const;

    // Present once it has been opened.
    QPlainTextEdit *textField() const { return m_text; }
    ZDFilledButton *submitButton() const { return m_submit; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Stroke {
        QColor color;
        QList<QPointF> points;
    };

    // The sheet and the tools are made at the first opening: a text editor is costly to make, and
    // most sessions never give feedback.
    void ensureParts();
    void applyTheme();
    void placeParts();
    QPointF toScreenshot(const QPointF &overlayPoint) const;
    static void paintStrokes(QPainter &painter, const std::vector<Stroke> &strokes);

    QPointer<QWidget> m_screen;
    Handler m_onSubmit;
    QImage m_screenshot;
    std::vector<Stroke> m_strokes;
    bool m_drawing = false;
    QColor m_penColor;
    std::shared_ptr<const ThemeData> m_theme;

    QWidget *m_sheet = nullptr;
    QPlainTextEdit *m_text = nullptr;
    ZDFilledButton *m_submit = nullptr;
    QWidget *m_tools = nullptr;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};
