/*
 * Drives the login dialog's two faces and its two back-end requests. Setters and actions change
 * the fields and notify listeners. A submit sets busy, copies what was typed and hands a request
 * builder and an answer handler to sendLater. sendLater waits the delay, builds the request on
 * this thread, sends it from a pool thread and posts the answer back to the user-interface thread.
 * The handler runs only while the life token lives. Success and error handlers then update the
 * application, bus, snack bar and busy flag.
 */
#include "zd_login_dialog_state.h"

#include "authentication_reply.h"
#include "authentication_service.h"
#include "backend/bus/error_event_handling.h"
#include "backend/bus/local_event_bus.h"
#include "backend/bus/user_event_handling.h"
#include "backend/config/zd_desktop_configuration_model.h"
#include "backend/gateway/http_transport.h"
#include "backend/gateway/request_abort_flag.h"
#include "backend/text/korvel_text.h"
#include "email_validator.h"

#include "foundation/application/i_application.h"
#include "foundation/logging/zd_tracer_mixin.h"
#include "foundation/platform/service_locator.h"
#include "foundation/text/string_extension.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThreadPool>

namespace {

Logger &logger() { return Logger::get(QStringLiteral("ZDLoginDialog")); }

// The cookie key under which the session id is handed to the application object.
const QString kSessionIdKey = QStringLiteral("sessionId");

// The request's abort flag in the pool thread's locator for one request; whatever was registered
// there before is put back, since pool threads run other work too.
class AbortFlagRegistration {
public:
    // The previous flag is captured before it is unregistered, so the destructor can put it back.
    explicit AbortFlagRegistration(std::shared_ptr<RequestAbortFlag> flag)
        : m_previous(ServiceLocator::instance().maybeGet<RequestAbortFlag>())
    {
        auto &locator = ServiceLocator::instance();
        // Cleared first so the request's flag is the only one registered for the send.
        locator.unregister<RequestAbortFlag>();
        locator.registerSingleton<RequestAbortFlag>(std::move(flag));
    }
    // Runs when the send's scope ends, so the pool thread's locator holds the request's flag only
    // during HttpTransport::perform.
    ~AbortFlagRegistration()
    {
        auto &locator = ServiceLocator::instance();
        locator.unregister<RequestAbortFlag>();
        if (m_previous)
            locator.registerSingleton<RequestAbortFlag>(m_previous);
    }
    // Not copyable: a copy would restore the previous flag twice.
    AbortFlagRegistration(const AbortFlagRegistration &) = delete;
    AbortFlagRegistration &operator=(const AbortFlagRegistration &) = delete;

private:
    std::shared_ptr<RequestAbortFlag> m_previous;
};

}  // namespace

ZDLoginDialogState::ZDLoginDialogState(Environment environment) : m_environment(std::move(environment)) {}

ZDLoginDialogState::~ZDLoginDialogState()
{
    // A submit still waiting for its delay is cancelled, so no request starts after destruction.
    if (m_cancelDelay)
        m_cancelDelay();
    // The login has no time limit of its own; nothing may keep a pool thread (and the program's
    // exit, which waits for the pool) once the dialog is gone.
    if (m_abortInFlight)
        m_abortInFlight->abort();
}

void ZDLoginDialogState::setUserName(const QString &text)
{
    // Unchanged text does not notify, so re-applying the field's own value does not rebuild the
    // face.
    if (text == m_userName)
        return;
    m_userName = text;
    notifyListeners();
}

void ZDLoginDialogState::setPassword(const QString &text)
{
    if (text == m_password)
        return;
    m_password = text;
    notifyListeners();
}

void ZDLoginDialogState::setEmail(const QString &text)
{
    if (text == m_email)
        return;
    m_email = text;
    notifyListeners();
}

bool ZDLoginDialogState::isRestoreEnabled() const
{
    // Blank is checked before the shape, so an address of only spaces is refused without reaching
    // EmailValidator.
    return StringExtension::isNotBlank(m_userName) && StringExtension::isNotBlank(m_email)
           && EmailValidator::isValid(m_email);
}

bool ZDLoginDialogState::submitLogin(const std::shared_ptr<ZDDesktopConfigurationModel> &configuration)
{
    // Ignored while busy, so a second Enter during a request sends nothing.
    if (m_busy)
        return false;
    ON_Login(configuration);
    return true;
}

