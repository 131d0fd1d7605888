#pragma once

#include <QPointer>
#include <QWidget>

// The box a ZDTooltip shows: the text in a rounded box in the colour scheme's on-surface-variant
// colour, laid over the window (a child of the top-level window, above everything else, taking
// no input), under its anchor where there is room and above it otherwise.
class ZDTooltipBubble : public QWidget {
    Q_OBJECT

public:
    // Shows the text for the anchor; one bubble per window, replaced by the next.
    static ZDTooltipBubble *showFor(QWidget *anchor, const QString &text);
    // Hides the bubble of that anchor, if it shows one.
    static void hideFor(const QWidget *anchor);
    // The bubble shown in the window now, or nullptr.
    static ZDTooltipBubble *shownIn(const QWidget *window);

    const QString &text() const { return m_text; }
    QWidget *anchor() const { return m_anchor; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    explicit ZDTooltipBubble(QWidget *window);
    void place();

    QString m_text;
    QPointer<QWidget> m_anchor;
};
