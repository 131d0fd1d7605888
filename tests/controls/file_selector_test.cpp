/*
 * Tests the file-selection rules, the ZDSingleFileSelection logic and the ZDSingleFileSelector
 * widget against fakes that write every call to one shared log. The fake application reads and
 * writes preferences in memory and can hold a read or fail chosen writes. The fake dialog records
 * the request and returns, throws or destroys whatever its answer function decides. The tests
 * compare the whole log to pin down the order: read the last folder, show busy, open the dialog,
 * update the file, store folder then file, then call back. They also check cancel, thrown dialogs,
 * failed writes, repeat presses and destruction in the middle of a choice.
 */
#include "controls/inputs/zd_file_selector_rules.h"
#include "controls/inputs/zd_border_container.h"
#include "controls/base/zd_disabled.h"
#include "controls/buttons/zd_filled_button.h"
#include "controls/inputs/zd_single_file_selection.h"
#include "controls/inputs/zd_single_file_selector.h"
#include "controls/text/zd_text.h"
#include "controls/buttons/zd_tooltip.h"

#include "foundation/ordering/microtask_queue.h"
#include "foundation/widgets/zd_provider.h"

#include "foundation/logging/logger.h"

#include "../wait_limit.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPromise>
#include <QTemporaryDir>
#include <QPointer>
#include <QTest>
#include <QVBoxLayout>

#include <functional>
#include <stdexcept>

namespace {

// Each step of a choice queues the next one to this thread: runs the queue until the log holds the
// entry, or, without one, until a choice's few steps have all had their turn (a missing entry
// shows in the checks after it).
void settleLog(const QStringList &log, const QString &until)
{
    // Waiting on a named entry lets tests stop as soon as the last expected step has run instead
    // of always spinning the fixed number of rounds.
    if (!until.isEmpty()) {
        (void)QTest::qWaitFor([&] { return log.contains(until); }, kWaitLimitMs);
        return;
    }
    // Ten rounds of events plus the microtask queue give every queued step of one choice a turn
    // when no final entry is expected.
    for (int step = 0; step < 10; ++step) {
        QCoreApplication::processEvents();
        MicrotaskQueue::current().drain();
    }
}

// Preferences in memory; every call is written to the shared log.
class FakeApplication : public IApplication {
public:
    explicit FakeApplication(QStringList &log) : m_log(log) {}
    QMap<QString, QString> cookies;
    // When set, each read starts this promise and returns its future, so the choice stalls until
    // the test adds a result and finishes it.
    std::optional<QPromise<QString>> heldRead;  // set: getCookie waits for the test
    QStringList failingWrites;                  // keys whose setCookie fails as the store's would

    void doAuthenticate(const QString &, const QString &, const QString &, const QString &, const QString &) override {}
    QFuture<QString> getCookie(const QString &key) override
    {
        m_log << "getCookie " + key;
        if (heldRead) {
            heldRead->start();
            return heldRead->future();
        }
        return QtFuture::makeReadyFuture(cookies.value(key));
    }
    QFuture<void> setCookie(const QString &key, const QString &value) override
    {
        m_log << "setCookie " + key + "=" + value;
        if (failingWrites.contains(key)) {
            QPromise<void> failed;
            failed.start();
            // The message carries the key in quotes, which the failure tests match at the end of
            // the logged error.
            failed.setException(std::make_exception_ptr(std::runtime_error("cannot store '" + key.toStdString() + "'")));
            failed.finish();
            return failed.future();
        }
        cookies[key] = value;
        return QtFuture::makeReadyFuture();
    }

private:
    QStringList &m_log;
};

class FakeDialog : public ZDFileDialog {
public:
    explicit FakeDialog(QStringList &log) : m_log(log) {}
    std::function<std::optional<QString>()> answer;
    ZDFileDialogRequest last;

