// The order-limits form in a window: the real form state reading the committed spreadsheets, the
// file chosen through a fake file dialog, sheets picked from the dropdown's menu, the form's lines
// reaching the run log through the real run controller.
#include "my_form_window.h"

#include "app/widgets/options_panel.h"
#include "controls/base/zd_disabled.h"
#include "controls/buttons/zd_icon_button.h"
#include "controls/inputs/zd_border_container.h"
#include "controls/inputs/zd_check_box.h"
#include "controls/text/zd_label.h"
#include "foundation/text/file_extension.h"

#include <QPointer>

namespace {

// Relies on the base fixture for the temporary folder, the bus registration, and the clearing of
// the process-wide run log after each test.
class MyFormTest : public MyFormTestBase {};

// Before any file is chosen, only the file selector is visible. Choosing orders.xlsx reveals the
// sheet dropdown and the options panel, and it moves the prompt from the frame's text into its
// caption.
TEST_F(MyFormTest, StartsWithTheFileSelectorAndShowsSheetsAndOptionsOnceAFileIsChosen)
{
    FormWindow w(makeForm(), bus);
    ASSERT_NE(w.myForm->fileSelector(), nullptr);
    EXPECT_TRUE(w.myForm->fileSelector()->isVisibleTo(&w.window));
    EXPECT_FALSE(w.myForm->tableSelector()->isVisibleTo(&w.window));
    EXPECT_FALSE(w.myForm->optionsPanel()->isVisibleTo(&w.window));
    EXPECT_EQ(w.fileSelector()->frameCaption(), "Spreadsheet");
    EXPECT_EQ(w.fileSelector()->frameText(), "Select a spreadsheet");
    EXPECT_FALSE(w.fileSelector()->isDisabled());

    const QString orders = copyFixture("orders.xlsx", "data/orders.xlsx");
    w.choose(orders);
    EXPECT_EQ(w.dialog->last.typeLabel, "Spreadsheet");
    EXPECT_EQ(w.dialog->last.extensions, QStringList({"xlsx", "xlsm", "ods", "csv", "tsv"}));
    // "last.folder" is the chosen file's parent: dir/data/orders.xlsx yields dir/data.
    EXPECT_EQ(w.application->cookies.value("last.folder"), dir.filePath("data"));
    EXPECT_EQ(w.application->cookies.value("last.folder.file"), orders);
    EXPECT_EQ(w.fileSelector()->frameCaption(), "Select a spreadsheet");
    EXPECT_EQ(w.fileSelector()->frameText(), "orders.xlsx");

    EXPECT_TRUE(w.myForm->tableSelector()->isVisibleTo(&w.window));
    EXPECT_TRUE(w.myForm->optionsPanel()->isVisibleTo(&w.window));
    ASSERT_NE(w.dropdown(), nullptr);
    EXPECT_EQ(w.dropdown()->items(), QStringList({"Bestellimieten", "Zonder aantal", "Dubbele kop", "Q1.2024"}));
    // No sheet is selected after a file is chosen, so the form stays invalid and nothing has been
    // logged yet.
    EXPECT_EQ(w.dropdown()->selectedItem(), std::nullopt);
    EXPECT_EQ(w.dropdown()->shownText(), "");
    EXPECT_TRUE(w.myForm->optionsPanel()->checkBox()->value());  // dry run on at first
    EXPECT_EQ(w.myForm->optionsPanel()->frame()->label(), "Options");
    EXPECT_EQ(w.myForm->optionsPanel()->label()->content().text, "Dry-run (do not modify the database)");
    EXPECT_FALSE(w.validity->isValid());
    EXPECT_EQ(logEntries(), QStringList());

    // The form leaves the next file's folder to the dialog: it opens where the last one was.
    w.choose(std::nullopt);
    EXPECT_EQ(w.dialog->last.startFolder, dir.filePath("data"));
}

// Each pick must leave the log holding just that sheet's line. A sheet with missing or duplicate
// headers logs an E line and makes the form invalid, but the pick itself is kept by both the form
// state and the dropdown.
TEST_F(MyFormTest, EachSheetPickedReportsItsRecordsOrItsErrorInTheLog)
{
    FormWindow w(makeForm(), bus);
    w.choose(copyFixture("orders.xlsx"));
    struct Case {
        QString sheet;
        QStringList log;
        bool valid;
    };
    const QList<Case> cases = {
        {"Bestellimieten", {"I Read 27 patch data items from spreadsheet."}, true},
        {"Zonder aantal", {"E MissingHeadersException({PatchDataHeaders.orderAmount})"}, false},
        {"Dubbele kop", {"E DuplicateHeadersException({omschrijving})"}, false},
        {"Q1.2024", {"I Read 2 patch data items from spreadsheet."}, true},
    };
    for (const Case &c : cases) {
        w.pick(c.sheet);
        EXPECT_EQ(logEntries(), c.log) << c.sheet.toStdString();
        EXPECT_EQ(w.validity->isValid(), c.valid) << c.sheet.toStdString();
        EXPECT_EQ(w.form->sheet(), c.sheet);
        EXPECT_EQ(w.dropdown()->shownText(), c.sheet);
    }

    // The sheet already chosen, reported again: the same records, their number again in the log.
    const QList<PatchData> records = w.form->patchData();
    // The line fired here must not remain once the sheet is picked again; the log afterwards holds
    // only the repeated count.
    bus->fire(FormInfoEvent{"something else"});
    settleEvents();
    w.pick("Q1.2024");
    EXPECT_EQ(w.form->patchData(), records);
    EXPECT_EQ(logEntries(), QStringList({"I Read 2 patch data items from spreadsheet."}));
}

// In a Dutch window, the frame prompt, the options caption and the count are all Dutch.
// restore.tsv is counted as restore data items, so the count names the kind of data that was read.
TEST_F(MyFormTest, TheCountFollowsTheWindowsLanguage)
{
    FormWindow w(makeForm(), bus, "nl_NL");
    EXPECT_EQ(w.fileSelector()->frameText(), "Selecteer een spreadsheet");
    w.choose(copyFixture("restore.tsv"));
    EXPECT_EQ(w.myForm->optionsPanel()->frame()->label(), "Opties");
    w.pick("Sheet1");
    EXPECT_EQ(logEntries(), QStringList({"I 8 restore data items gelezen uit de spreadsheet."}));
}

TEST_F(MyFormTest, SheetAndDryRunAreSavedAndRestoredWhenTheSpreadsheetIsOpenedAgain)
{
    // The copy sits under "u1", the login name LoginForm reports, so the saved path below shows
    // that folder as "<username>".
    const QString orders = copyFixture("orders.xlsx", "u1/data/orders.xlsx");
    {
        FormWindow w(makeForm(), bus);
        w.choose(orders);
        w.pick("Q1.2024");
        QTest::mouseClick(w.myForm->optionsPanel()->checkBox()->button(), Qt::LeftButton);
        settleEvents();
        EXPECT_FALSE(w.form->dryRun());
        EXPECT_FALSE(w.myForm->optionsPanel()->checkBox()->value());
        // The inner block then ends, destroying the window before the .gui file beside the
        // spreadsheet is read.
        w.form->doWriteToGuiJson();  // what Start does
    }
    QFile gui(dir.filePath("u1/data/orders.gui"));
    ASSERT_TRUE(gui.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(gui.readAll()),
              "{\n  \"file\": \"" + FileExtension::resolvedPath(dir.path()) + "/<username>/data/orders.xlsx\",\n"
              "  \"sheet\": \"Q1.2024\",\n  \"dry-run\": false\n}");

    // The next day: a new form state, the same spreadsheet chosen.
    WorkerRunnerModel(ZDBuildVersion{}).clear();
    FormWindow w(makeForm(), bus);
    EXPECT_TRUE(w.myForm->optionsPanel()->checkBox()->value());
    w.choose(orders);
    EXPECT_EQ(w.dropdown()->shownText(), "Q1.2024");
    EXPECT_FALSE(w.myForm->optionsPanel()->checkBox()->value());
    EXPECT_TRUE(w.validity->isValid());
    EXPECT_EQ(logEntries(), QStringList({"I Read 2 patch data items from spreadsheet."}));

    // Another spreadsheet: a fresh dropdown with its sheets and none chosen; the flag stays off.
    QPointer<DropdownSelection<QString>> first = w.dropdown();
    w.choose(copyFixture("patch_small.tsv", "u1/data/patch_small.tsv"));
    EXPECT_NE(w.dropdown(), first.data());
    EXPECT_TRUE(QTest::qWaitFor([&] { return first.isNull(); }, kWaitLimitMs));
    EXPECT_EQ(w.dropdown()->items(), QStringList({"Sheet1"}));
    EXPECT_EQ(w.dropdown()->shownText(), "");
    EXPECT_FALSE(w.myForm->optionsPanel()->checkBox()->value());
    EXPECT_FALSE(w.validity->isValid());

    // The same path again keeps its dropdown, which forgets the sheet as the form state does.
    w.pick("Sheet1");
    DropdownSelection<QString> *second = w.dropdown();
    // The same path as the copy made above, so the selector counts it as the same file.
    w.choose(dir.filePath("u1/data/patch_small.tsv"));
    EXPECT_EQ(w.dropdown(), second);
    EXPECT_EQ(w.form->sheet(), std::nullopt);
    EXPECT_EQ(w.dropdown()->shownText(), "");
}

// Cancel still opens the dialog, so `opened` reaches 2. The file, sheet, cookies, dropdown object,
// shown texts and logged count all stay as they were after the pick.
TEST_F(MyFormTest, ACancelledDialogChangesNothing)
{
    FormWindow w(makeForm(), bus);
    const QString orders = copyFixture("orders.xlsx");
    w.choose(orders);
    w.pick("Q1.2024");
    DropdownSelection<QString> *dropdown = w.dropdown();
    const QMap<QString, QString> cookies = w.application->cookies;

    w.choose(std::nullopt);
    EXPECT_EQ(w.dialog->opened, 2);
    EXPECT_EQ(*w.form->file(), orders);
    EXPECT_EQ(w.form->sheet(), "Q1.2024");
    EXPECT_EQ(w.application->cookies, cookies);
    EXPECT_EQ(w.dropdown(), dropdown);
    EXPECT_EQ(w.dropdown()->shownText(), "Q1.2024");
    EXPECT_EQ(w.fileSelector()->frameText(), "orders.xlsx");
    EXPECT_EQ(logEntries(), QStringList({"I Read 2 patch data items from spreadsheet."}));
}

TEST_F(MyFormTest, WhileBusyNoControlReactsAndNoneIsRebuilt)
{
    FormWindow w(makeForm(), bus);
    w.choose(copyFixture("orders.xlsx"));
    w.pick("Q1.2024");
    SpreadsheetFileSelector *fileSelector = w.myForm->fileSelector();
    DropdownSelection<QString> *dropdown = w.dropdown();
    ZDCheckBox *checkBox = w.myForm->optionsPanel()->checkBox();

    // While busy, each control is dimmed. A click on the file button opens no dialog (`opened`
    // stays 1), the dropdown does not open, and the check box keeps dry run on.
    w.busy->setBusy(true);
    settleEvents();
    EXPECT_TRUE(ZDDisabled::isDimmed(w.fileSelector()));
    EXPECT_TRUE(ZDDisabled::isDimmed(dropdown));
    EXPECT_TRUE(ZDDisabled::isDimmed(w.myForm->optionsPanel()->frame()));
    w.dialog->answer = copyFixture("patch_small.tsv");
    QTest::mouseClick(w.fileSelector()->button(), Qt::LeftButton);
    EXPECT_FALSE(w.openDropdown());
    QTest::mouseClick(checkBox->button(), Qt::LeftButton);
    w.settle();
    EXPECT_EQ(w.dialog->opened, 1);
    EXPECT_FALSE(dropdown->isOpen());
    EXPECT_TRUE(w.form->dryRun());
    EXPECT_TRUE(checkBox->value());

    // Idle again: the same controls, and each reacts.
    w.busy->setBusy(false);
    settleEvents();
    // The same objects as before: leaving the busy state re-enables the controls without
    // rebuilding any of them.
    EXPECT_EQ(w.myForm->fileSelector(), fileSelector);
    EXPECT_EQ(w.dropdown(), dropdown);
    EXPECT_EQ(w.myForm->optionsPanel()->checkBox(), checkBox);
    EXPECT_FALSE(ZDDisabled::isDimmed(dropdown));
    QTest::mouseClick(checkBox->button(), Qt::LeftButton);
    settleEvents();
    EXPECT_FALSE(w.form->dryRun());
    EXPECT_FALSE(checkBox->value());
    EXPECT_TRUE(w.openDropdown());
    // Closes the menu opened just above before the file button is pressed; the dialog count then
    // reaches 2.
    QTest::keyClick(dropdown->list()->listView(), Qt::Key_Escape);
    w.choose(std::nullopt);
    EXPECT_EQ(w.dialog->opened, 2);
}

// Picking the first sheet starts a read. After one drain of the microtask queue the read is still
// running, and all three controls are disabled. Once it settles they are enabled again and the
// sheet is "Bestellimieten".
TEST_F(MyFormTest, InertWhileTheFormReadsASpreadsheet)
{
    FormWindow w(makeForm(), bus);
    w.choose(copyFixture("orders.xlsx"));
    ASSERT_TRUE(w.openDropdown());
    QListView *list = w.dropdown()->list()->listView();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(0, 0)).center());
    ASSERT_TRUE(w.form->isReading());
    MicrotaskQueue::current().drain();  // the frame; the reading has not come back yet
    EXPECT_TRUE(w.dropdown()->isDisabled());
    EXPECT_TRUE(w.fileSelector()->isDisabled());
    EXPECT_TRUE(w.myForm->optionsPanel()->checkBox()->isDisabled());
    w.settle();
    EXPECT_FALSE(w.dropdown()->isDisabled());
    EXPECT_FALSE(w.fileSelector()->isDisabled());
    EXPECT_FALSE(w.myForm->optionsPanel()->checkBox()->isDisabled());
    EXPECT_EQ(w.form->sheet(), "Bestellimieten");
}

