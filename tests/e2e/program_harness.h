#pragma once

// The order-limits program as main starts it, under the offscreen platform, against the stand-in
// with its demo data: the shell's and the login's timers driven by the test, no pause between a
// run's items, a fixed clock for the backup's name, and the file-open dialog answered by the test.

#include "../app/private_session_bus.h"
#include "../controls/test_support.h"
#include "../foundation/fake_timers.h"

#include "korvel_sim.h"

#include "app/main/norvo_order_limits_program.h"
#include "app/form/my_form_parameters_provider.h"
#include "app/widgets/login_page.h"
#include "app/widgets/my_form.h"
#include "app/widgets/options_panel.h"
#include "app/widgets/spreadsheet_file_selector.h"
#include "app/widgets/spreadsheet_table_selector.h"
#include "backend/bus/local_event_bus.h"
#include "backend/config/configuration.h"
#include "backend/users/zd_user_model.h"
#include "backend/widgets/zd_login_dialog.h"
#include "backend/widgets/zd_password_input.h"
#include "controls/buttons/zd_filled_button.h"
#include "controls/buttons/zd_icon_button.h"
#include "controls/dialog/zd_dialog.h"
#include "controls/dropdown/dropdown_selection.h"
#include "controls/dropdown/popup_menu_route.h"
#include "controls/dropdown/select_dialog.h"
#include "controls/inputs/zd_check_box.h"
#include "controls/inputs/zd_single_file_selector.h"
#include "controls/inputs/zd_text_input.h"
#include "controls/text/intl_locale.h"
#include "controls/theme/zd_theme_model.h"
#include "foundation/ordering/microtask_queue.h"
#include "foundation/platform/service_locator.h"
#include "foundation/widgets/read_context.h"
#include "runner/run/worker_runner_model.h"
#include "runner/shell/busy_provider.h"
#include "runner/widgets/frame/simple_runner_app.h"
#include "runner/widgets/frame/simple_runner_window.h"
#include "runner/widgets/frame/zd_navigator.h"
#include "runner/widgets/notices/zd_snack_bar_host.h"
#include "runner/widgets/run/worker_runner_view.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListView>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>

// The file-open dialog as the user answers it: the next answer, none for Cancel.
class AnsweringDialog : public ZDFileDialog {
public:
    std::optional<QString> answer;
    int opened = 0;

    std::optional<QString> openFile(QWidget *, const ZDFileDialogRequest &) override
    {
        ++opened;
        return answer;
    }
};

class ProgramHarness {
public:
    static inline const QString kService = QStringLiteral("zd-test-order-limits");

    void setUp()
    {
        ASSERT_TRUE(dir.isValid());
        ServiceLocator::instance().reset();
        IntlLocale::resetForTest([] { return QStringLiteral("en_US"); });
        sim.loadDemo();
        sim.setJournalFile(journalPath().toStdString());
        sim.start();
    }

    void tearDown()
    {
        program.reset();
        settle();
        QThreadPool::globalInstance()->waitForDone(10000);
        ServiceLocator::instance().reset();
        WorkerRunnerModel(ZDBuildVersion{}).clear();  // the run log is the process's
        settle();
        IntlLocale::resetForTest();
        sim.stop();
    }

    NorvoOrderLimitsProgramEnvironment environment()
    {
        NorvoOrderLimitsProgramEnvironment e;
        e.shell.startTimer = timers.starter();
        e.shell.installCrashHook = false;
        e.shell.initLogging = false;
        e.shell.buildVersion = ZDBuildVersion::make(QStringLiteral("norvo_order_limits"), QStringLiteral("2024-01-02"),
                                                    QStringLiteral("03:04:05"), QStringLiteral("9"),
                                                    QStringLiteral("1.2.3"));
        e.login.startTimer = timers.starter();
        e.worker.pause = std::chrono::milliseconds(0);
        e.worker.clock = [] { return QDateTime(QDate(2024, 3, 7), QTime(14, 5, 1)); };
        e.fileDialog = dialog;
        e.credentials = std::make_shared<CredentialStore>(kService);
        e.apiLevelWait = std::chrono::milliseconds(2000);
        return e;
    }

    // Starts the program against the stand-in and waits out the start page: the login page shows.
    void start()
    {
        program = std::make_unique<NorvoOrderLimitsProgram>(environment());
        ASSERT_EQ(program->start({QStringLiteral("--rest=") + restUrl()}), std::nullopt);
        settle();
        advance(1000);
        ASSERT_EQ(route(), "/sample");
        ASSERT_NE(loginDialog(), nullptr);
        ASSERT_NE(loginDialog()->basicFace(), nullptr);
    }

    // Queued events, microtasks and frames.
    static void settle()
    {
        for (int i = 0; i < 4; ++i) {
            QCoreApplication::processEvents();
            MicrotaskQueue::current().drain();
        }
    }
    static bool waitFor(const std::function<bool()> &condition)
    {
        return QTest::qWaitFor(
            [&] {
                MicrotaskQueue::current().drain();
                return condition();
            },
            20000);
    }
    void advance(long long ms)
    {
        timers.advanceTo(timers.now() + ms);
        settle();
    }

    QString restUrl() const { return QString::fromStdString(sim.baseUrl()); }
    QString journalPath() const { return dir.filePath(QStringLiteral("journal.jsonl")); }