    std::optional<QString> openFile(QWidget *, const ZDFileDialogRequest &request) override
    {
        // The request is kept so tests can inspect the type label that was passed.
        last = request;
        m_log << "dialog " + request.startFolder;
        // The answer may return a path, return nothing for cancel, throw, or delete the selection
        // during the call.
        return answer();
    }

private:
    QStringList &m_log;
};

struct Fixture {
    // The log is declared first because the fakes below hold a reference to it and are constructed
    // after it.
    QStringList log;
    FakeApplication app{log};
    std::shared_ptr<FakeDialog> dialog = std::make_shared<FakeDialog>(log);
    // The first value, "sheet", becomes the prefix of the stored file key, which shows in the log
    // as "sheet.file".
    ZDSingleFileSelection *selection = new ZDSingleFileSelection(
        {"sheet", {"xlsx", "xlsm", "ods", "csv", "tsv"}, "Spreadsheet"}, dialog);

    Fixture()
    {
        QObject::connect(selection, &ZDSingleFileSelection::busyChanged,
                         [this](bool busy) { log << (busy ? "busy on" : "busy off"); });
        QObject::connect(selection, &ZDSingleFileSelection::fileChanged,
                         [this] { log << "file " + selection->fileName() + " " + selection->filePath(); });
        QObject::connect(selection, &ZDSingleFileSelection::selected, [this](const QString &p) { log << "callback " + p; });
    }
    // Deleting a null pointer does nothing, so a test that deleted the selection and set it to
    // null leaves nothing for the destructor.
    ~Fixture() { delete selection; }

    void settle(const QString &until = QString()) { settleLog(log, until); }
};

}  // namespace

TEST(ZDFileSelectorRules, StartFolderWalksUpToAnExistingFolder)
{
    QTemporaryDir tmp;
    // The expected folders are built from the canonical form of the temporary path so they compare
    // equal with the rule's results.
    const QString data = QDir(tmp.path()).canonicalPath() + "/data";
    ASSERT_TRUE(QDir().mkpath(data));
    QFile file(data + "/x.xlsx");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    EXPECT_EQ(ZDFileSelectorRules::startFolder(data), data);
    EXPECT_EQ(ZDFileSelectorRules::startFolder(data + "/"), data);
    // Missing folders are walked up until one exists, a trailing slash is dropped, a file yields
    // the folder holding it, ".." parts are resolved, a missing root ends at "/", and an empty
    // path gives the current directory.
    EXPECT_EQ(ZDFileSelectorRules::startFolder(data + "/gone/deeper"), data);
    EXPECT_EQ(ZDFileSelectorRules::startFolder(data + "/x.xlsx"), data);  // a file is no folder
    EXPECT_EQ(ZDFileSelectorRules::startFolder(data + "/gone/../../data"), data);
    EXPECT_EQ(ZDFileSelectorRules::startFolder("/zd-no-such-root/a/b"), "/");
    EXPECT_EQ(ZDFileSelectorRules::startFolder(""), QDir::currentPath());
}

TEST(ZDFileSelectorRules, TypeGroupAndFilter)
{
    const QStringList extensions{"xlsx", "xlsm", "ods", "csv", "tsv"};
    EXPECT_EQ(ZDFileSelectorRules::typeGroupLabel("Spreadsheet", extensions), "Spreadsheet (xlsx, xlsm, ods, csv, tsv)");
    // Each extension becomes a lowercase and an uppercase pattern. Digits have no case, so "123"
    // gives one pattern only.
    EXPECT_EQ(ZDFileSelectorRules::nameFilter("Spreadsheet", extensions),
              "Spreadsheet (xlsx, xlsm, ods, csv, tsv) (*.xlsx *.XLSX *.xlsm *.XLSM *.ods *.ODS *.csv *.CSV *.tsv *.TSV)");
    EXPECT_EQ(ZDFileSelectorRules::patterns({"7z"}), (QStringList{"*.7z", "*.7Z"}));
    EXPECT_EQ(ZDFileSelectorRules::patterns({"123"}), QStringList{"*.123"});
}

