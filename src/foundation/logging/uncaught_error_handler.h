#pragma once

#include <QString>

#include <exception>
#include <functional>

// Where failures go that no caller can receive: a microtask, an event handler or a frame's build
// that throws. The shell installs its crash hook here; by default the failure is printed.
class UncaughtErrorHandler {
public:
    using Handler = std::function<void(std::exception_ptr error)>;

    static void set(Handler handler);  // an empty handler restores printing
    static void report(std::exception_ptr error);

    // The failure's text: what() of a std::exception, otherwise a fixed placeholder.
    static QString describe(std::exception_ptr error);
};