TEST_F(MyFormTest, TheFileFrameNamesTheFileTheFormWorksOn)
{
    // One form state is shared by two windows in turn, which shows that the second window takes
    // what the first left in it.
    const std::shared_ptr<MyFormParametersProvider> form = makeForm();
    const QString orders = copyFixture("orders.xlsx");
    {
        FormWindow w(form, bus);
        w.choose(orders);
        w.pick("Q1.2024");

        // A file that cannot be read is not taken: the frame names the file a run would use.
        QFile broken(dir.filePath("broken.xlsx"));
        ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
        // Content that is not a zip cannot be read as an xlsx, so the form state keeps
        // orders.xlsx.
        broken.write("not a zip");
        broken.close();
        w.choose(broken.fileName());
        EXPECT_EQ(*w.form->file(), orders);
        EXPECT_EQ(w.fileSelector()->frameText(), "orders.xlsx");
        EXPECT_EQ(w.fileSelector()->filePath(), orders);
        EXPECT_EQ(w.dropdown()->shownText(), "Q1.2024");
    }

    // A form placed again over the same form state shows what it holds at once.
    FormWindow again(form, bus);
    EXPECT_EQ(again.fileSelector()->frameText(), "orders.xlsx");
    EXPECT_EQ(again.dropdown()->items(), QStringList({"Bestellimieten", "Zonder aantal", "Dubbele kop", "Q1.2024"}));
    EXPECT_EQ(again.dropdown()->shownText(), "Q1.2024");
    // Still true, because dry run was never changed through this form state.
    EXPECT_TRUE(again.myForm->optionsPanel()->checkBox()->value());
}

}  // namespace
