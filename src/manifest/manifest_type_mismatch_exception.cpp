/*
 * Passes the message, converted to UTF-8, to std::runtime_error; what() returns it.
 */
#include "manifest_type_mismatch_exception.h"

ManifestTypeMismatchException::ManifestTypeMismatchException(const QString &message)
    : std::runtime_error(message.toStdString())
{
}
