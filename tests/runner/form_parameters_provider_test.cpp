/*
 * Exercises the form parameter store through TestForm: where the .gui file sits beside a data
 * file, and how the login name becomes a placeholder on write and the reader's name on read. It
 * also covers when writing is skipped, how setFile decides whether a file value is new, and how
 * read and write failures surface. The fixture registers its own EventBus in the ServiceLocator so
 * FormErrorEvent messages collect in errorLines, and it counts form listener calls in
 * notifications. Tests drain the microtask queue with pump before checking either.
 */
#include "test_form.h"

#include "runner/events/form_error_event.h"

#include "foundation/ordering/event_bus.h"
#include "foundation/ordering/microtask_queue.h"
#include "foundation/platform/service_locator.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Returns the file's text, or the marker "<missing>" when it cannot be opened, so a failed
// comparison shows the absence instead of empty text.
QString readAll(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("<missing>");
    return QString::fromUtf8(file.readAll());
}

// Creates any missing parent folders first, so a .gui file can be planted in a nested path before
// a form reads it. A failed open marks the test failed and returns from this helper without
// writing.
void writeAll(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

class FormParametersProviderTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Every path the tests use lies inside this temporary folder, so its creation must have
        // worked.
        ASSERT_TRUE(dir.isValid());
        bus = std::make_shared<EventBus>();
        // The form looks up this bus as the registered singleton, so the error events it publishes
        // land in this fixture. TearDown unregisters it, so no later test sees this bus.
        ServiceLocator::instance().registerSingleton<EventBus>(bus);
        // The subscription is kept in errors so TearDown can cancel it before the bus goes away.
        errors = bus->on<FormErrorEvent>([this](const FormErrorEvent &e) { errorLines.append(e.message); });
        form.addListener([this] { ++notifications; });
    }
    void TearDown() override
    {
        errors.cancel();
        ServiceLocator::instance().unregister<EventBus>();
    }

    QString path(const QString &relative) const { return dir.filePath(relative); }
    void pump() { MicrotaskQueue::current().drain(); }

    QTemporaryDir dir;
    std::shared_ptr<EventBus> bus;
    EventBusSubscription errors;
    QStringList errorLines;
    TestForm form;
    int notifications = 0;
};

TEST_F(FormParametersProviderTest, TheGuiFileSitsBesideTheFile)
{
    // Only the text after the last dot is replaced with gui, so plan.final keeps its inner dot. A
    // name without an extension just gets .gui appended.
    EXPECT_EQ(FormParametersProvider::guiFileOf(QStringLiteral("/d/orders.xlsx")), QStringLiteral("/d/orders.gui"));
    EXPECT_EQ(FormParametersProvider::guiFileOf(QStringLiteral("/d/plan.final.xlsx")),
              QStringLiteral("/d/plan.final.gui"));
    EXPECT_EQ(FormParametersProvider::guiFileOf(QStringLiteral("/d/orders")), QStringLiteral("/d/orders.gui"));
}

// The login name between two "/" is stored as "<username>", and read back as the reader's name.
TEST_F(FormParametersProviderTest, TheLoginNameTravelsAsAPlaceholder)
{
    const FormFile file = makeFormFile(path(QStringLiteral("Users/u1/data/orders.xlsx")));
    form.setFile(file);
    // Only /u1/ bounded by slashes on both sides is a whole segment. /Users/u1 at the end of a
    // word and /u10/ are left alone, as the stored text below shows.
    form.sheet = QStringLiteral("/Users/u1 and /u10/ and /u1/");
    form.doWriteToGuiJson();
    const QString stored = readAll(path(QStringLiteral("Users/u1/data/orders.gui")));
    const QString expectedPath = path(QStringLiteral("Users/<username>/data/orders.xlsx"));
    // The file path is stored with the placeholder too, and the JSON uses two-space indentation
    // with dry-run written out.
    EXPECT_EQ(stored, QStringLiteral("{\n  \"file\": \"%1\",\n  \"sheet\": \"/Users/u1 and /u10/ and /<username>/\",\n"
                                     "  \"dry-run\": true\n}")
                          .arg(expectedPath));

    // A second form with login u2 reads the same .gui file. The placeholder becomes u2 both in the
    // restored file path and in the sheet text.
    TestForm other;
    other.login = QStringLiteral("u2");
    other.setFile(file);
    ASSERT_EQ(other.restored.size(), 1);
    EXPECT_EQ(other.restored[0].getString(QStringLiteral("file")), path(QStringLiteral("Users/u2/data/orders.xlsx")));
    EXPECT_EQ(other.sheet, QStringLiteral("/Users/u1 and /u10/ and /u2/"));
}

