#pragma once

#include "backend/auth/zd_login_dialog_state.h"

#include "foundation/ordering/single_shot_timer.h"
#include "foundation/widgets/frame_element.h"

#include <QWidget>

#include <chrono>
#include <functional>
#include <memory>

class ZDDialog;
class ZDEmailInput;
class ZDFlatButton;
class ZDIconButton;
class ZDLocalePicker;
class ZDPasswordInput;
class ZDTextInput;

// What tests change in the login dialog: the timer of the delay before each request, and the delay.
struct ZDLoginDialogOptions {
    SingleShotTimer::Starter startTimer = SingleShotTimer::qtStarter();
    std::chrono::milliseconds requestDelay{1000};
};

// The login dialog in the kit's dialog frame, with its two faces over one ZDLoginDialogState:
//   basic (320 x 360): "Login"; user name and password (Enter logs in), "Forgot password?";
//     footer: the language picker storing "userlocale", and LOGIN;
//   password forgotten (320 x 340): "Restore password"; user name and e-mail address (Enter
//     restores while RESTORE is enabled; the address red while it is not valid); footer: Cancel,
//     and RESTORE, enabled while the user name and a valid address are typed.
// A face is busy (dimmed, the spinner, no pointer and no key input) while a request is under way,
// and the state ignores any further submit then. LOGIN hands the ZDDesktopConfigurationModel
// provided above the dialog to the login, which loads the customer's configuration into it.
// Failures go to showSnackBar with the dialog as context. Texts come from KorvelText in the
// window's language; the faces are built in the first frame after the dialog was placed under the
// window's providers (Localizations, ZDLocaleModel and IApplication for the language picker).
class ZDLoginDialog : public QWidget, public FrameElement {
    Q_OBJECT

public:
    using ShowSnackBar = std::function<void(QWidget *context, const QString &message)>;

    using Options = ZDLoginDialogOptions;

    static constexpr double kWidth = 320;
    static constexpr double kBasicHeight = 360;
    static constexpr double kPasswordForgottenHeight = 340;

    explicit ZDLoginDialog(ShowSnackBar showSnackBar, Options options = {}, QWidget *parent = nullptr);
    ~ZDLoginDialog() override;

    ZDLoginDialogState &state() { return *m_state; }
    const ZDLoginDialogState &state() const { return *m_state; }

    // The faces and their controls; none before the first frame.
    ZDDialog *basicFace() const { return m_basic; }
    ZDDialog *passwordForgottenFace() const { return m_forgotten; }
    ZDDialog *currentFace() const;
    ZDTextInput *userNameInput() const { return m_userName; }
    ZDPasswordInput *passwordInput() const { return m_password; }
    ZDFlatButton *forgotPasswordButton() const { return m_forgotPassword; }
    ZDLocalePicker *localePicker() const { return m_localePicker; }
    ZDFlatButton *loginButton() const { return m_login; }
    ZDTextInput *restoreUserNameInput() const { return m_restoreUserName; }
    ZDEmailInput *emailInput() const { return m_email; }
    ZDIconButton *cancelButton() const { return m_cancel; }
    ZDFlatButton *restoreButton() const { return m_restore; }

    QWidget *frameWidget() override { return this; }
    void performRebuild() override;

private:
    void build();
    ZDDialog *buildBasicFace();
    ZDDialog *buildPasswordForgottenFace();
    void submitLogin();
    // Shows the face of the state, with the inputs showing what the state holds.
    void showFace(bool passwordForgotten);
    const KorvelText &texts();

    ShowSnackBar m_showSnackBar;
    std::unique_ptr<ZDLoginDialogState> m_state;
    int m_listener = 0;
    std::optional<bool> m_shownFace;  // whether the face shown is the password-forgotten one

    ZDDialog *m_basic = nullptr;
    ZDDialog *m_forgotten = nullptr;
    ZDTextInput *m_userName = nullptr;
    ZDPasswordInput *m_password = nullptr;
    ZDFlatButton *m_forgotPassword = nullptr;
    ZDLocalePicker *m_localePicker = nullptr;
    ZDFlatButton *m_login = nullptr;
    ZDTextInput *m_restoreUserName = nullptr;
    ZDEmailInput *m_email = nullptr;
    ZDIconButton *m_cancel = nullptr;
    ZDFlatButton *m_restore = nullptr;
};
