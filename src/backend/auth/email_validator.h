#pragma once

#include <QString>

// The e-mail rule of the password-reset face: exactly one "@", a non-empty part before it, and a
// domain after it that holds a "." which is neither its first nor its last character; no white
// space anywhere. A plain check of the shape, not of whether the address exists (docs/login.md).
class EmailValidator {
public:
    static bool isValid(const QString &address);
};