// Every whole segment is replaced, neighbours included, and only whole segments; reading turns
// every placeholder segment back into the reader's name.
TEST_F(FormParametersProviderTest, EveryLoginNameSegmentIsReplacedAlsoSideBySide)
{
    struct Case {
        QString sheet;
        QString stored;
        QString readByU2;
    };
    // In "//u1//u1" the last u1 has no closing slash, so only the first is replaced. In "u1/u1/"
    // the leading u1 has no opening slash. Text that already holds placeholders is stored
    // unchanged and read back with u2.
    const Case cases[] = {
        {"/Users/u1/u1/orders", "/Users/<username>/<username>/orders", "/Users/u2/u2/orders"},
        {"/u1/u1/u1/u1/", "/<username>/<username>/<username>/<username>/", "/u2/u2/u2/u2/"},
        {"/u1x/u1/xu1/u1u1/", "/u1x/<username>/xu1/u1u1/", "/u1x/u2/xu1/u1u1/"},
        {"//u1//u1", "//<username>//u1", "//u2//u1"},
        {"u1/u1/", "u1/<username>/", "u1/u2/"},
        {"/<username>/<username>/", "/<username>/<username>/", "/u2/u2/"},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sheet.toStdString());
        // Each case writes beside its own file in a fresh subfolder, so a reader never picks up
        // the .gui of an earlier case.
        const QString file = path(QStringLiteral("case%1/orders.csv").arg(++n));
        TestForm writer;
        writer.setFile(makeFormFile(file));
        writer.sheet = c.sheet;
        writer.doWriteToGuiJson();
        EXPECT_TRUE(readAll(path(QStringLiteral("case%1/orders.gui").arg(n)))
                        .contains(QStringLiteral("\"sheet\": \"%1\"").arg(c.stored)));

        TestForm reader;
        reader.login = QStringLiteral("u2");
        reader.setFile(makeFormFile(file));
        EXPECT_EQ(reader.sheet, c.readByU2);
    }
}

// An unknown or empty login name replaces nothing, in either direction.
TEST_F(FormParametersProviderTest, WithoutALoginNameTheTextStaysAsItIs)
{
    // Runs once with no login at all and once with an empty one. Both must leave the placeholder
    // and empty segments untouched in both directions.
    for (const std::optional<QString> &login : {std::optional<QString>(), std::optional<QString>(QString())}) {
        QTemporaryDir own;
        TestForm writer;
        writer.login = login;
        writer.setFile(makeFormFile(own.filePath(QStringLiteral("u1/orders.csv"))));
        writer.sheet = QStringLiteral("/<username>/ and //");
        writer.doWriteToGuiJson();
        const QString stored = readAll(own.filePath(QStringLiteral("u1/orders.gui")));
        EXPECT_TRUE(stored.contains(QStringLiteral("\"sheet\": \"/<username>/ and //\""))) << stored.toStdString();
        // The data file lies in a folder named u1. Without a login, that path segment must not
        // become the placeholder either.
        EXPECT_FALSE(stored.contains(QStringLiteral("/<username>/orders"))) << stored.toStdString();

        TestForm reader;
        reader.login = login;
        reader.setFile(makeFormFile(own.filePath(QStringLiteral("u1/orders.csv"))));
        EXPECT_EQ(reader.sheet, QStringLiteral("/<username>/ and //"));
    }
}

TEST_F(FormParametersProviderTest, FewerThanTwoMembersWriteNothing)
{
    form.setFile(makeFormFile(path(QStringLiteral("orders.xlsx"))));
    // One member writes no .gui file, and two members do, so two is the smallest count that
    // writes.
    form.members = 1;
    form.doWriteToGuiJson();
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("orders.gui"))));
    form.members = 2;
    form.doWriteToGuiJson();
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("orders.gui"))));

    TestForm noFile;
    noFile.doWriteToGuiJson();  // without a file nothing happens
}

