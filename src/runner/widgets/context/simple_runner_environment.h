#pragma once

#include "crash_hook.h"

#include "runner/mail/feedback_data.h"
#include "runner/mail/mail_settings.h"
#include "runner/worker/background_worker.h"

#include "foundation/ordering/single_shot_timer.h"
#include "foundation/versions/zd_build_version.h"

#include <chrono>
#include <optional>

class QWidget;

// What the shell takes from its surroundings beyond the host's parts: the timers (the 1 s
// hand-over, the snack bars, the toast, the 5 s port close), the mail, the build record, the
// crash hook and how long closing waits for the background worker. The program uses the
// defaults; tests drive time and point the mail at a server of their own. The shell provides it
// inside the window (ZDProvider<SimpleRunnerEnvironment>).
struct SimpleRunnerEnvironment {
    SingleShotTimer::Starter startTimer = SingleShotTimer::qtStarter();
    MailSettings mail = MailSettings::fromBuildSettings();
    FeedbackData feedbackData = FeedbackData::fromBuildSettings();
    ZDBuildVersion buildVersion = ZDBuildVersion::current();
    // The crash hook's settings; none: the build's, with `mail`.
    std::optional<CrashHook::Options> crashHook;
    bool installCrashHook = true;
    // The process-wide logging set-up (the silent debug printer, the root level, the listener).
    bool initLogging = true;
    std::chrono::milliseconds startupDelay{1000};
    std::chrono::milliseconds workerCloseBound = BackgroundWorker::defaultCloseBound;

    // The environment provided above the context, or the defaults.
    static SimpleRunnerEnvironment of(QWidget *context);
};
