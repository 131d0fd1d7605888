/*
 * Runs the start steps that come before the shell. It parses the arguments into the configuration
 * and turns the outcome into a StartDecision. It logs the endpoint lines, then logs the client and
 * server API levels while the level request runs on a thread of its own. All of its output goes to
 * the "Main" logger.
 */
#include "entry_point.h"

#include "backend/config/command_line_results.h"
#include "backend/config/configuration.h"
#include "backend/gateway/http_response.h"
#include "foundation/logging/logger.h"

#include <future>

namespace {

// Pads the label with blanks to 20 characters, so "restUrl:" (8 characters) gets 12 blanks before
// the value; a label of 20 or more characters is kept whole.
QString line(const QString &label, const QString &value) { return label.leftJustified(20, QLatin1Char(' ')) + value; }

}  // namespace

Logger &EntryPoint::logger() { return Logger::get(QStringLiteral("Main")); }

QStringList EntryPoint::arguments(int argc, char **argv)
{
    QStringList list;
    // Starts at 1 to skip the program's own name, so an argc of 1 gives an empty list.
    for (int i = 1; i < argc; ++i)
        list << QString::fromLocal8Bit(argv[i]);
    return list;
}

StartDecision EntryPoint::initCommandLineArguments(Configuration &configuration, const QStringList &arguments)
{
    QString error;
    std::optional<CommandLineResults> results =
        CommandLineResults::parse(CommandLineResults::withProductionDefaults(arguments), &error);
    const bool parsed = results.has_value();
    // Read before the results are moved into the configuration below; results is not used after
    // that move.
    const bool help = parsed && results->help();
    if (parsed)
        configuration.setResults(std::move(results));
    logger().info(QStringLiteral("ARGS: [") + arguments.join(QStringLiteral(", ")) + QLatin1Char(']'));

    StartDecision decision;
    const QString usage = CommandLineResults::usage();
    // Rejection is checked before help. A parsed command line without help leaves exitCode empty,
    // and the start goes on.
    if (!parsed) {
        decision.exitCode = rejectedCommandLineExitCode;
        decision.standardError = error + QStringLiteral("\n\n") + usage;
    } else if (help) {
        logger().info(QStringLiteral("Usage:\n") + usage + QStringLiteral("\n\n"));
        decision.exitCode = 0;
        decision.standardOutput = usage;
    }
    return decision;
}

void EntryPoint::logEndpoints(const IConfiguration &configuration)
{
    Logger &log = logger();
    log.info(line(QStringLiteral("mutable data store:"), QStringLiteral("true")));
    log.info(line(QStringLiteral("restUrl:"), configuration.restUrl()));
    // Logged before any login, when the query is still empty; cut there all the same, because
    // after a login it is the session id.
    log.info(line(QStringLiteral("socketUrl:"), configuration.socketUrl().section(QLatin1Char('?'), 0, 0) + QLatin1Char('?')));
    log.info(line(QStringLiteral("useRestForSocket:"), configuration.useRestForSocket() ? QStringLiteral("true") : QStringLiteral("false")));
    log.info(line(QStringLiteral("folder:"), QStringLiteral("configuration")));
    log.info(line(QStringLiteral("rootCustomer:"), QStringLiteral("Oskeldam")));
    log.info(line(QStringLiteral("servername:"), configuration.servername()));
}

void EntryPoint::logApiLevel(std::chrono::milliseconds maxWait, const std::function<void()> &meanwhile)
{
    logger().info(line(QStringLiteral("Client API Level:"), QString::number(clientApiLevel)));
    // Built here, sent from a thread of its own; the future's end joins that thread.
    std::future<HttpResponse> answer = std::async(std::launch::async, &ApiVersionService::send,
                                                  ApiVersionService::request(maxWait));
    if (meanwhile)
        meanwhile();
    const HttpResponse response = answer.get();
    QString level;
    // A failed answer logs its error text. An OK answer whose body cannot be read as text logs
    // "unreadable answer".
    if (!response.isOk())
        level = response.errorText;
    else if (std::optional<QString> text = response.text())
        level = *text;
    else
        level = QStringLiteral("unreadable answer");
    logger().info(line(QStringLiteral("Server API Level:"), level));
}
