// The input is one XML part of an otherwise valid archive, so that the streaming XML reader and
// the cell scanners are reached with every mutation rather than only with those that keep the zip
// container intact. Which part is chosen at build time:
//   ZD_FUZZ_PART_WORKSHEET       xl/worksheets/sheet1.xml of an xlsx
//   ZD_FUZZ_PART_SHARED_STRINGS  xl/sharedStrings.xml of an xlsx, with a worksheet that uses each string
//   ZD_FUZZ_PART_ODS_CONTENT     content.xml of an ods
#include "spreadsheet_fuzzing.h"

#include <zip.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

using Entries = std::vector<std::pair<const char *, QByteArray>>;

// Sets the uncompressed size that the local and the central header of the entry declare.
void declareSize(QByteArray &zip, const char *name, quint32 size)
{
    const auto u16 = [&](qsizetype at) { return qsizetype(quint8(zip[at])) | qsizetype(quint8(zip[at + 1])) << 8; };
    const auto u32 = [&](qsizetype at) { return qsizetype(u16(at)) | qsizetype(u16(at + 2)) << 16; };
    const auto put32 = [&](qsizetype at, quint32 value) {
        for (int i = 0; i < 4; ++i)
            zip[at + i] = char(value >> (8 * i));
    };
    const QByteArray wanted(name);
    qsizetype at = 0;
    // Local headers, each followed by its compressed bytes, then the central directory.
    while (zip.mid(at, 4) == QByteArray("PK\x03\x04", 4)) {
        const qsizetype nameLength = u16(at + 26);
        if (zip.mid(at + 30, nameLength) == wanted)
            put32(at + 22, size);
        at += 30 + nameLength + u16(at + 28) + u32(at + 18);
    }
    while (zip.mid(at, 4) == QByteArray("PK\x01\x02", 4)) {
        const qsizetype nameLength = u16(at + 28);
        if (zip.mid(at + 46, nameLength) == wanted)
            put32(at + 24, size);
        at += 46 + nameLength + u16(at + 30) + u16(at + 32);
    }
}

// Entries stored, not deflated, for speed: the inflating side has targets of its own (the whole
// files). A part that declares one byte, deflated (libzip refuses a stored entry whose sizes
// differ), makes the reader start from its smallest window and refill it every few kilobytes, so
// that tokens and cells cut at the window's end are reached; an honest size gives a window that
// holds the whole part.
void writeArchive(const QString &path, const Entries &entries, const char *lyingPart = nullptr)
{
    int error = 0;
    zip_t *archive = zip_open(path.toUtf8().constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ZD_FUZZ_CHECK(archive != nullptr);
    for (const auto &[name, data] : entries) {
        zip_source_t *source = zip_source_buffer(archive, data.constData(), zip_uint64_t(data.size()), 0);
        ZD_FUZZ_CHECK(source != nullptr);
        const zip_int64_t index = zip_file_add(archive, name, source, ZIP_FL_OVERWRITE);
        ZD_FUZZ_CHECK(index >= 0);
        const bool lying = lyingPart && std::strcmp(name, lyingPart) == 0;
        ZD_FUZZ_CHECK(zip_set_file_compression(archive, zip_uint64_t(index), lying ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 1) == 0);
    }
    ZD_FUZZ_CHECK(zip_close(archive) == 0);
    if (!lyingPart)
        return;
    QFile file(path);
    ZD_FUZZ_CHECK(file.open(QIODevice::ReadWrite));
    QByteArray zip = file.readAll();
    declareSize(zip, lyingPart, 1);
    ZD_FUZZ_CHECK(file.seek(0) && file.write(zip) == zip.size());
}

#if !defined(ZD_FUZZ_PART_ODS_CONTENT)
const char kWorkbook[] =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" )"
    R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
    R"(<sheets><sheet name="Blad1" sheetId="1" r:id="rId1"/></sheets></workbook>)";

const char kRelationships[] =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/>)"
    R"(<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="sharedStrings.xml"/>)"
    R"(<Relationship Id="rId3" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/>)"
    R"(</Relationships>)";

// Cell formats 0 to 9: general, the built-in date and time formats, one decimal, text, the
// custom date and time codes the reader knows, a number code and a time id.
const char kStyles[] =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)"
    R"(<numFmts count="5"><numFmt numFmtId="164" formatCode="0.0"/><numFmt numFmtId="165" formatCode="@"/>)"
    R"(<numFmt numFmtId="166" formatCode="dd/mm/yyyy"/><numFmt numFmtId="167" formatCode="hh:mm:ss"/>)"
    R"(<numFmt numFmtId="168" formatCode="#,##0.00"/></numFmts>)"
    R"(<fills count="3"><fill><patternFill patternType="none"/></fill><fill><patternFill patternType="gray125"/></fill>)"
    R"(<fill><patternFill patternType="solid"><fgColor rgb="FFFFFF00"/><bgColor indexed="10"/></patternFill></fill></fills>)"
    R"(<cellStyleXfs count="1"><xf numFmtId="0" fontId="0" fillId="0" borderId="0"/></cellStyleXfs>)"
    R"(<cellXfs count="10"><xf numFmtId="0" fillId="0"/><xf numFmtId="14" fillId="2"/><xf numFmtId="20"/>)"
    R"(<xf numFmtId="22"/><xf numFmtId="164"/><xf numFmtId="165"/><xf numFmtId="166"/><xf numFmtId="167"/>)"
    R"(<xf numFmtId="168" fillId="2"/><xf numFmtId="46"/></cellXfs></styleSheet>)";