bool ZDLoginDialogState::openPasswordForgotten()
{
    if (m_busy)
        return false;
    ON_PasswordForgottenClick();
    return true;
}

bool ZDLoginDialogState::cancelRestore()
{
    if (m_busy)
        return false;
    ON_RestorePasswordCancelClick();
    return true;
}

bool ZDLoginDialogState::submitRestore()
{
    // Also refused when RESTORE is disabled, so Enter cannot bypass the button's rule.
    if (m_busy || !isRestoreEnabled())
        return false;
    ON_RestorePasswordClick();
    return true;
}

void ZDLoginDialogState::ON_Login(const std::shared_ptr<ZDDesktopConfigurationModel> &configuration)
{
    ZDTracerMixin::trace(logger());
    // Busy is set before the delay, so every submit during the delay is ignored too.
    setBusy(true);
    // What was typed at the submit is what is sent.
    const QString userName = m_userName;
    const QString password = m_password;
    // Held weakly, so a pending login does not keep the configuration model alive.
    std::weak_ptr<ZDDesktopConfigurationModel> model = configuration;
    sendLater([userName, password] { return AuthenticationService::loginRequest(userName, password); },
              [this, model, userName](const HttpResponse &response) {
                  if (response.isOk())
                      KA_LoginResponse(model, userName, response);
                  else
                      KA_LoginError(&response);
                  // Runs after both outcomes, so busy is cleared whether the login succeeded or
                  // failed.
                  KA_LoginComplete();
              });
}

void ZDLoginDialogState::KA_LoginResponse(const std::weak_ptr<ZDDesktopConfigurationModel> &configuration,
                                          const QString &userName, const HttpResponse &response)
{
    ZDTracerMixin::trace(logger());
    // Read whole before anything happens: a refused answer must not fill in half a login.
    const std::optional<AuthenticationReply::Login> login = AuthenticationReply::login(response);
    if (!login) {
        KA_LoginError(nullptr);
        return;
    }
    try {
        auto &locator = ServiceLocator::instance();
        // get is expected to throw when a service is missing; the catch below turns that into the
        // login error.
        const auto application = locator.get<IApplication>();
        const auto bus = locator.get<LocalEventBus>();
        // Autofill ends with saving only for an accepted login.
        if (m_environment.endAutofill)
            m_environment.endAutofill();
        application->doAuthenticate(login->customerId, login->customerName, login->sessionId, login->userId, userName);
        // Not waited for: where the id goes (the credential store) is the application object's.
        application->setCookie(kSessionIdKey, login->sessionId);
        bus->userEventHandling().FireUserLoggedIn();
        // Skipped when the model is gone; the login itself still counts.
        if (auto model = configuration.lock())
            model->loadConfig(login->customerName);
    } catch (const std::exception &e) {
        // Only the exception's text is logged, never the login's fields.
        logger().severe(QStringLiteral("Login not completed: ") + QString::fromUtf8(e.what()));
        KA_LoginError(nullptr);
    }
}

void ZDLoginDialogState::KA_LoginError(const HttpResponse *failure)
{
    // The transport's text names the kind of failure only, never the address.
    ZDTracerMixin::trace(logger(), failure ? failure->errorText : QStringLiteral("refused by the back end"));
    // The snack bar is optional; without it a failure is only traced.
    if (m_environment.showSnackBar)
        m_environment.showSnackBar(failureText(failure, false));
}

void ZDLoginDialogState::KA_LoginComplete()
{
    ZDTracerMixin::trace(logger());
    setBusy(false);
}

void ZDLoginDialogState::ON_PasswordForgottenClick()
{
    ZDTracerMixin::trace(logger());
    // Busy is cleared directly, not through setBusy, so the one notification below covers both
    // changes.
    m_busy = false;
    m_passwordForgotten = true;
    notifyListeners();
}

void ZDLoginDialogState::ON_RestorePasswordCancelClick()
{
    ZDTracerMixin::trace(logger());
    m_busy = false;
    m_email.clear();
    m_passwordForgotten = false;
    notifyListeners();
}

