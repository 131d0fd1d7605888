#pragma once

#include "runner/mail/feedback_data.h"
#include "runner/mail/mail_sender.h"
#include "runner/mail/mail_settings.h"

#include "foundation/versions/zd_build_version.h"

#include <QByteArray>

#include <exception>
#include <functional>

// Reports failures that nothing else caught: an exception that escaped an event handler, a
// microtask or a frame (MicrotaskApplication::notify and the microtask queue hand them to
// UncaughtErrorHandler, where this hook sits), and std::terminate. Each failure is written to the
// error stream and, when the window provides FeedbackData, mailed as a crash mail without waiting
// for the send. The program goes on after a caught failure; after terminate it aborts.
class CrashHook {
public:
    struct Options {
        MailSettings mail;
        ZDBuildVersion version;
        // The mail's addresses as the window provides them; throws when they cannot be reached
        // (the window is not built yet, or provides none). Empty: FeedbackData above the context
        // of navigatorKey().
        std::function<FeedbackData()> feedbackData;
        // Empty: the process's error stream.
        std::function<void(const QByteArray &text)> writeError;
        // On the user-interface thread when a crash mail's send has ended. Empty: the debug printer.
        std::function<void(const MailResult &result)> mailFinished;
    };

    // With the build's mail settings and version.
    static Options defaultOptions();

    static void install();
    static void install(Options options);
    // Back to UncaughtErrorHandler's printing and the standard terminate handler.
    static void uninstall();

    // What the hook does with one failure.
    static void report(std::exception_ptr error);
};
