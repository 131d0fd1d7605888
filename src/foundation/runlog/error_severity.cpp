/*
 * Names each severity as "ErrorSeverity." plus its enumerator; a value outside the four gives an
 * empty string.
 */
#include "error_severity.h"

QString toString(ErrorSeverity severity)
{
    switch (severity) {
    case ErrorSeverity::error: return QStringLiteral("ErrorSeverity.error");
    case ErrorSeverity::warning: return QStringLiteral("ErrorSeverity.warning");
    case ErrorSeverity::info: return QStringLiteral("ErrorSeverity.info");
    case ErrorSeverity::ok: return QStringLiteral("ErrorSeverity.ok");
    }
    return {};
}