void ZDLoginDialogState::ON_RestorePasswordClick()
{
    ZDTracerMixin::trace(logger());
    setBusy(true);
    const QString userName = m_userName;
    const QString email = m_email;
    // Without localeText the locale segment is empty.
    const QString locale = m_environment.localeText ? m_environment.localeText() : QString();
    sendLater([userName, email, locale] { return AuthenticationService::resetPasswordRequest(userName, email, locale); },
              [this, email](const HttpResponse &response) {
                  if (response.isOk())
                      KA_RestorePassword_Result(email, response);
                  else
                      KA_RestorePassword_Error(&response);
              });
}

void ZDLoginDialogState::KA_RestorePassword_Result(const QString &email, const HttpResponse &response)
{
    ZDTracerMixin::trace(logger());
    // A transport success whose body is not accepted goes to the error path with no response,
    // showing the credentials message.
    if (!AuthenticationReply::resetAccepted(response)) {
        KA_RestorePassword_Error(nullptr);
        return;
    }
    try {
        const auto bus = ServiceLocator::instance().get<LocalEventBus>();
        // The success message names the address the user typed at the submit, not the current
        // field.
        bus->errorEventHandling().FireInfo(m_environment.texts().newPasswordEmailedTo(email));
    } catch (const std::exception &e) {
        logger().severe(QStringLiteral("Password reset not completed: ") + QString::fromUtf8(e.what()));
        KA_RestorePassword_Error(nullptr);
        return;
    }
    // On success the state returns to the basic face with the e-mail emptied, all in one
    // notification.
    m_busy = false;
    m_passwordForgotten = false;
    m_email.clear();
    notifyListeners();
}

void ZDLoginDialogState::KA_RestorePassword_Error(const HttpResponse *failure)
{
    ZDTracerMixin::trace(logger(), failure ? failure->errorText : QStringLiteral("refused by the back end"));
    setBusy(false);
    if (m_environment.showSnackBar)
        m_environment.showSnackBar(failureText(failure, true));
}

void ZDLoginDialogState::sendLater(std::function<std::optional<HttpRequest>()> build,
                                   std::function<void(const HttpResponse &)> handle)
{
    // A new submit cancels any earlier delay still pending, so only the latest request is sent.
    if (m_cancelDelay)
        m_cancelDelay();
    // A weak handle on this state's life; each later step checks it before touching the state.
    std::weak_ptr<ChangeNotifier *> alive = lifeToken();
    m_cancelDelay = m_environment.startTimer(m_environment.requestDelay, [this, alive, build = std::move(build),
                                                                          handle = std::move(handle)] {
        if (alive.expired())
            return;
        std::optional<HttpRequest> request = build();
        // With no configuration the handler gets a failed response and no thread is used.
        if (!request) {  // no configuration registered: a failure without a request
            handle(HttpResponse::notConfigured());
            return;
        }
        // A fresh flag per request, kept so the destructor can abort it.
        auto abort = std::make_shared<RequestAbortFlag>();
        m_abortInFlight = abort;
        QThreadPool::globalInstance()->start([this, alive, abort, handle, request = std::move(*request)] {
            HttpResponse response;
            {
                // The registration's scope ends before the answer is posted, so the pool thread's
                // locator is restored first.
                AbortFlagRegistration registration(abort);
                response = HttpTransport::perform(request);
            }
            QCoreApplication *application = QCoreApplication::instance();
            // Without an application object there is no user-interface thread to post to, and the
            // answer is dropped.
            if (!application)
                return;
            // Checked on the user-interface thread, where the state is destroyed: a late answer
            // never reaches a gone state.
            QMetaObject::invokeMethod(
                application,
                [this, alive, abort, handle, response = std::move(response)] {
                    if (alive.expired())
                        return;
                    // Cleared only if no later request has replaced the flag.
                    if (m_abortInFlight == abort)
                        m_abortInFlight.reset();
                    handle(response);
                },
                Qt::QueuedConnection);
        });
    });
}

void ZDLoginDialogState::setBusy(bool busy)
{
    // Setting the same value does not notify.
    if (busy == m_busy)
        return;
    m_busy = busy;
    notifyListeners();
}

QString ZDLoginDialogState::failureText(const HttpResponse *failure, bool restore) const
{
    const KorvelText &texts = m_environment.texts();
    // A refused connection gets its own message; every other failure, including no response, asks
    // for valid credentials for the face in use.
    if (failure && failure->connectionRefused())
        return texts.connectionRefused();
    return restore ? texts.supplyValidRestoreCredentials() : texts.supplyValidCredentials();
}