TEST_F(FormParametersProviderTest, AFileValueIsComparedByIdentity)
{
    const FormFile file = makeFormFile(path(QStringLiteral("orders.xlsx")));
    // A .gui file is planted before setFile, so the restore path runs and adds one entry to
    // restored.
    writeAll(path(QStringLiteral("orders.gui")), R"({"sheet": "Blad2", "dry-run": false})");
    form.setFile(file);
    pump();
    EXPECT_EQ(notifications, 1);
    EXPECT_EQ(form.restored.size(), 1);

    form.setFile(file);  // the same value: nothing read, nobody told
    pump();
    EXPECT_EQ(notifications, 1);
    EXPECT_EQ(form.restored.size(), 1);

    // makeFormFile(*file) builds a new value from the same path. Because values are compared by
    // identity rather than by path, the .gui file is read again and listeners are told.
    form.setFile(makeFormFile(*file));  // a new value for the same path
    pump();
    EXPECT_EQ(notifications, 2);
    EXPECT_EQ(form.restored.size(), 2);
}

TEST_F(FormParametersProviderTest, ClearRenewsTheIdentityAndForgetsTheFile)
{
    // clear gives the form a new uuid even when no file is held, but it notifies listeners only
    // when it actually drops a file. That is why the count goes 0, then 1 after setFile, then 2.
    const QString first = form.uuid();
    form.clear();
    pump();
    EXPECT_NE(form.uuid(), first);
    EXPECT_EQ(notifications, 0);  // no file held: no notification

    form.setFile(makeFormFile(path(QStringLiteral("orders.xlsx"))));
    pump();
    form.clear();
    pump();
    EXPECT_FALSE(form.file());
    EXPECT_EQ(notifications, 2);
}

// A form-state file that cannot be restored is an error line of the form, not a failure of setFile.
TEST_F(FormParametersProviderTest, AnUnreadableGuiFileBecomesAnErrorLine)
{
    // Covers three kinds of broken content, plus a folder standing where the .gui file should be.
    // Each specific reason text must appear in the error line, and the folder case has no specific
    // reason to check.
    const struct {
        const char *name;
        QByteArray content;
        bool isFolder;
        QString reason;
    } cases[] = {
        {"not JSON", "{\"sheet\": ", false, QStringLiteral("not valid JSON")},
        {"a list", "[1, 2]", false, QStringLiteral("not a JSON object")},
        {"rejected", "{\"fail\": true}", false, QStringLiteral("the stored values are not acceptable")},
        {"a folder", {}, true, QString()},
    };
    for (const auto &c : cases) {
        QTemporaryDir own;
        const QString gui = own.filePath(QStringLiteral("orders.gui"));
        if (c.isFolder)
            ASSERT_TRUE(QDir().mkpath(gui));
        else
            writeAll(gui, c.content);
        // All cases share the fixture's bus and errorLines, so the lines are cleared before each
        // case.
        errorLines.clear();
        TestForm reader;
        int told = 0;
        reader.addListener([&] { ++told; });
        // setFile must not throw here. The failure shows up only as one error line on the bus, and
        // listeners are still told once.
        EXPECT_NO_THROW(reader.setFile(makeFormFile(own.filePath(QStringLiteral("orders.xlsx"))))) << c.name;
        pump();
        EXPECT_TRUE(reader.file()) << c.name;  // the new file is kept
        EXPECT_EQ(told, 1) << c.name;
        ASSERT_EQ(errorLines.size(), 1) << c.name;
        EXPECT_TRUE(errorLines[0].startsWith(QStringLiteral("The form state could not be read from ") + gui))
            << errorLines[0].toStdString();
        EXPECT_TRUE(errorLines[0].contains(c.reason)) << errorLines[0].toStdString();
    }
}

TEST_F(FormParametersProviderTest, AGuiFileThatCannotBeWrittenThrowsAndKeepsTheOldOne)
{
    // A folder in the way of the file, and a file in the way of the folder.
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("orders.gui"))));
    // The .gui path is already a folder, so writing the form state fails with
    // FormStateFileException.
    form.setFile(makeFormFile(path(QStringLiteral("orders.xlsx"))));
    EXPECT_THROW(form.doWriteToGuiJson(), FormStateFileException);

    // Here blocked is a plain file, so the folder for blocked/orders.gui cannot be made. The
    // exception text must name the target path.
    writeAll(path(QStringLiteral("blocked")), "a file, not a folder");
    form.setFile(makeFormFile(path(QStringLiteral("blocked/orders.xlsx"))));
    try {
        form.doWriteToGuiJson();
        FAIL() << "the folder cannot be made";
    } catch (const FormStateFileException &e) {
        EXPECT_NE(std::string(e.what()).find("blocked/orders.gui"), std::string::npos) << e.what();
    }
}

}  // namespace
