#include "zd_tracer_mixin.h"

#include <string>
#include <string_view>

namespace {

void write(Logger &logger, const LogLevel &level, const std::optional<QString> &message, const SourceLocation &location)
{
    if (!logger.isLoggable(level))
        return;
    QString text = ZDTracerMixin::qualifiedName(location.function_name());
    if (message)
        text += QLatin1Char('(') + *message + QLatin1Char(')');
    logger.log(level, text);
}

}  // namespace

void ZDTracerMixin::trace(Logger &logger, const std::optional<QString> &message, const SourceLocation &location)
{
    write(logger, LogLevel::INFO, message, location);
}

void ZDTracerMixin::config(Logger &logger, const std::optional<QString> &message, const SourceLocation &location)
{
    write(logger, LogLevel::CONFIG, message, location);
}

void ZDTracerMixin::error(Logger &logger, const QString &message, const SourceLocation &location)
{
    write(logger, LogLevel::SEVERE, message, location);
}

QString ZDTracerMixin::qualifiedName(const char *functionSignature)
{
    // clang spells an unnamed namespace "(anonymous namespace)", GCC "{anonymous}"; the brackets
    // of clang's spelling would read as the parameter list.
    std::string signature(functionSignature);
    const std::string_view clangAnonymous("(anonymous namespace)");
    for (std::size_t at = signature.find(clangAnonymous); at != std::string::npos;
         at = signature.find(clangAnonymous, at))
        signature.replace(at, clangAnonymous.size(), "{anonymous}");
    const std::string_view s(signature);
    // The parameter list opens at the first "(" outside template arguments; the qualified name
    // runs back from there to the blank after the return type.
    int depth = 0;
    std::size_t open = s.size();
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '<')
            ++depth;
        else if (c == '>' && depth > 0)
            --depth;
        else if (c == '(' && depth == 0) {
            open = i;
            break;
        }
    }
    std::size_t start = 0;
    depth = 0;
    for (std::size_t i = open; i-- > 0;) {
        const char c = s[i];
        if (c == '>')
            ++depth;
        else if (c == '<' && depth > 0)
            --depth;
        else if (c == ' ' && depth == 0) {
            start = i + 1;
            break;
        }
    }
    // Drop template arguments, then keep the last two "::" parts.
    std::string name;
    depth = 0;
    for (std::size_t i = start; i < open; ++i) {
        const char c = s[i];
        if (c == '<')
            ++depth;
        else if (c == '>' && depth > 0)
            --depth;
        else if (depth == 0)
            name += c;
    }
    const QStringList parts = QString::fromStdString(name).split(QStringLiteral("::"), Qt::SkipEmptyParts);
    if (parts.size() >= 2)
        return parts[parts.size() - 2] + QLatin1Char('.') + parts.last();
    return parts.isEmpty() ? QString::fromStdString(std::string(s)) : parts.last();
}
