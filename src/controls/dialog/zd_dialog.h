#pragma once

#include <QPointer>
#include <QWidget>

class ZDDialogHeader;
class ZDDialogBody;
class ZDDialogFooter;
class ZDCircularProgressIndicator;

// The frame of the firm's dialogs: a card `width` x (`height` + 22) pixels with rounded corners
// and a drop shadow, holding the header, the body (which takes the height the bars leave) and the
// footer that are given, top to bottom. While busy the content is drawn at 80 % opacity, the green
// spinner turns in its centre, and the dialog takes no pointer and no key input (a second Enter
// never starts a second request); the focus stays where it was, so input goes on there once the
// dialog is no longer busy. A dialog of another size is a new dialog with new content.
//
// The widget's own size includes room for the shadow around the card (cardRect()).
class ZDDialog : public QWidget {
    Q_OBJECT

public:
    static constexpr int kExtraHeight = 22;
    static constexpr double kBusyOpacity = 0.8;

    ZDDialog(double width, double height, ZDDialogHeader *header, ZDDialogBody *body, ZDDialogFooter *footer,
             QWidget *parent = nullptr);
    ~ZDDialog() override;

    bool isBusy() const { return m_busy; }
    void setBusy(bool busy);

    // The card inside the widget.
    QRect cardRect() const;
    QWidget *content() const { return m_content; }
    ZDCircularProgressIndicator *spinner() const { return m_spinner; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool isInputInside(QObject *receiver) const;

    double m_width;
    double m_height;
    QWidget *m_content;
    QWidget *m_busyLayer;
    ZDCircularProgressIndicator *m_spinner;
    bool m_busy = false;
};
