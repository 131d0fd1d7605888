/*
 * Parses the program's arguments with one QCommandLineParser setup, shared by parse and usage so
 * that both describe the same options. parse keeps only the help flag and the valued options that
 * were given. withProductionDefaults turns an empty argument list into the two production
 * addresses.
 */
#include "command_line_results.h"

#include "zd_build_config.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

namespace {

void defineOptions(QCommandLineParser &parser)
{
    // Single-dash words are short options with their value attached: "-rhttp://host" is "rest".
    parser.addOption(QCommandLineOption(QStringList{QStringLiteral("help")}, QStringLiteral("Display help")));
    parser.addOption(QCommandLineOption(QStringList{QStringLiteral("r"), QStringLiteral("rest")},
                                        QStringLiteral("url for rest web-service calls"), QStringLiteral("rest")));
    parser.addOption(QCommandLineOption(QStringList{QStringLiteral("s"), QStringLiteral("socket")},
                                        QStringLiteral("url for socket connection"), QStringLiteral("socket")));
}

}  // namespace

std::optional<CommandLineResults> CommandLineResults::parse(const QStringList &arguments, QString *errorText)
{
    QCommandLineParser parser;
    defineOptions(parser);
    // QCommandLineParser::parse skips the first element as the program name, so one is put in
    // front of the given arguments.
    if (!parser.parse(QStringList{QStringLiteral("norvo_order_limits")} + arguments)) {
        if (errorText)
            *errorText = parser.errorText();
        return std::nullopt;
    }
    CommandLineResults results;
    results.m_arguments = arguments;
    results.m_help = parser.isSet(QStringLiteral("help"));
    // Only options that were given go into m_values, so wasParsed tells a given option from an
    // absent one; any fallback is the caller's.
    for (const QString &name : {QStringLiteral("rest"), QStringLiteral("socket")}) {
        if (parser.isSet(name))
            results.m_values.insert(name, parser.value(name));
    }
    return results;
}

QStringList CommandLineResults::withProductionDefaults(const QStringList &arguments)
{
    if (!arguments.isEmpty())
        return arguments;
    // Example: an empty list gives two arguments, "--rest=" and "--socket=", each followed by its
    // build-time production address.
    return {QStringLiteral("--rest=") + QStringLiteral(ZD_REST_PRODUCTION),
            QStringLiteral("--socket=") + QStringLiteral(ZD_SOCKET_PRODUCTION)};
}

QString CommandLineResults::usage()
{
    QCommandLineParser parser;
    defineOptions(parser);
    return parser.helpText();
}
