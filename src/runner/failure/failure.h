#pragma once

#include <QString>

#include <exception>

// What a failed run failed with, as a plain value that can cross from the worker's thread to the
// user interface.
enum class FailureKind {
    error,      // a programming fault: ProgrammingError (with its stack), std::logic_error and the
                // standard library's bad_* family
    exception,  // any other std::exception: a condition that code reports
    other,      // anything else that was thrown
};

struct Failure {
    FailureKind kind = FailureKind::other;
    QString type;     // the thrown type's readable name
    QString message;  // what() of an exception; empty when it has none
    QString text;     // the text form: the message, else the type (or the thrown value's text)
    QString stack;    // the stack lines joined by line feeds; empty when the type carries none

    // Classifies a thrown value. Call from a catch block: Failure::capture(std::current_exception()).
    static Failure capture(std::exception_ptr error);

    friend bool operator==(const Failure &, const Failure &) = default;
};
