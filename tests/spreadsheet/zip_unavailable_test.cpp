// A process whose libzip cannot be loaded still reads delimited text; a workbook fails with a
// plain text, and the error stream says once why.
#include "test_files.h"

#include "../loaded_library.h"
#include "../wait_limit.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

struct ProbeOutput {
    int exitCode = -1;
    QString out;
    QString err;
};

// The read probe (a process that loads libzip only when it opens a workbook) on `file`, with a
// "libzip.so.4" first on its library path that is zlib: it loads, but has none of libzip's
// functions.
ProbeOutput readWithoutLibzip(const QString &file)
{
    const std::string zlib = loadedLibraryPath("libz.so.1");  // Qt links it
    if (zlib.empty())
        throw std::runtime_error("zlib is not loaded");
    QTemporaryDir folder;
    const std::filesystem::path libraries = folder.path().toStdString();
    std::filesystem::create_symlink(zlib, libraries / "libzip.so.4");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const QString before = environment.value(QStringLiteral("LD_LIBRARY_PATH"));
    environment.insert(QStringLiteral("LD_LIBRARY_PATH"), folder.path() + (before.isEmpty() ? QString() : ":" + before));
    QProcess probe;
    probe.setProcessEnvironment(environment);
    probe.start(QStringLiteral(ZD_READ_PROBE), {file});
    if (!probe.waitForFinished(kWaitLimitMs) || probe.exitStatus() != QProcess::NormalExit)
        throw std::runtime_error("the probe did not end normally");
    return {probe.exitCode(), QString::fromUtf8(probe.readAllStandardOutput()), QString::fromUtf8(probe.readAllStandardError())};
}

}  // namespace

TEST(ZipUnavailable, DelimitedTextIsReadAndAWorkbookFailsWithAPlainText)
{
    const ProbeOutput csv = readWithoutLibzip(fixture("semicolon.csv"));
    EXPECT_EQ(csv.exitCode, 0) << csv.out.toStdString();
    EXPECT_TRUE(csv.out.startsWith(QStringLiteral("ok sheets=1 "))) << csv.out.toStdString();
    EXPECT_EQ(csv.err, QString());

    const char *const missing = "libzip.so.4: no function zip_error_init";
    for (const char *workbook : {"openpyxl.xlsx", "libreoffice.ods"}) {
        const ProbeOutput read = readWithoutLibzip(fixture(workbook));
        EXPECT_EQ(read.exitCode, 1) << workbook;
        EXPECT_EQ(read.out, QStringLiteral("error: The zip library could not be loaded, so the file cannot be read: ")
                                + missing + "\n")
            << workbook;
        EXPECT_EQ(read.err, QStringLiteral("libzip.so.4 could not be loaded, so no xlsx, xlsm or ods file can be read: ")
                                + missing + "\n")
            << workbook;
    }
}
