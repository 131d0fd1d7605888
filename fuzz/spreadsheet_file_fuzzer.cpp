// The input is a whole file of the extension ZD_FUZZ_EXTENSION (csv, tsv, xlsx or ods), read as
// the program reads the file a user chose. The archive targets differ only in their seeds: the
// reader finds the format from the archive's content.
#include "spreadsheet_fuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const FuzzInputFile file(QStringLiteral(ZD_FUZZ_EXTENSION));
    file.write(reinterpret_cast<const char *>(data), qsizetype(size));
    readSpreadsheetAndCheck(file.path());
    return 0;
}
