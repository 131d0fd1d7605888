/*
 * Tests how local tool services find their programs and report them as missing. The fixture from
 * fake_tools.h supplies named folders and writes small shell scripts into them as tools. Each test
 * then asks ExecutableLookup, LocalServices or a service singleton whether a tool is present. A
 * missing tool shows up as a LocalServiceNotPresentException whose message is the install hint,
 * and the tests pin those texts word for word. They also check that a found answer is kept while a
 * missing one is checked again, that require merges the hints of several services, and how mutool
 * is accepted by version, on a timeout or when it cannot start.
 */
#include "fake_tools.h"

#include "local_services/executable_lookup.h"
#include "local_services/file_to_preview_service.h"
#include "local_services/file_to_thumbnail_service.h"
#include "local_services/local_service_not_present_exception.h"
#include "local_services/local_services.h"
#include "local_services/pdf_to_jpg_service.h"
#include "local_services/stowbay_mount_service.h"

#include <QFile>

#include <stdexcept>

namespace {

// isPresent is called only for its throw, and the exception's message is the hint. A service that
// answers at all, true or false, yields the marker text instead, so a case that expected a hint
// fails with a readable difference.
QString hintOf(LocalService service)
{
    try {
        LocalServices::serviceOf(service).isPresent();
    } catch (const LocalServiceNotPresentException &e) {
        return e.message();
    }
    return QStringLiteral("<no hint>");
}

// Several services share one hint, so the shared texts are kept once here and reused by the cases
// below.
const QString poppler = "Use 'brew install poppler' to install Poppler PDF utilities.";
const QString imageMagick = "Use 'brew install imagemagick' to install ImageMagick.";
// Built by joining string literals with the macro, so ZD_EXIFTOOL_HOME must expand to a string
// literal; the hint is that line followed by the install line.
const QString exifHint = ZD_EXIFTOOL_HOME "\nUse 'brew install exiftool' to install Exiftool.";

}  // namespace

using ExecutableLookupTest = FakeToolsTest;

// The same tool name sits in several folders, so only the folder order decides which copy is
// returned.
TEST_F(ExecutableLookupTest, TakesTheFirstExecutableFileInFolderOrder)
{
    tool("path", "pdfinfo", "exit 0");
    const QString fixed = tool("fixed", "pdfinfo", "exit 0");
    // Only "fixed" is searched here, so the copy in "path" is never seen even though it exists.
    EXPECT_EQ(ExecutableLookup::findOnSearchPath("pdfinfo", {folder("fixed")}), fixed);
    // findOnProcessPath reads the process's PATH, which in this fixture leads to the "path"
    // folder.
    EXPECT_EQ(ExecutableLookup::findOnProcessPath("pdfinfo"), folder("path") + "/pdfinfo");

    // Not executable, or a folder of that name: skipped.
    QFile::setPermissions(fixed, QFile::ReadOwner | QFile::WriteOwner);
    // A directory named pdfinfo in "mono" must be skipped like a missing file.
    QDir(folder("mono")).mkdir("pdfinfo");
    // "mono" holds only a directory and the copy in "fixed" has just lost its execute bit, so the
    // first usable entry is the one in "path".
    EXPECT_EQ(ExecutableLookup::find("pdfinfo", {folder("mono"), folder("fixed"), folder("path")}),
              folder("path") + "/pdfinfo");

    // A link to an executable file counts; the answer is absolute.
    ASSERT_TRUE(QFile::link(folder("path") + "/pdfinfo", folder("brew") + "/linked"));
    // The answer is the link's own path in "brew", not the path of the file it points to.
    EXPECT_EQ(ExecutableLookup::find("linked", {folder("brew")}), folder("brew") + "/linked");
    // An empty folder entry in the list is passed over without error, and a name found nowhere
    // gives an empty QString.
    EXPECT_EQ(ExecutableLookup::find("nothing", {folder("fixed"), "", folder("path")}), QString());
}

using ToolChecksTest = FakeToolsTest;

