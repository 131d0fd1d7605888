#pragma once

#include "controls/base/zd_text_provider.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

class QWidget;
class ZDTooltipBubble;

// A tooltip around a control: created with the control as its parent, it shows the message after
// the pointer rested on the control for 500 ms (ZDTooltipBubble), and hides it when the pointer
// leaves or presses. The message provider is read each time the pointer comes: an empty text
// shows nothing and leaves the control's cursor alone; otherwise the control (where it sets no
// cursor of its own) shows the help cursor.
class ZDTooltip : public QObject {
    Q_OBJECT

public:
    ZDTooltip(ZDTextProvider message, QWidget *child);
    ~ZDTooltip() override;

    void setMessage(ZDTextProvider message) { m_message = std::move(message); }
    QString message() const { return textOf(m_message); }
    // Shows the bubble now (the end of the wait); nothing for an empty message. True when shown.
    bool showNow();
    bool isShown() const;

    // The tooltip installed on a control, or nullptr.
    static ZDTooltip *of(const QWidget *child);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void hide();

    ZDTextProvider m_message;
    QWidget *m_child;
    QTimer m_wait;
    QPointer<ZDTooltipBubble> m_bubble;
    bool m_ownCursor = false;  // the help cursor is ours to take back
};
