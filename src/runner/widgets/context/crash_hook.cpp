/*
 * Routes uncaught failures to the error stream and a crash mail. install stores the options in a
 * function-local static and points both UncaughtErrorHandler and std::terminate at this file's
 * code. report writes a caught failure and sends the mail asynchronously. onTerminate writes the
 * failure, sends the mail synchronously when on the UI thread, and aborts. uninstall resets the
 * handlers and the options, so later failures see default-constructed Options and use the
 * fallbacks.
 */
#include "crash_hook.h"

#include "runner/failure/failure.h"
#include "runner/mail/crash_mail.h"

#include "foundation/logging/uncaught_error_handler.h"
#include "foundation/widgets/navigator_key.h"
#include "foundation/widgets/read_context.h"

#include <QCoreApplication>
#include <QDebug>
#include <QThread>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace {

// A function-local static, so the options exist whenever a handler runs, even before install.
CrashHook::Options &installed()
{
    static CrashHook::Options options;
    return options;
}

std::terminate_handler &previousTerminate()
{
    static std::terminate_handler handler = nullptr;
    return handler;
}

void writeError(const QByteArray &text)
{
    if (installed().writeError) {
        installed().writeError(text);
        return;
    }
    // Flushed at once, since the terminate path aborts right after writing.
    std::fwrite(text.constData(), 1, size_t(text.size()), stderr);
    std::fflush(stderr);
}

FeedbackData feedbackData()
{
    if (installed().feedbackData)
        return installed().feedbackData();
    QWidget *context = navigatorKey().currentContext();
    // Both callers catch this throw, write it, and send no mail.
    if (!context)
        throw std::runtime_error("No crash mail: the window is not built yet");
    return *ReadContext::read<FeedbackData>(context);
}

bool onUserInterfaceThread()
{
    const QCoreApplication *app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

// The error's text as the mail and the error stream show it: its type and message.
struct Described {
    QString text;
    QString stack;
};

Described describe(std::exception_ptr error)
{
    const Failure failure = Failure::capture(error);
    // Typed failures read "type: message", so type Foo with message bad gives "Foo: bad". Other
    // failures keep the capture's own text.
    const bool typed = failure.kind != FailureKind::other && !failure.message.isEmpty();
    return {typed ? failure.type + QStringLiteral(": ") + failure.message : failure.text, failure.stack};
}

void writeFailure(const Described &failure)
{
    writeError(failure.text.toUtf8() + '\n' + failure.stack.toUtf8() + '\n');
}

[[noreturn]] void onTerminate()
{
    static std::atomic_flag entered = ATOMIC_FLAG_INIT;
    // A second entry, such as a terminate raised while the hook runs, aborts at once instead of
    // recursing.
    if (entered.test_and_set())
        std::abort();  // terminate again from inside the hook
    const std::exception_ptr error = std::current_exception();
    if (!error) {
        writeError("terminate called without an active exception\n");
        std::abort();
    }
    const Described failure = describe(error);
    writeFailure(failure);
    // The process ends here, so the mail is sent now, within the mail's own time limits. The
    // window's values can only be reached from its own thread.
    if (onUserInterfaceThread()) {
        // Everything is caught here, since an escaping exception would re-enter terminate.
        try {
            const MailMessage mail = CrashMail::compose(feedbackData(), installed().version, failure.text, failure.stack);
            const MailResult result = MailSender::send(mail, installed().mail);
            if (!result.ok)
                writeError("Message not sent: " + result.error.toUtf8() + '\n');
        } catch (...) {
            writeError(Failure::capture(std::current_exception()).text.toUtf8() + '\n');
        }
    }
    std::abort();
}

}  // namespace

CrashHook::Options CrashHook::defaultOptions()
{
    Options options;
    options.mail = MailSettings::fromBuildSettings();
    options.version = ZDBuildVersion::current();
    return options;
}

void CrashHook::install() { install(defaultOptions()); }

void CrashHook::install(Options options)
{
    installed() = std::move(options);
    UncaughtErrorHandler::set(&CrashHook::report);
    const std::terminate_handler before = std::set_terminate(&onTerminate);
    // Keeping our own handler as the previous one would make uninstall leave it in place after a
    // second install.
    if (before != &onTerminate)
        previousTerminate() = before;
}

void CrashHook::uninstall()
{
    UncaughtErrorHandler::set({});
    std::set_terminate(previousTerminate());
    installed() = Options();
}

void CrashHook::report(std::exception_ptr error)
{
    // Written before the mail is composed, so the failure is on record even when composing throws.
    const Described failure = describe(error);
    writeFailure(failure);

    MailMessage mail;
    try {
        mail = CrashMail::compose(feedbackData(), installed().version, failure.text, failure.stack);
    } catch (...) {
        writeError(Failure::capture(std::current_exception()).text.toUtf8() + '\n');
        return;
    }
    // Copied now, so a later install or uninstall does not change the callback that a pending send
    // reaches.
    const std::function<void(const MailResult &)> finished = installed().mailFinished;
    QFuture<MailResult> sending = MailSender::sendAsync(std::move(mail), installed().mail);
    QObject *context = QCoreApplication::instance();
    // Without an application the send is still started, but its result is not observed.
    if (!context)
        return;
    sending.then(context, [finished, text = failure.text](const MailResult &result) {
        if (finished) {
            finished(result);
            return;
        }
        if (result.ok)
            qDebug().noquote() << result.report;
        else
            qDebug().noquote() << "Message not sent:" << result.error << text;
    });
}
