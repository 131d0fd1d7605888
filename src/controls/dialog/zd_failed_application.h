#pragma once

#include <QWidget>

class QLabel;

// The whole window shown instead of the application when it cannot run (required local tools
// are missing): a title bar with the title and, centred, a red box holding the message as
// selectable white text in which web and e-mail addresses are yellow links that open in the
// system's handler. It brings its own look (the toolkit's default light theme) and is in English
// (United States) whatever the user's language.
class ZDFailedApplication : public QWidget {
    Q_OBJECT

public:
    ZDFailedApplication(QString title, QString message, QWidget *parent = nullptr);

    QLabel *messageLabel() const { return m_message; }

    QSize sizeHint() const override { return {1280, 720}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *m_message;
};