// Every service gets one case with its exact hint; the stowbayMount hint embeds the fixture's
// "media" folder, so it changes with the fixture.
TEST_F(ToolChecksTest, MissingToolsFailWithTheirExactHints)
{
    const struct {
        LocalService service;
        QString hint;
    } cases[] = {
        {LocalService::exif, exifHint},
        {LocalService::fontInfo, "Use 'brew install fontconfig' to install font query utility."},
        {LocalService::imageInfo, imageMagick},
        {LocalService::imagesToMovie, "Use 'brew install ffmpeg to install ffmpeg."},
        {LocalService::pdfCustomColors, poppler},
        {LocalService::pdfInfo, poppler},
        {LocalService::pdfToJpg, imageMagick},
        {LocalService::pdfToImage, imageMagick},
        {LocalService::pdfToText, poppler},
        {LocalService::pngOptimize, "Use 'brew install pngquant' to install PNG image optimizing utility."},
        {LocalService::removeBackground, ZD_REMBG_HOME "\nUse 'pip install rembg[cli]' to install rembg,\n"
                                                       "or 'pip install rembg[gpu,cli]' to install rembg with CUDA support."},
        {LocalService::spreadsheet, "Use 'brew install --cask libreoffice' to install LibreOffice."},
        {LocalService::fileToPreview,
         "Use 'brew install mupdf-tools ffmpeg imagemagick' to install MuPDF, ffmpeg and ImageMagick."},
        {LocalService::fileToThumbnail,
         "Use 'brew install mupdf-tools ffmpeg imagemagick' to install MuPDF, ffmpeg and ImageMagick."},
        {LocalService::cpuArchitecture, "Use 'brew install uname' to install."},
        {LocalService::sqlQuery,
         "Go to '" ZD_MONO_HOME "' and follow the directions to install the Mono .NET framework."},
        {LocalService::stowbayMount, "Be sure to mount the Stowbay volume on local path: " + folder("media") + "."},
    };
    // Each service is asked twice, so a failure that was kept instead of checked again would show
    // on the second call.
    for (const auto &c : cases) {
        // The streamed service name tells which case failed.
        EXPECT_EQ(hintOf(c.service), c.hint) << toString(c.service).toStdString();
        // Nothing cached: the hint comes again.
        EXPECT_EQ(hintOf(c.service), c.hint) << toString(c.service).toStdString();
    }
}

// pdfinfo lies in a fixed folder and exiftool only on PATH, and both are found because PATH is
// searched after the fixed folders.
TEST_F(ToolChecksTest, FoundToolsArePresentAndTheAnswerIsKept)
{
    tool("fixed", "pdfinfo", "exit 0");
    tool("path", "exiftool", "exit 0");  // the process's PATH comes after the fixed folders
    EXPECT_TRUE(LocalServices::require({LocalService::pdfInfo, LocalService::exif}));
    // The file is deleted after a successful check; isPresent stays true below, which shows a
    // found answer is kept rather than checked again.
    QFile::remove(folder("fixed") + "/pdfinfo");
    EXPECT_TRUE(LocalServices::serviceOf(LocalService::pdfInfo).isPresent());
}

// imagesToMovie takes the PATH copy even though a copy also sits in "fixed", the reverse of the
// fixed-first order used for other tools.
TEST_F(ToolChecksTest, FfmpegIsLookedUpOnThePathFirst)
{
    tool("fixed", "ffmpeg", "exit 0");
    const QString onPath = tool("path", "ffmpeg", "exit 0");
    // The static_cast is unchecked, so it holds only while imagesToMovie is served by a
    // PlainToolService; path() is the executable it chose.
    auto &service = static_cast<PlainToolService &>(LocalServices::serviceOf(LocalService::imagesToMovie));
    EXPECT_TRUE(service.isPresent());
    EXPECT_EQ(service.path(), onPath);
}

// An empty list needs nothing and returns true without throwing.
TEST_F(ToolChecksTest, RequireGathersHintsEachLineOnceInFirstSeenOrder)
{
    EXPECT_TRUE(LocalServices::require({}));
    try {
        LocalServices::require({LocalService::exif, LocalService::pdfInfo, LocalService::pdfToText});
        FAIL() << "no exception";
    } catch (const LocalServiceNotPresentException &e) {
        // pdfInfo and pdfToText give the same hint, yet it appears only once, after the exif hint
        // that came first.
        EXPECT_EQ(e.message(), exifHint + "\n\n" + poppler);
    }
    try {
        // The same services in another order move the hints with them: the poppler line now comes
        // first and the exif lines last.
        LocalServices::require({LocalService::pdfToText, LocalService::pngOptimize, LocalService::exif,
                                LocalService::pdfInfo});
        FAIL() << "no exception";
    } catch (const LocalServiceNotPresentException &e) {
        // The exact separators between hints are pinned by this string, so any change to how
        // require joins lines shows here.
        EXPECT_EQ(e.message(), poppler + "\n\nUse 'brew install pngquant' to install PNG image optimizing utility.\n"
                                   + exifHint);
    }
}

// serviceOf returns the same object for pdfToJpg and pdfToImage, but two distinct objects for
// fileToPreview and fileToThumbnail.
TEST_F(ToolChecksTest, PdfToJpgAndPdfToImageShareOneCheck)
{
    EXPECT_EQ(&LocalServices::serviceOf(LocalService::pdfToJpg), &LocalServices::serviceOf(LocalService::pdfToImage));
    EXPECT_NE(&LocalServices::serviceOf(LocalService::fileToPreview),
              &LocalServices::serviceOf(LocalService::fileToThumbnail));
    try {
        LocalServices::require({LocalService::pdfToJpg, LocalService::pdfToImage});
        FAIL() << "no exception";
    } catch (const LocalServiceNotPresentException &e) {
        // Because the check is shared, asking for both services yields a single hint, followed by
        // one newline.
        EXPECT_EQ(e.message(), imageMagick + "\n");
    }
    // A convert script in a fixed folder satisfies the shared check, so both services pass
    // together.
    tool("fixed", "convert", "exit 0");
    EXPECT_TRUE(LocalServices::require({LocalService::pdfToJpg, LocalService::pdfToImage}));
}

