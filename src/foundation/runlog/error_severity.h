#pragma once

#include <QString>

// Severity of a run-log entry, most severe first.
enum class ErrorSeverity { error, warning, info, ok };

// "ErrorSeverity." and the value's name.
QString toString(ErrorSeverity severity);
