#pragma once

#include "runner/failure/failure.h"

// A failed run's failure, on its way from the reply port to the event bus and the run controller.
struct ExceptionEvent {
    Failure exception;

    friend bool operator==(const ExceptionEvent &, const ExceptionEvent &) = default;
};
