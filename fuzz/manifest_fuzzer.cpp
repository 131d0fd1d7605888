// The input is manifest text (YAML). A text is read or refused with one of the documented
// exceptions; a manifest that was read is written, and that text must read back to a manifest of
// the same entries (toJson: the entries present), which writes the same text again.
#include "fuzz_check.h"

#include "foundation/logging/not_implemented_exception.h"
#include "manifest/manifest_type_mismatch_exception.h"
#include "manifest/yaml_read_exception.h"
#include "manifest/zd_manifest.h"

#include <QString>

#include <cstddef>
#include <cstdio>
#include <cstdint>
#include <optional>
#include <stdexcept>

namespace {

std::optional<ZDManifest> read(const QString &text)
{
    try {
        return ZDManifest::fromString(text);
    } catch (const YamlReadException &) {
    } catch (const NotImplementedException &) {
    } catch (const ManifestTypeMismatchException &) {
    } catch (const std::invalid_argument &) {
    }
    return std::nullopt;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::optional<ZDManifest> manifest =
        read(QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size)));
    if (!manifest)
        return 0;
    // Three changes are documented: a text that is no mapping reads as a manifest without a
    // version, which is written as "{}", a mapping, whose version reads as 0.0.0; the empty text
    // is written as nothing, which reads back as none; and a font family without its name or its
    // list of files is written as an empty map, which reads back as no family.
    ZDManifest expected = *manifest;
    if (!expected.version.value)
        expected.version.value = SemVersion::parse(QStringLiteral("0.0.0"));
    if (expected.toolkit.fonts.value)
        expected.toolkit.fonts.value->removeIf(
            [](const FontFamily &family) { return !family.family.value || !family.fonts.value; });
    const QString written = expected.toString();
    const std::optional<ZDManifest> again = read(written);
    ZD_FUZZ_CHECK(again.has_value());
    const QString rewritten = again->toString();
    const bool writesEmptyText = written.contains(QLatin1String(": \n")) || written.contains(QLatin1String("- \n"));
    if (!writesEmptyText) {
        if (rewritten != written)
            std::fprintf(stderr, "written:\n%s\nread back and written again:\n%s\n", qPrintable(written), qPrintable(rewritten));
        ZD_FUZZ_CHECK(rewritten == written);
        ZD_FUZZ_CHECK(again->toJson() == expected.toJson());
    } else {
        // After that one change the text must be stable.
        const std::optional<ZDManifest> third = read(rewritten);
        ZD_FUZZ_CHECK(third.has_value());
        ZD_FUZZ_CHECK(third->toString() == rewritten);
        ZD_FUZZ_CHECK(third->toJson() == again->toJson());
    }
    return 0;
}