TEST(ZDSingleFileSelection, ChoosingAFileStoresFolderAndPathThenCallsBack)
{
    QTemporaryDir tmp;
    const QString data = QDir(tmp.path()).canonicalPath() + "/data";
    ASSERT_TRUE(QDir().mkpath(data));
    Fixture f;
    // The stored folder no longer exists, so the dialog must open at "data", the nearest folder
    // that still exists above it.
    f.app.cookies["last.folder"] = data + "/deleted/deeper";
    f.dialog->answer = [&] { return std::optional<QString>(data + "/x.xlsx"); };

    f.selection->select(f.app, nullptr);
    f.settle("callback " + data + "/x.xlsx");
    // The folder is read before busy is shown, busy ends before the file changes, and the folder
    // is stored before the file; the callback comes last.
    EXPECT_EQ(f.log, (QStringList{"getCookie last.folder", "busy on", "dialog " + data, "busy off",
                                  "file x.xlsx " + data + "/x.xlsx", "setCookie last.folder=" + data,
                                  "setCookie sheet.file=" + data + "/x.xlsx", "callback " + data + "/x.xlsx"}));
    EXPECT_EQ(f.dialog->last.typeLabel, "Spreadsheet");
    EXPECT_FALSE(f.selection->busy());

    // A second choice works again (the first one has ended).
    f.log.clear();
    f.selection->select(f.app, nullptr);
    f.settle("callback " + data + "/x.xlsx");
    // Entry 2 is the dialog line, after the read and busy on.
    EXPECT_EQ(f.log.first(), "getCookie last.folder");
    EXPECT_EQ(f.log.at(2), "dialog " + data);
}

TEST(ZDSingleFileSelection, CancelAndFailureStoreNothing)
{
    Fixture f;
    // Cancelling still shows and clears busy but stores nothing. Without a stored folder the
    // dialog opens in the current directory.
    f.dialog->answer = [] { return std::nullopt; };
    f.selection->select(f.app, nullptr);
    f.settle();
    EXPECT_EQ(f.log, (QStringList{"getCookie last.folder", "busy on", "dialog " + QDir::currentPath(), "busy off"}));
    EXPECT_TRUE(f.app.cookies.isEmpty());
    EXPECT_TRUE(f.selection->fileName().isEmpty());

    QStringList errors;
    const int listener = Logger::addListener([&](const LogRecord &record) {
        if (record.loggerName == "ZDSingleFileSelector")
            errors << record.message;
    });
    f.log.clear();
    // A throwing dialog takes the same path as cancel and logs exactly one error under this logger
    // name, ending with the thrown message in parentheses.
    f.dialog->answer = []() -> std::optional<QString> { throw std::runtime_error("no file dialog portal"); };
    f.selection->select(f.app, nullptr);
    f.settle();
    Logger::removeListener(listener);
    EXPECT_EQ(f.log, (QStringList{"getCookie last.folder", "busy on", "dialog " + QDir::currentPath(), "busy off"}));
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.first().endsWith("(no file dialog portal)")) << errors.first().toStdString();
    EXPECT_TRUE(f.app.cookies.isEmpty());
}

TEST(ZDSingleFileSelection, AFailedPreferenceWriteIsLoggedAndTheFileIsStillHandedOver)
{
    const struct {
        // For each case, the failing keys are written to the store but rejected, and the remaining
        // keys are the ones expected to be kept.
        QStringList failing;
        QStringList stored;
    } cases[] = {
        {{"last.folder"}, {"sheet.file"}},
        {{"sheet.file"}, {"last.folder"}},
        {{"last.folder", "sheet.file"}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.failing.join(",").toStdString());
        Fixture f;
        f.app.failingWrites = c.failing;
        f.dialog->answer = [] { return std::optional<QString>("/data/x.xlsx"); };
        QStringList errors;
        const int listener = Logger::addListener([&](const LogRecord &record) {
            if (record.loggerName == "ZDSingleFileSelector")
                errors << record.message;
        });
        f.selection->select(f.app, nullptr);
        f.settle("callback /data/x.xlsx");
        Logger::removeListener(listener);
        // Both writes are tried in their order, the frame shows the file and the caller gets it.
        EXPECT_EQ(f.log.mid(4), (QStringList{"file x.xlsx /data/x.xlsx", "setCookie last.folder=/data",
                                             "setCookie sheet.file=/data/x.xlsx", "callback /data/x.xlsx"}));
        // QMap returns keys sorted, and only writes that did not fail reach the map.
        EXPECT_EQ(f.app.cookies.keys(), c.stored);
        ASSERT_EQ(errors.size(), c.failing.size());
        for (qsizetype i = 0; i < errors.size(); ++i)
            EXPECT_TRUE(errors.at(i).endsWith("(cannot store '" + c.failing.at(i) + "')")) << errors.at(i).toStdString();
        EXPECT_FALSE(f.selection->busy());
        f.selection->select(f.app, nullptr);  // the next choice is possible
        // A new select logs its read at once, so a second read shows the previous choice has fully
        // ended.
        EXPECT_EQ(f.log.count("getCookie last.folder"), 2);
    }
}

