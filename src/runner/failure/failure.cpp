/*
 * Turns whatever was thrown into a Failure value. It rethrows the captured pointer and matches it
 * against catch clauses from the most specific type down. Standard exceptions are described
 * through fromStd, other thrown values through other, and readableName supplies the type name for
 * both.
 */
#include "failure.h"

#include "programming_error.h"

#include <cxxabi.h>

#include <any>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <typeinfo>
#include <variant>

namespace {

// Demangles with the Itanium ABI call and keeps the raw name when that fails. A null type gives
// "unknown".
QString readableName(const std::type_info *type)
{
    if (!type)
        return QStringLiteral("unknown");
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> demangled(abi::__cxa_demangle(type->name(), nullptr, nullptr, &status),
                                                          &std::free);
    return status == 0 && demangled ? QString::fromLocal8Bit(demangled.get()) : QString::fromLatin1(type->name());
}

Failure fromStd(FailureKind kind, const std::exception &e, QString stack = {})
{
    Failure f;
    f.kind = kind;
    f.type = readableName(&typeid(e));
    f.message = QString::fromUtf8(e.what());
    // The text falls back to the type name, so it is not empty when what() is empty.
    f.text = f.message.isEmpty() ? f.type : f.message;
    f.stack = std::move(stack);
    return f;
}

// The standard library's own faults of a program: logic errors and the bad_* family.
bool isProgrammingFault(const std::exception &e)
{
    return dynamic_cast<const std::logic_error *>(&e) || dynamic_cast<const std::bad_alloc *>(&e)
           || dynamic_cast<const std::bad_cast *>(&e)  // bad_any_cast derives from it
           || dynamic_cast<const std::bad_typeid *>(&e) || dynamic_cast<const std::bad_optional_access *>(&e)
           || dynamic_cast<const std::bad_variant_access *>(&e) || dynamic_cast<const std::bad_function_call *>(&e)
           || dynamic_cast<const std::bad_weak_ptr *>(&e);
}

Failure other(QString type, QString text)
{
    Failure f;
    f.kind = FailureKind::other;
    f.type = std::move(type);
    f.text = std::move(text);
    return f;
}

}  // namespace

Failure Failure::capture(std::exception_ptr error)
{
    if (!error)
        return other(QStringLiteral("none"), QStringLiteral("No failure was given"));
    try {
        std::rethrow_exception(error);
    } catch (const ProgrammingError &e) {
        Failure f = fromStd(FailureKind::error, e, e.stackTrace());
        // The stored QString replaces what() as read back from UTF-8. The text is recomputed
        // because it was derived from the old message.
        f.message = e.message();
        f.text = f.message.isEmpty() ? f.type : f.message;
        return f;
    } catch (const std::exception &e) {
        return fromStd(isProgrammingFault(e) ? FailureKind::error : FailureKind::exception, e);
    } catch (const QString &text) {
        return other(QStringLiteral("QString"), text);
    } catch (const std::string &text) {
        return other(QStringLiteral("std::string"), QString::fromStdString(text));
    } catch (const char *text) {
        return other(QStringLiteral("const char*"), QString::fromUtf8(text));
    } catch (int value) {
        return other(QStringLiteral("int"), QString::number(value));
    } catch (...) {
        // Only the type is known here, so its name serves as the type and also goes inside the
        // text.
        const QString type = readableName(abi::__cxa_current_exception_type());
        return other(type, QStringLiteral("A value of type %1 was thrown").arg(type));
    }
}
