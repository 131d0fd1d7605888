#pragma once

#include "start_decision.h"

#include "backend/auth/api_version_service.h"

#include <QStringList>

#include <chrono>
#include <functional>

class Configuration;
class IConfiguration;
class Logger;

// The steps of the program's start that come before the shell, as functions the tests can call.
// They log on the logger "Main" at INFO (below the root level WARNING that the start sets, so
// nowhere unless that level is lowered).
class EntryPoint {
public:
    static constexpr int clientApiLevel = 1;
    // A command line the parser rejects (sysexits' EX_USAGE).
    static constexpr int rejectedCommandLineExitCode = 64;

    static Logger &logger();

    // The program's arguments without its own name.
    static QStringList arguments(int argc, char **argv);

    // "help" (flag), "rest"/"r" and "socket"/"s" (options with a value). An empty command line
    // stands for the built-in production addresses. The parse results go into the configuration
    // (an option not given falls back to the built-in test address), and "ARGS: " with the
    // arguments as received is logged. "--help" ends the start with 0 and the usage for the
    // standard output; a rejected command line (an unknown option, an option without its value)
    // ends it with rejectedCommandLineExitCode and the parser's message and the usage for the
    // error stream, leaving the configuration unchanged.
    static StartDecision initCommandLineArguments(Configuration &configuration, const QStringList &arguments);

    // The seven endpoint lines, each label padded with blanks to 20 characters: "mutable data
    // store: true", restUrl, socketUrl (up to its "?", so never a session id), useRestForSocket,
    // folder, rootCustomer and servername. Needs a ZDUserModel registered (socketUrl).
    static void logEndpoints(const IConfiguration &configuration);

    // "Client API Level:   1", then asks the back end for its API level and logs
    // "Server API Level:   " with the answer's body, or with the failure's text (no connection,
    // no answer within maxWait, ...). Never fails: the start goes on either way. The request runs
    // on a thread of its own; meanwhile, if given, runs on the calling thread while it is under
    // way, and the answer is logged once both are done.
    static void logApiLevel(std::chrono::milliseconds maxWait = ApiVersionService::defaultMaxWait,
                            const std::function<void()> &meanwhile = {});
};
