#pragma once

#include "backend/gateway/http_request.h"
#include "backend/gateway/http_response.h"

#include "foundation/ordering/single_shot_timer.h"
#include "foundation/state/zd_change_notifier.h"

#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class KorvelText;
class RequestAbortFlag;
class ZDDesktopConfigurationModel;

// The login dialog without its widgets: what the user typed, which face shows (basic, or
// password forgotten), whether a request is under way, and the login and password-reset flows.
// The dialog's widgets show this state, listen to it (it notifies in a microtask, so a face
// rebuilds in the next frame) and hand the user's input to it.
//
// A submit sets the busy state at once and sends its request after a delay (1 s), with what was
// typed at the submit; while busy, every further submit is ignored (Enter included). The request
// runs on a pool thread that registers a RequestAbortFlag in its own service locator; the answer
// comes back on the user-interface thread only while this state lives, and destroying the state
// aborts the request in flight. User-interface thread only; traces into the logger "ZDLoginDialog"
// (never the password, the login address or the session id).
class ZDLoginDialogState : public ZDChangeNotifier {
public:
    // What the state needs from its widget and the window.
    struct Environment {
        // The back-end client's texts in the window's language (KorvelLocalizations::of); required.
        std::function<const KorvelText &()> texts;
        // The active language for the reset request, "nl_NL" or "en_US" (IntlLocale::current).
        std::function<QString()> localeText;
        // Shows the red snack bar with the message.
        std::function<void(const QString &message)> showSnackBar;
        // Ends the input fields' autofill context with saving (may be empty).
        std::function<void()> endAutofill;
        SingleShotTimer::Starter startTimer = SingleShotTimer::qtStarter();
        std::chrono::milliseconds requestDelay{1000};
    };

    explicit ZDLoginDialogState(Environment environment);
    ~ZDLoginDialogState() override;

    const QString &userName() const { return m_userName; }
    const QString &password() const { return m_password; }
    const QString &email() const { return m_email; }
    // The user's typing; kept across both faces (the e-mail address is emptied whenever the
    // basic face returns). Notifies when the text changed.
    void setUserName(const QString &text);
    void setPassword(const QString &text);
    void setEmail(const QString &text);

    bool isBusy() const { return m_busy; }
    bool isPasswordForgotten() const { return m_passwordForgotten; }
    // RESTORE is enabled while the user name and the e-mail address are not blank and the
    // address is valid (EmailValidator).
    bool isRestoreEnabled() const;

    // The user's actions; each answers false when it was ignored because a request is under way
    // (or, for the restore, RESTORE is disabled).
    // LOGIN, or Enter in a field of the basic face. The configuration model gets the customer's
    // desktop configuration after a successful login (none: nothing is loaded).
    bool submitLogin(const std::shared_ptr<ZDDesktopConfigurationModel> &configuration);
    // "Forgot password?": the password-forgotten face.
    bool openPasswordForgotten();
    // Cancel in the password-forgotten face: back to the basic face, the e-mail address emptied.
    bool cancelRestore();
    // RESTORE, or Enter in a field of the password-forgotten face.
    bool submitRestore();

private:
    void ON_Login(const std::shared_ptr<ZDDesktopConfigurationModel> &configuration);
    void KA_LoginResponse(const std::weak_ptr<ZDDesktopConfigurationModel> &configuration, const QString &userName,
                          const HttpResponse &response);
    void KA_LoginError(const HttpResponse *failure);
    void KA_LoginComplete();
    void ON_PasswordForgottenClick();
    void ON_RestorePasswordCancelClick();
    void ON_RestorePasswordClick();
    void KA_RestorePassword_Result(const QString &email, const HttpResponse &response);
    void KA_RestorePassword_Error(const HttpResponse *failure);

    // After the delay: builds the request here (the configuration is registered on this thread),
    // sends it from a pool thread and hands the answer to the handler while this state lives.
    // A request that cannot be built goes to the handler as a failed response.
    void sendLater(std::function<std::optional<HttpRequest>()> build, std::function<void(const HttpResponse &)> handle);
    void setBusy(bool busy);
    QString failureText(const HttpResponse *failure, bool restore) const;

    Environment m_environment;
    QString m_userName;
    QString m_password;
    QString m_email;
    bool m_busy = false;
    bool m_passwordForgotten = false;
    SingleShotTimer::Cancel m_cancelDelay;
    std::shared_ptr<RequestAbortFlag> m_abortInFlight;
};