TEST(ZDSingleFileSelection, PressesWhileRunningDoNothing)
{
    Fixture f;
    // The held read keeps the first choice stuck before busy is even shown.
    f.app.heldRead.emplace();
    f.dialog->answer = [] { return std::nullopt; };
    f.selection->select(f.app, nullptr);
    f.selection->select(f.app, nullptr);
    f.settle();
    // The second select added nothing, so a choice that is waiting on its read already blocks
    // another one.
    EXPECT_EQ(f.log, QStringList{"getCookie last.folder"});
    // Finishing the held read with an empty string lets the choice continue to the dialog, which
    // cancels.
    f.app.heldRead->addResult(QString());
    f.app.heldRead->finish();
    f.settle("busy off");
    f.selection->select(f.app, nullptr);  // usable again
    EXPECT_EQ(f.log.count("getCookie last.folder"), 2);
}

TEST(ZDSingleFileSelection, DestroyedDuringTheDialog)
{
    Fixture f;
    f.dialog->answer = [&] {
        delete f.selection;  // the dialog's nested loop destroyed the selector
        f.selection = nullptr;
        return std::optional<QString>("/tmp/x.xlsx");
    };
    ZDSingleFileSelection *selection = f.selection;
    selection->select(f.app, nullptr);
    f.settle();
    // The log stops after the dialog: no busy off, no file change, no writes and no callback once
    // the selection is gone.
    EXPECT_EQ(f.log, (QStringList{"getCookie last.folder", "busy on", "dialog " + QDir::currentPath()}));
    EXPECT_TRUE(f.app.cookies.isEmpty());
}

namespace {

// The selector as the form places it: under a provided application object, in a shown window.
struct SelectorWindow {
    QStringList log;
    FakeApplication app{log};
    std::shared_ptr<FakeDialog> dialog = std::make_shared<FakeDialog>(log);
    QStringList picked;
    QWidget window;
    QPointer<ZDSingleFileSelector> selector;

    SelectorWindow()
    {
        ZDSingleFileSelectorOptions options;
        options.label = fixedText("Spreadsheet");
        options.hint = fixedText("Select a spreadsheet");
        options.cookieKey = "last.folder";
        options.extensions = {"xlsx", "xlsm", "ods", "csv", "tsv"};
        options.typeLabel = fixedText("Spreadsheet");
        options.onSelected = [this](const QString &path) { log << "callback " + path; };
        options.dialog = dialog;
        selector = new ZDSingleFileSelector(options);
        // The provider hands the widget the fixture's application. The no-op deleter keeps the
        // shared_ptr from deleting the member-owned app.
        auto *provider = new ZDProvider<IApplication>(
            [this](QWidget *) { return std::shared_ptr<IApplication>(&app, [](IApplication *) {}); }, false, selector);
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(provider);
        window.resize(600, 120);
        window.show();
        // Draining once after showing runs any setup queued while the widget was built, before a
        // test presses anything.
        MicrotaskQueue::current().drain();
    }

    void press() { QTest::mouseClick(selector->button(), Qt::LeftButton); }
    void settle(const QString &until = QString()) { settleLog(log, until); }
};

}  // namespace

TEST(ZDSingleFileSelector, ShowsTheChoiceAndStoresItBeforeTheCallback)
{
    QTemporaryDir tmp;
    const QString data = QDir(tmp.path()).canonicalPath();
    SelectorWindow w;
    EXPECT_EQ(w.selector->frameCaption(), "Spreadsheet");
    EXPECT_EQ(w.selector->frameText(), "Select a spreadsheet");
    EXPECT_EQ(w.selector->button()->tooltipText(), "Spreadsheet");
    w.dialog->answer = [&] {
        w.log << QString("busy while open: ") + (w.selector->isBusy() ? "yes" : "no");
        return std::optional<QString>(data + "/x.xlsx");
    };
    w.press();
    w.settle("callback " + data + "/x.xlsx");
    // The widget connects no busy signals, so the log has no busy lines, but isBusy() is true
    // while the dialog is open. The file key is the cookie key with ".file" appended.
    EXPECT_EQ(w.log, (QStringList{"getCookie last.folder", "dialog " + QDir::currentPath(), "busy while open: yes",
                                  "setCookie last.folder=" + data, "setCookie last.folder.file=" + data + "/x.xlsx",
                                  "callback " + data + "/x.xlsx"}));
    EXPECT_EQ(w.dialog->last.typeLabel, "Spreadsheet");
    // After a choice the caption switches to the hint, the text shows the file name and the
    // tooltip shows the full path.
    EXPECT_EQ(w.selector->frameCaption(), "Select a spreadsheet");
    EXPECT_EQ(w.selector->frameText(), "x.xlsx");
    EXPECT_EQ(ZDTooltip::of(w.selector->findChild<ZDText *>())->message(), data + "/x.xlsx");
    EXPECT_FALSE(w.selector->isBusy());
}

