#pragma once

#include "backend/widgets/zd_login_dialog.h"

#include "foundation/widgets/frame_element.h"

#include <QString>
#include <QWidget>

#include <chrono>

class UserLoggedInEvent;
class ZDScaffold;

// The order-limits program's first page, the route "/sample": the title bar (the title's header
// icon and text, the header items), the login dialog in the middle of the body under a
// ZDDesktopConfigurationModel that the page owns (made when first read, disposed with the page),
// and the footer items over the bottom of the body. A failed login or reset shows the red snack
// bar with the error icon. On UserLoggedInEvent of the registered LocalEventBus the page ends its
// subscription and replaces itself by the runner page "/runner"; a later login event reaches
// nothing. Traces into the logger "LoginPage". Built in the first frame after it was placed under
// the shell's providers.
class LoginPage : public QWidget, public FrameElement {
    Q_OBJECT

public:
    static constexpr unsigned kSnackBarColor = 0xFFFF0000;
    static constexpr std::chrono::milliseconds kSnackBarDuration{4000};

    explicit LoginPage(QString title, ZDLoginDialog::Options loginOptions = {}, QWidget *parent = nullptr);
    ~LoginPage() override;

    const QString &title() const { return m_title; }
    // None before the first frame.
    ZDLoginDialog *loginDialog() const { return m_dialog; }
    ZDScaffold *scaffold() const { return m_scaffold; }

    QWidget *frameWidget() override { return this; }
    void performRebuild() override;

private:
    void EB_UserLoggedIn(const UserLoggedInEvent &event);
    void stopListening();

    QString m_title;
    ZDLoginDialog::Options m_loginOptions;
    bool m_listening = false;
    ZDScaffold *m_scaffold = nullptr;
    ZDLoginDialog *m_dialog = nullptr;
};