#if defined(ZD_FUZZ_PART_WORKSHEET)
const char kSharedStrings[] =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" count="6" uniqueCount="6">)"
    R"(<si><t>Artikel</t></si><si><t xml:space="preserve">  twee  woorden&#10;&#9;</t></si>)"
    R"(<si><r><t>rijke</t></r><r><rPr><b/></rPr><t xml:space="preserve"> tekst</t></r></si>)"
    R"(<si><t>&#173;zacht</t></si><si><t>1.5</t></si><si><t/></si></sst>)";
#endif

#if defined(ZD_FUZZ_PART_SHARED_STRINGS)
// A worksheet that puts every string of the table in a cell of its own (and the first one in a
// second column too, so that cells share it): the strings are counted roughly by their tags, so
// an input whose count is off reads as a failure, which is fine.
QByteArray worksheetUsingStrings(const QByteArray &sharedStrings)
{
    const qsizetype count = std::min<qsizetype>(sharedStrings.count("<si"), 256);
    QByteArray sheet = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
                       R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)";
    for (qsizetype i = 0; i < count; ++i) {
        const QByteArray row = QByteArray::number(i + 1);
        sheet += "<row r=\"" + row + "\"><c r=\"A" + row + "\" t=\"s\"><v>" + QByteArray::number(i) + "</v></c>";
        sheet += "<c r=\"B" + row + "\" t=\"s\" s=\"1\"><v>0</v></c></row>";
    }
    sheet += "</sheetData></worksheet>";
    return sheet;
}
#endif
#endif

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray part(reinterpret_cast<const char *>(data), qsizetype(size));
#if defined(ZD_FUZZ_PART_ODS_CONTENT)
    static const FuzzInputFile file(QStringLiteral("ods"));
    const char *const partName = "content.xml";
    // "mimetype" comes first, as the format asks.
    const Entries entries = {{"mimetype", QByteArray("application/vnd.oasis.opendocument.spreadsheet")},
                             {partName, part}};
#else
    static const FuzzInputFile file(QStringLiteral("xlsx"));
#if defined(ZD_FUZZ_PART_WORKSHEET)
    const char *const partName = "xl/worksheets/sheet1.xml";
    const QByteArray worksheet = part;
    const QByteArray sharedStrings(kSharedStrings);
#elif defined(ZD_FUZZ_PART_SHARED_STRINGS)
    const char *const partName = "xl/sharedStrings.xml";
    const QByteArray worksheet = worksheetUsingStrings(part);
    const QByteArray sharedStrings = part;
#else
#error "choose the part: ZD_FUZZ_PART_WORKSHEET, ZD_FUZZ_PART_SHARED_STRINGS or ZD_FUZZ_PART_ODS_CONTENT"
#endif
    const Entries entries = {{"xl/workbook.xml", QByteArray(kWorkbook)},
                             {"xl/_rels/workbook.xml.rels", QByteArray(kRelationships)},
                             {"xl/styles.xml", QByteArray(kStyles)},
                             {"xl/sharedStrings.xml", sharedStrings},
                             {"xl/worksheets/sheet1.xml", worksheet}};
#endif
    // The part read with an honest size and with a lying one: the window's refills must not
    // change what is read, nor whether it is read. (A broken part may fail with another message:
    // a small window meets a fault in the markup before the check of the whole part's UTF-8 does,
    // and an unclosed comment is reported where the window stopped.)
    writeArchive(file.path(), entries);
    const SpreadsheetReading honest = readSpreadsheetAndCheck(file.path());
    writeArchive(file.path(), entries, partName);
    const SpreadsheetReading refilled = readSpreadsheetAndCheck(file.path());
    if (honest.failure.empty() != refilled.failure.empty())
        std::fprintf(stderr, "read whole: %s\nread through a small window: %s\n",
                     honest.failure.empty() ? "read" : honest.failure.c_str(),
                     refilled.failure.empty() ? "read" : refilled.failure.c_str());
    ZD_FUZZ_CHECK(honest.failure.empty() == refilled.failure.empty());
    ZD_FUZZ_CHECK(honest.sheets == refilled.sheets);
    return 0;
}