TEST(ZDSingleFileSelector, CancelChangesNothingAndDisabledDoesNotOpen)
{
    SelectorWindow w;
    w.dialog->answer = [] { return std::nullopt; };
    w.press();
    w.settle();
    EXPECT_EQ(w.log, (QStringList{"getCookie last.folder", "dialog " + QDir::currentPath()}));
    EXPECT_TRUE(w.app.cookies.isEmpty());
    EXPECT_EQ(w.selector->frameText(), "Select a spreadsheet");
    // A cancelled choice leaves the frame undimmed and its texts unchanged.
    EXPECT_FALSE(ZDDisabled::isDimmed(w.selector->frame()));

    w.log.clear();
    w.selector->setDisabled(true);
    w.press();
    w.settle();
    // A disabled selector does not even read the stored folder, and the whole selector is dimmed.
    EXPECT_TRUE(w.log.isEmpty());
    EXPECT_TRUE(ZDDisabled::isDimmed(w.selector));
}

TEST(ZDSingleFileSelector, DestroyedWhileTheDialogIsOpen)
{
    SelectorWindow w;
    w.dialog->answer = [&] {
        // Deleting through the QPointer's raw pointer nulls the QPointer, which the checks below
        // rely on.
        delete w.selector.data();  // the window went away in the dialog's nested loop
        return std::optional<QString>("/tmp/x.xlsx");
    };
    w.press();
    w.settle();
    EXPECT_TRUE(w.selector.isNull());
    EXPECT_TRUE(w.app.cookies.isEmpty());
    EXPECT_FALSE(w.log.contains("callback /tmp/x.xlsx"));
}

TEST(ZDSingleFileSelector, ShowsTheFileItsOwnerHoldsButNotDuringAChoice)
{
    QTemporaryDir tmp;
    const QString data = QDir(tmp.path()).canonicalPath();
    SelectorWindow w;
    // showFile only changes what is displayed; it stores nothing and calls back nobody.
    w.selector->showFile(data + "/held.xlsx");
    EXPECT_EQ(w.selector->frameCaption(), "Select a spreadsheet");
    EXPECT_EQ(w.selector->frameText(), "held.xlsx");
    EXPECT_EQ(w.selector->filePath(), data + "/held.xlsx");
    EXPECT_TRUE(w.log.isEmpty());  // nothing stored, nobody called

    // While the dialog is open the owner's file does not replace the choice being made.
    w.dialog->answer = [&] {
        // Both calls made while the dialog is open are ignored, so the chosen file is still shown
        // afterwards.
        w.selector->showFile(data + "/held.xlsx");
        w.selector->showFile(std::nullopt);
        return std::optional<QString>(data + "/chosen.xlsx");
    };
    w.press();
    w.settle("callback " + data + "/chosen.xlsx");
    EXPECT_EQ(w.selector->frameText(), "chosen.xlsx");

    // The owner could not take the choice: it shows the file it kept, or none.
    w.selector->showFile(data + "/held.xlsx");
    EXPECT_EQ(w.selector->frameText(), "held.xlsx");
    // Showing no file returns the frame to its empty state: the label as caption, the hint as text
    // and an empty path.
    w.selector->showFile(std::nullopt);
    EXPECT_EQ(w.selector->frameCaption(), "Spreadsheet");
    EXPECT_EQ(w.selector->frameText(), "Select a spreadsheet");
    EXPECT_EQ(w.selector->filePath(), "");
}