    SimpleRunnerWindow *window() const { return program->window(); }
    SimpleRunnerApp *app() const { return window()->findChild<SimpleRunnerApp *>(); }
    ZDNavigator *navigator() const { return app()->navigator(); }
    QString route() const { return navigator()->currentRoute(); }
    ZDSnackBarHost *snackBars() const { return app()->snackBars(); }
    LoginPage *loginPage() const { return qobject_cast<LoginPage *>(navigator()->currentPage()); }
    ZDLoginDialog *loginDialog() const { return loginPage() ? loginPage()->loginDialog() : nullptr; }
    template <class T>
    std::shared_ptr<T> provided() const
    {
        return ReadContext::read<T>(navigator());
    }
    static std::shared_ptr<ZDUserModel> user() { return ServiceLocator::instance().get<ZDUserModel>(); }

    // The user types into the basic face and presses Enter in the password field; the request
    // leaves when the dialog's delay has passed.
    void submitLogin(const QString &userName, const QString &password)
    {
        ZDLoginDialog *login = loginDialog();
        ASSERT_TRUE(login);
        type(login->userNameInput(), userName);
        type(login->passwordInput(), password);
        QTest::keyClick(login->passwordInput()->lineEdit(), Qt::Key_Return);
        settle();
        ASSERT_TRUE(login->basicFace()->isBusy());
        advance(1000);
    }
    // Logs in as the demo user: the runner page shows.
    void logIn()
    {
        submitLogin(QStringLiteral("demo"), QStringLiteral("norvo-demo"));
        ASSERT_TRUE(waitFor([this] { return route() == "/runner"; }));
        settle();
    }
    static void type(ZDTextInput *input, const QString &text)
    {
        input->lineEdit()->setFocus();
        input->lineEdit()->selectAll();
        QTest::keyClick(input->lineEdit(), Qt::Key_Backspace);
        QTest::keyClicks(input->lineEdit(), text);
        settle();
    }

    // The runner page's parts.
    MyForm *form() const { return window()->findChild<MyForm *>(); }
    WorkerRunnerView *runnerView() const { return window()->findChild<WorkerRunnerView *>(); }
    bool busy() const { return provided<BusyProvider>()->isBusy(); }

    // The user chooses the file in the file-open dialog; the form reads it.
    void choose(const QString &path)
    {
        dialog->answer = path;
        const int opened = dialog->opened;
        QTest::mouseClick(form()->fileSelector()->selector()->button(), Qt::LeftButton);
        ASSERT_TRUE(waitFor([&] { return dialog->opened > opened; }));
        const auto state = provided<MyFormParametersProvider>();
        ASSERT_TRUE(waitFor([&] { return state->file() && *state->file() == path && !state->isReading(); }));
        settle();
        ASSERT_TRUE(form()->tableSelector()->isVisible());
    }
    // The user opens the sheet dropdown and picks the sheet.
    void pick(const QString &sheet)
    {
        DropdownSelection<QString> *field = form()->tableSelector()->dropdown();
        ASSERT_TRUE(field);
        clickAt(window(), field->mapTo(window(), QPoint(20, field->height() / 2)));
        ASSERT_TRUE(field->route()) << "the menu did not open";
        field->route()->finishAnimation();
        const int row = field->items().indexOf(sheet);
        ASSERT_GE(row, 0) << sheet.toStdString() << " not in " << field->items().join(", ").toStdString();
        QListView *list = field->list()->listView();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(row, 0)).center());
        settle();
        ASSERT_TRUE(waitFor([&] { return field->selectedItem() == sheet; }));
        settle();
    }
    void setDryRun(bool dryRun)
    {
        ZDCheckBox *box = form()->optionsPanel()->checkBox();
        if (box->value() != dryRun)
            QTest::mouseClick(box->button(), Qt::LeftButton);
        settle();
        ASSERT_EQ(box->value(), dryRun);
    }
    // Start, and the run to its end (the last line through the port, busy off).
    void run()
    {
        ASSERT_TRUE(waitFor([this] {
            ZDFilledButton *start = runnerView()->startButton();
            return start && start->isPressable();
        })) << "Start is not enabled";
        // A short run can turn the flag on and off again between two looks at it, so its
        // changes are counted: each one notifies once.
        const std::shared_ptr<BusyProvider> busyFlag = provided<BusyProvider>();
        int changes = 0;
        const int listener = busyFlag->addListener([&changes] { ++changes; });
        runnerView()->startButton()->click();
        settle();
        const bool ended = waitFor([&] { return changes >= 2 && !busy() && runnerView()->startButton(); });
        busyFlag->removeListener(listener);
        ASSERT_TRUE(ended) << "the run did not start and end (" << changes << " changes of the busy flag)";
        settle();
    }

    QTemporaryDir dir;
    KorvelSim sim;
    FakeTimers timers;
    std::shared_ptr<AnsweringDialog> dialog = std::make_shared<AnsweringDialog>();
    std::unique_ptr<NorvoOrderLimitsProgram> program;
};

class ProgramTest : public testing::Test, public ProgramHarness {
protected:
    void SetUp() override { setUp(); }
    void TearDown() override { tearDown(); }
};
