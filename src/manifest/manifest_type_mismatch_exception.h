#pragma once

#include <stdexcept>

#include <QString>

// A manifest value of another kind than its key takes (a number where a text belongs).
class ManifestTypeMismatchException : public std::runtime_error {
public:
    explicit ManifestTypeMismatchException(const QString &message);
};