// The crash service throws on its first check only.
TEST_F(ToolChecksTest, CrashCheckFailsOnlyTheFirstTime)
{
    try {
        LocalServices::require({LocalService::crash});
        FAIL() << "no exception";
    } catch (const LocalServiceNotPresentException &e) {
        EXPECT_EQ(e.message(), "Crash service should always throw the first time.\nLook here: " ZD_CRASH_PAGE "\n");
    }
    // After the first throw, require passes while isPresent answers false without throwing, and
    // the test pins both answers.
    EXPECT_TRUE(LocalServices::require({LocalService::crash}));
    EXPECT_FALSE(LocalServices::serviceOf(LocalService::crash).isPresent());
}

// The media folder starts empty, so the mount check fails, and it fails again on the second call
// because failure is not kept.
TEST_F(ToolChecksTest, MediaVolumeNeedsAtLeastOneEntry)
{
    auto &mount = StowbayMountService::instance();
    EXPECT_THROW(mount.isPresent(), LocalServiceNotPresentException);
    EXPECT_THROW(mount.isPresent(), LocalServiceNotPresentException);
    // A single hidden dot-file is enough for the volume to count as mounted.
    QFile f(folder("media") + "/.hidden");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    EXPECT_TRUE(mount.isPresent());
}

// mutool is used only from version 1.24 on; when it is too old, convert serves instead, and with
// neither the hint is thrown.
TEST_F(ToolChecksTest, MutoolBelowVersion124IsNotUsed)
{
    const struct {
        const char *script;
        bool convert;
        int expect;  // 1 true via mutool, 2 true via convert, 0 hint
    } cases[] = {
        {"echo 'mutool version 1.23.0' >&2", false, 0},
        {"echo 'mutool version 1.23.0' >&2", true, 2},
        {"echo 'mutool version 1.24.0' >&2", false, 1},
        {"printf 'mutool'; printf ' version 1.25.1\\n' >&2", false, 1},
        {"echo 'mutool version 1.23' >&2", false, 0},  // the leading numbers still tell
        {"echo 'mutool version unknown' >&2", false, 1},
        {"echo 'usage: mutool draw'; exit 1", false, 1},  // no version at all counts as good
        {"echo 'mutool version 1.3.0-rc1' >&2", false, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.script);
        // Service answers are kept, so each case starts from a reset or it would reuse the
        // previous case's result.
        AbstractService::resetAllForTesting();
        // The previous case may have left a convert script behind, and that would turn an expected
        // hint into a pass.
        QFile::remove(folder("fixed") + "/convert");
        const QString mutool = tool("path", "mutool", c.script);
        const QString convert = c.convert ? tool("fixed", "convert", "exit 0") : QString();
        auto &preview = FileToPreviewService::instance();
        if (c.expect == 0) {
            EXPECT_THROW(preview.isPresent(), LocalServiceNotPresentException);
            continue;
        }
        EXPECT_TRUE(preview.isPresent());
        // When convert is chosen, mutoolPath stays empty, so a refused mutool is not reported as
        // in use.
        EXPECT_EQ(preview.mutoolPath(), c.expect == 1 ? mutool : QString());
        EXPECT_EQ(preview.convertPath(), convert);
    }
}

// A mutool that hangs past the timeout is given up and convert serves instead, while one that
// cannot be started raises std::runtime_error rather than a hint.
TEST_F(ToolChecksTest, HungMutoolIsNotUsedAndBrokenMutoolFailsPlainly)
{
    // The short timeout keeps the test from waiting out the thirty-second sleep.
    LocalToolEnvironment::current().toolTimeout = std::chrono::milliseconds(300);
    tool("path", "mutool", "exec /bin/sleep 30");
    tool("fixed", "convert", "exit 0");
    auto &thumb = FileToThumbnailService::instance();
    EXPECT_TRUE(thumb.isPresent());
    EXPECT_EQ(thumb.mutoolPath(), QString());

    // A mutool that cannot be run at all is a fault of the machine, not a missing tool.
    AbstractService::resetAllForTesting();
    // tool() creates the file; the lines below then overwrite its contents in place, so it keeps
    // whatever permissions tool() gave it.
    tool("path", "mutool", "");
    QFile f(folder("path") + "/mutool");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The interpreter named on the first line does not exist, so starting the script fails before
    // any output is produced.
    f.write("#!/nonexistent/interpreter\n");
    f.close();
    EXPECT_THROW(LocalServices::require({LocalService::fileToPreview}), std::runtime_error);
}
