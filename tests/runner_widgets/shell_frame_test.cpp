// The page frame and its items: the header items follow the busy flag, the app bar's items live in
// their own theme, and the frame's parts report a missing provider; a failure in the window's
// event handling goes to the crash hook, which mails it with the window's addresses.
#include "faulty_widget.h"
#include "shell_fixture.h"

#include "../runner/smtp_test_server.h"

#include "runner/widgets/context/crash_hook.h"
#include "runner/widgets/page/header_widgets.h"
#include "runner/widgets/page/zd_app_bar.h"
#include "runner/widgets/page/zd_scaffold.h"


#include "controls/buttons/zd_dark_mode_toggle_button.h"
#include "controls/text/zd_locale_picker.h"
#include "controls/theme/theme_defaults.h"
#include "controls/theme/theme_scope.h"
#include "controls/theme/zd_button_theme_extension.h"
#include "controls/theme/zd_dark_mode_model.h"
#include "foundation/logging/uncaught_error_handler.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QSysInfo>

namespace {

class ShellFrameTest : public ShellFixture {};

// Busy is set through the provider rather than by a run; the language picker follows it while the
// dark mode switch keeps working.
TEST_F(ShellFrameTest, TheLanguagePickerRestsWhileBusyAndTheDarkModeSwitchDoesNot)
{
    start();
    openRunner();
    EXPECT_FALSE(findWidget<ZDLocalePicker>(window.get())->isDisabled());
    provided<BusyProvider>()->setBusy(true);
    settle();
    EXPECT_TRUE(findWidget<ZDLocalePicker>(window.get())->isDisabled());
    findWidget<ZDDarkModeToggleButton>(window.get())->findChild<QAbstractButton *>()->click();
    settle();
    EXPECT_EQ(provided<ZDDarkModeModel>()->mode(), ThemeMode::dark);
    provided<BusyProvider>()->setBusy(false);
    settle();
    EXPECT_FALSE(findWidget<ZDLocalePicker>(window.get())->isDisabled());
}

TEST_F(ShellFrameTest, TheAppBarsItemsShowTheirIconsInTheBarsColourAndEndSixteenPixelsFromTheEdge)
{
    start();
    openRunner();
    auto *bar = navigator()->currentPage()->findChild<ZDAppBar *>();
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->height(), ZDAppBar::kHeight);
    // The items host carries its own theme with exactly one extension, the button extension with
    // all three flags set, and an icon colour equal to the app bar's foreground derived from the
    // bar's theme.
    const std::shared_ptr<const ThemeData> items = ThemeScope::of(bar->itemsHost());
    const auto *buttons = items->extension<ZDButtonThemeExtension>();
    ASSERT_TRUE(buttons);
    EXPECT_EQ(items->extensions.size(), 1u);
    EXPECT_TRUE(*buttons->filledButtonShowsIcon && *buttons->iconButtonShowsIcon && *buttons->reservedFlag);
    EXPECT_EQ(items->iconTheme.color, ThemeDefaults::appBar(*ThemeScope::of(bar)).foregroundColor);
    QWidget *last = bar->items().back();
    // The last item's right edge, mapped into the bar, ends 16 px from the bar's right edge.
    EXPECT_EQ(bar->width() - last->mapTo(bar, QPoint(last->width(), 0)).x(), 16);

    // A new theme (dark mode) reaches the items too.
    provided<ZDDarkModeModel>()->toggleMode();
    settle();
    // A wait, since the new theme can reach the items host only after queued work has run.
    EXPECT_TRUE(waitFor([&] {
        return ThemeScope::of(bar->itemsHost())->colorScheme == provided<ZDThemeModel>()->dark()->colorScheme;
    }));
}

// A plain test without the shell: the header widgets and a scaffold are built with no providers
// above them, and the errors they raise reach the uncaught error handler.
TEST(ShellFrame, PartsWithoutTheShellsProvidersReportWhichIsMissing)
{
    QStringList reported;
    // Each failure is recorded as the text UncaughtErrorHandler::describe gives for it.
    UncaughtErrorHandler::set([&](std::exception_ptr e) { reported << UncaughtErrorHandler::describe(e); });
    {
        QWidget page;
        auto *items = new QWidget(&page);
        auto *row = new QHBoxLayout(items);
        for (QWidget *item : headerWidgets())
            row->addWidget(item);
        new ZDScaffold(nullptr, new QWidget, &page);
        page.show();
        // The page and its children are destroyed at the block's end, while the recording handler
        // is still set.
        settle();
    }
    // An empty handler is set again so later tests are not recorded here.
    UncaughtErrorHandler::set({});
    EXPECT_TRUE(reported.contains("Provider not found: BusyProvider")) << reported.join("; ").toStdString();
    EXPECT_TRUE(reported.contains("Provider not found: ZDScaffoldModel")) << reported.join("; ").toStdString();
}

// The hook's mail goes to the loopback server; its recipient and sender come from the window's
// feedback data, while writeError collects the written report.
TEST_F(ShellFrameTest, AFailureInTheWindowIsWrittenAndMailedToTheWindowsAddresses)
{
    TestCertificates certificates;
    ASSERT_TRUE(certificates.ok());
    SmtpTestServer server(&certificates);
    ASSERT_GT(server.port(), 0);
    SimpleRunnerEnvironment e = environment();
    e.feedbackData = {QStringLiteral("app@example.test"), QStringLiteral("crash@example.test"), {}};
    QByteArray errors;
    CrashHook::Options hook = CrashHook::defaultOptions();
    hook.mail.host = QStringLiteral("127.0.0.1");
    hook.mail.port = server.port();
    hook.mail.caFile = certificates.caFile();
    hook.mail.heloName = QSysInfo::machineHostName();
    hook.mail.replyTimeout = kWaitLimit;
    hook.writeError = [&](const QByteArray &text) { errors += text; };
    e.installCrashHook = true;
    e.crashHook = hook;
    start(e);
    openRunner();

    // FaultyWidget throws on a user event; posting the event makes the throw happen during the
    // event loop's dispatch, where the application's notify hands it to the installed crash hook.
    auto *faulty = new FaultyWidget;
    faulty->setParent(navigator()->currentPage());
    QCoreApplication::postEvent(faulty, new QEvent(QEvent::User));
    ASSERT_TRUE(server.waitForMails(1));
    // The hook is removed before the checks so that no later test runs with it installed.
    CrashHook::uninstall();
    EXPECT_TRUE(errors.contains("row <7> vanished"));
    const nlohmann::json mail = server.mails().at(0);
    EXPECT_EQ(mail["rcpt_tos"], nlohmann::json({"crash@example.test"}));
    EXPECT_EQ(mail["mail_from"], "app@example.test");
    // A single failure yields exactly one mail.
    EXPECT_EQ(server.mails().size(), 1u);
}

}  // namespace
