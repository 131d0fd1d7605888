// The input is JSON text (UTF-8, as the back end's replies and the settings file are read). What
// is read, written and read again must write the same text: nothing is lost or changed between
// a record's reading and its saving.
#include "fuzz_check.h"

#include "foundation/json/json_object.h"
#include "foundation/logging/logger.h"

#include <QString>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // Failure lines are built as in the program, though nobody listens.
    Logger::root().setLevel(LogLevel::ALL);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    // Replies are read without their text in the failure log, other texts with it: both ways.
    const auto failureLog = size % 2 ? JsonObject::FailureLog::WithoutText : JsonObject::FailureLog::WholeText;
    const JsonObject read = JsonObject::fromJsonString(text, failureLog);
    const QString written = read.toString();
    const JsonObject again = JsonObject::fromJsonString(written);
    ZD_FUZZ_CHECK(again.toString() == written);
    ZD_FUZZ_CHECK(again.keys() == read.keys());
    ZD_FUZZ_CHECK(JsonObject::fromJsonString(read.toIndentedString()).toString() == written);
    return 0;
}
