#pragma once

#include "foundation/runlog/error_severity.h"

#include <QString>

// The form state reports what it read; the run controller logs it as an info line.
struct FormInfoEvent {
    QString message;
    ErrorSeverity severity = ErrorSeverity::info;

    friend bool operator==(const FormInfoEvent &, const FormInfoEvent &) = default;
};
