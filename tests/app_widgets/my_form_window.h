#pragma once

#include "../controls/test_support.h"
#include "../runner/runner_fixture.h"

#include "../wait_limit.h"
#include "app/form/my_form_parameters_provider.h"
#include "app/widgets/my_form.h"
#include "app/widgets/my_form_context_lookup.h"
#include "app/widgets/norvo_order_limits_korvel_localizations.h"
#include "app/widgets/spreadsheet_file_selector.h"
#include "app/widgets/spreadsheet_table_selector.h"
#include "controls/base/localizations.h"
#include "controls/buttons/zd_filled_button.h"
#include "controls/dropdown/popup_menu_route.h"
#include "controls/dropdown/select_dialog.h"
#include "controls/inputs/zd_single_file_selector.h"
#include "controls/text/widget_kit_text.h"
#include "foundation/application/i_application.h"
#include "foundation/platform/service_locator.h"
#include "foundation/widgets/zd_provider.h"
#include "runner/shell/busy_provider.h"
#include "runner/shell/my_form_is_valid_provider.h"

#include <QDir>
#include <QFile>
#include <QListView>
#include <QPromise>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <functional>
#include <optional>

// Preferences in memory.
class MemoryApplication : public IApplication {
public:
    QMap<QString, QString> cookies;

    void doAuthenticate(const QString &, const QString &, const QString &, const QString &, const QString &) override {}
    QFuture<QString> getCookie(const QString &key) override { return QtFuture::makeReadyFuture(cookies.value(key)); }
    QFuture<void> setCookie(const QString &key, const QString &value) override
    {
        cookies[key] = value;
        return QtFuture::makeReadyFuture();
    }
};

// The file-open dialog as the user answers it: the next answer, none for Cancel.
class AnsweringDialog : public ZDFileDialog {
public:
    std::optional<QString> answer;
    int opened = 0;
    ZDFileDialogRequest last;

    std::optional<QString> openFile(QWidget *, const ZDFileDialogRequest &request) override
    {
        ++opened;
        last = request;
        return answer;
    }
};

// The order-limits form state with a login name set by the test.
class LoginForm : public MyFormParametersProvider {
public:
    using MyFormParametersProvider::MyFormParametersProvider;

protected:
    std::optional<QString> loginName() const override { return QStringLiteral("u1"); }
};

// MyForm in a shown window below what the shell provides: the application object, the busy and
// validity flags, the form state and the texts of one language. The form events reach the run log
// through the real run controller.
class FormWindow {
public:
    FormWindow(std::shared_ptr<MyFormParametersProvider> formState, std::shared_ptr<EventBus> bus,
               const char *locale = "en_US", QSize size = {900, 420})
        : form(std::move(formState))
    {
        context.bus = std::move(bus);
        myForm = new MyForm(dialog);
        QWidget *inner = new ZDProvider<Localizations>(
            [locale](QWidget *) {
                return std::make_shared<Localizations>(
                    QLocale(QString::fromLatin1(locale)),
                    Localizations::Delegates{NorvoOrderLimitsKorvelLocalizations::delegate(), WidgetKitText::delegate()});
            },
            false, myForm);
        inner = new ZDProvider<MyFormParametersProvider>([this](QWidget *) { return form; }, false, inner);
        inner = new ZDProvider<MyFormIsValidProvider>([this](QWidget *) { return validity; }, false, inner);
        inner = new ZDProvider<BusyProvider>([this](QWidget *) { return busy; }, false, inner);
        inner = new ZDProvider<IApplication>([this](QWidget *) { return application; }, false, inner);
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(20, 10, 20, 20);
        layout->addWidget(inner);
        layout->addStretch();
        window.setAutoFillBackground(true);
        window.resize(size);
        window.show();
        controller = std::make_unique<TestController>(context);
        controller->didChangeDependencies();
        listener = form->addListener([this] { ++notifications; });
        settle();
    }
    ~FormWindow() { form->removeListener(listener); }

    // Everything queued has run: the reading, its events, the log and the frame.
    void settle()
    {
        EXPECT_TRUE(QTest::qWaitFor([&] { return !form->isReading(); }, kWaitLimitMs));
        settleEvents();
    }

    // The user presses the file button and the dialog answers; an answer is handed to the form
    // state, which reads it (and may keep its file when it cannot).
    void choose(const std::optional<QString> &answer)
    {
        dialog->answer = answer;
        const int opened = dialog->opened;
        const int before = notifications;
        QTest::mouseClick(fileSelector()->button(), Qt::LeftButton);
        EXPECT_TRUE(QTest::qWaitFor([&] { return dialog->opened > opened && !fileSelector()->isBusy(); }, kWaitLimitMs));
        if (answer) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return notifications > before && !form->isReading(); }, kWaitLimitMs));
        }
        settle();
    }

    // Opens the dropdown with a click, as the user would; true when its menu opened.
    bool openDropdown()
    {
        DropdownSelection<QString> *field = dropdown();
        clickAt(&window, field->mapTo(&window, QPoint(20, field->height() / 2)));
        if (!field->route())
            return false;
        field->route()->finishAnimation();
        return true;
    }

    // The user picks the sheet from the dropdown's menu.
    void pick(const QString &sheet)
    {
        ASSERT_TRUE(openDropdown());
        const int row = dropdown()->items().indexOf(sheet);
        ASSERT_GE(row, 0) << sheet.toStdString();
        QListView *list = dropdown()->list()->listView();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(row, 0)).center());
        settle();
    }

    ZDSingleFileSelector *fileSelector() const { return myForm->fileSelector()->selector(); }
    DropdownSelection<QString> *dropdown() const { return myForm->tableSelector()->dropdown(); }

    std::shared_ptr<MyFormParametersProvider> form;
    std::shared_ptr<MemoryApplication> application = std::make_shared<MemoryApplication>();
    std::shared_ptr<AnsweringDialog> dialog = std::make_shared<AnsweringDialog>();
    std::shared_ptr<BusyProvider> busy = std::make_shared<BusyProvider>();
    std::shared_ptr<MyFormIsValidProvider> validity = std::make_shared<MyFormIsValidProvider>();
    FakeRunnerContext context;
    std::unique_ptr<TestController> controller;
    QWidget window;
    MyForm *myForm;
    int notifications = 0;  // of the form state
    int listener = 0;
};

// The shell's event bus in this thread's service locator, where the form state fires its events,
// and a temporary folder for copies of the committed spreadsheets.
class MyFormTestBase : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ServiceLocator::instance().reset();
        ServiceLocator::instance().registerSingleton<EventBus>(bus);
    }

    void TearDown() override
    {
        settleEvents();
        ServiceLocator::instance().reset();
        WorkerRunnerModel(ZDBuildVersion{}).clear();  // the run log is shared by the process
        settleEvents();
    }

    static std::shared_ptr<MyFormParametersProvider> makeForm()
    {
        return std::make_shared<LoginForm>(MyFormContextLookup::fromWindow());
    }

    // A copy of a committed spreadsheet of tests/data/app in the temporary folder.
    QString copyFixture(const QString &name, const QString &as = {})
    {
        const QString target = dir.filePath(as.isEmpty() ? name : as);
        QDir().mkpath(QFileInfo(target).absolutePath());
        QFile::remove(target);
        EXPECT_TRUE(QFile::copy(QStringLiteral(ZD_TEST_DATA_DIR "/app/") + name, target));
        QFile(target).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        return target;
    }

    QTemporaryDir dir;
    std::shared_ptr<EventBus> bus = std::make_shared<EventBus>();
};
