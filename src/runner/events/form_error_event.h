#pragma once

#include <QString>

// The form state reports why it read nothing; the run controller logs it as an error line.
struct FormErrorEvent {
    QString message;

    friend bool operator==(const FormErrorEvent &, const FormErrorEvent &) = default;
};
