// The login dialog's widgets over its state, against the stand-in: what the faces show, what the
// user's keys and clicks do, the busy frame, the RESTORE button and the language. What the state
// itself decides is tested in tests/backend (login_dialog_state_test.cpp).
#include "../backend/login_fixture.h"
#include "../foundation/fake_timers.h"

#include "backend/users/zd_user_model.h"
#include "backend/widgets/korvel_localizations.h"
#include "backend/widgets/zd_email_input.h"
#include "backend/widgets/zd_flat_button.h"
#include "backend/widgets/zd_login_dialog.h"
#include "backend/widgets/zd_network_configuration_icon.h"
#include "backend/widgets/zd_password_input.h"
#include "controls/base/localizations.h"
#include "controls/buttons/zd_icon_button.h"
#include "controls/buttons/zd_tooltip.h"
#include "controls/dialog/zd_dialog.h"
#include "controls/dialog/zd_dialog_header.h"
#include "controls/icons/zd_icon.h"
#include "controls/pictures/zd_circular_progress_indicator.h"
#include "controls/text/intl_locale.h"
#include "controls/text/locale_text.h"
#include "controls/text/widget_kit_text.h"
#include "controls/text/zd_heading.h"
#include "controls/text/zd_locale_model.h"
#include "controls/text/zd_locale_picker.h"
#include "foundation/logging/logger.h"
#include "foundation/widgets/zd_provider.h"

#include "zd_build_config.h"
#include "../wait_limit.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

namespace {

using namespace std::chrono_literals;

// Lets queued answers, microtasks and the frame run.
void settle()
{
    // Several rounds let events posted while draining microtasks, and microtasks queued by those
    // events, run before the test looks at the result.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        MicrotaskQueue::current().drain();
    }
}

// The dialog in a shown window under what the login page and the shell provide above it: the
// window's texts, the language model, the application object and the page's desktop
// configuration model. Snack bars and the request delay are the fixture's.
class LoginDialogTest : public LoginFixture {
protected:
    // Builds the provider chain from the inside out. Each new provider takes the previous widget
    // as its child, so the dialog is innermost and the Localizations provider is outermost and is
    // placed in the window's layout.
    void SetUp() override
    {
        LoginFixture::SetUp();
        // Fixing the system locale to en_US makes the picker's country and the locale at the end
        // of a reset request independent of the machine running the tests.
        IntlLocale::resetForTest([] { return QStringLiteral("en_US"); });
        // Snack bar messages go into calls, so they are compared in order with the other recorded
        // steps. The timer starter is the fixture's English environment's, which is how each
        // request delay is recorded in delays and run by elapseDelay.
        dialog = new ZDLoginDialog([this](QWidget *, const QString &message) { calls << "snackBar " + message; },
                                   {.startTimer = environment(english).startTimer, .requestDelay = 1000ms});
        QWidget *inner = new ZDProvider<ZDDesktopConfigurationModel>([this](QWidget *) { return configuration; },
                                                                      false, dialog);
        inner = new ZDProvider<IApplication>([this](QWidget *) { return application; }, false, inner);
        // The locale model reads the current default through initLocale. resetForTest above made
        // that en_US, so the picker starts on US.
        inner = new ZDProvider<ZDLocaleModel>(
            [](QWidget *) {
                auto model = std::make_shared<ZDLocaleModel>();
                model->initLocale();
                return model;
            },
            true, inner);
        // This outermost provider is the one whose value the language test replaces. TearDown
        // deletes only this widget.
        localizations = new ZDProvider<Localizations>([](QWidget *) { return localizationsOf("en_US"); }, false, inner);
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(localizations, 0, Qt::AlignCenter);
        window.resize(600, 600);
        window.show();
        settle();
        ASSERT_NE(dialog->basicFace(), nullptr) << "the faces are built in the first frame";
    }

    void TearDown() override
    {
        // The widget tree is deleted before the base tear-down. settle then lets deferred work run
        // while the fixture's services still exist.
        delete localizations;
        settle();
        IntlLocale::resetForTest();
        LoginFixture::TearDown();
    }

    static std::shared_ptr<Localizations> localizationsOf(const char *locale)
    {
        return std::make_shared<Localizations>(
            QLocale(QString::fromLatin1(locale)),
            Localizations::Delegates{KorvelLocalizations::delegate(), LocaleText::delegate(), WidgetKitText::delegate()});
    }

    // Selecting all first makes the typing replace the field's text. An empty text is entered as
    // one Backspace over the selection, because typing nothing would leave the old text in place.
    static void type(ZDTextInput *input, const QString &text)
    {
        input->lineEdit()->setFocus();
        input->lineEdit()->selectAll();
        if (text.isEmpty())
            QTest::keyClick(input->lineEdit(), Qt::Key_Backspace);
        else
            QTest::keyClicks(input->lineEdit(), text);
        settle();
    }
    static void enter(ZDTextInput *input)
    {
        QTest::keyClick(input->lineEdit(), Qt::Key_Return);
        settle();
    }
    static void click(QAbstractButton *button)
    {
        QTest::mouseClick(button, Qt::LeftButton);
        settle();
    }
    // Requires a ZDHeading under the face.
    static QString heading(ZDDialog *face) { return face->findChild<ZDHeading *>()->content().text; }

    // Member initialisation runs before SetUp, so the English texts exist when SetUp asks the
    // fixture for an environment built from them.
    const KorvelText &english = lookupKorvelText(QLocale(QStringLiteral("en_US")));
    QWidget window;
    ZDProvider<Localizations> *localizations = nullptr;
    ZDLoginDialog *dialog = nullptr;
};

TEST_F(LoginDialogTest, TheBasicFaceLogsInOnceWithEnterAndIsBusyUntilTheAnswer)
{
    ZDDialog *face = dialog->basicFace();
    EXPECT_TRUE(face->isVisibleTo(&window));
    EXPECT_FALSE(dialog->passwordForgottenFace()->isVisibleTo(&window));
    // The basic face's card is 320 wide and 360 plus the dialog's extra height tall; the
    // password-forgotten face below is 20 shorter.
    EXPECT_EQ(face->cardRect().size(), QSize(320, 360 + ZDDialog::kExtraHeight));
    EXPECT_EQ(heading(face), "Login");
    EXPECT_EQ(dialog->userNameInput()->labelText(), "Username");
    EXPECT_EQ(dialog->userNameInput()->hintText(), "username");
    EXPECT_EQ(dialog->userNameInput()->autofillHints(), QStringList{"username"});
    EXPECT_EQ(dialog->passwordInput()->labelText(), "Password");
    EXPECT_EQ(dialog->passwordInput()->autofillHints(), QStringList{"password"});
    EXPECT_EQ(dialog->forgotPasswordButton()->caption(), "Forgot password?");
    EXPECT_TRUE(dialog->forgotPasswordButton()->captionFont().italic());
    EXPECT_EQ(dialog->forgotPasswordButton()->captionFont().pixelSize(), 12);
    EXPECT_EQ(dialog->loginButton()->caption(), "LOGIN");
    EXPECT_EQ(dialog->localePicker()->shownCountry(), "US");

    type(dialog->userNameInput(), "demo");
    type(dialog->passwordInput(), "norvo-demo");
    // Ten bullet characters for the ten typed characters: the field masks what it shows, while the
    // state keeps the clear text.
    EXPECT_EQ(dialog->passwordInput()->lineEdit()->displayText(), QString(10, QChar(0x2022)));
    EXPECT_EQ(dialog->state().userName(), "demo");
    EXPECT_EQ(dialog->state().password(), "norvo-demo");

    enter(dialog->passwordInput());
    EXPECT_TRUE(face->isBusy());
    EXPECT_TRUE(face->spinner()->isVisibleTo(&window));
    // A single delay of the configured 1000 ms shows that one login was started. The request
    // itself waits until elapseDelay runs it.
    EXPECT_EQ(delays, (std::vector<std::chrono::milliseconds>{1000ms}));
    // While busy, neither Enter nor LOGIN starts a second login.
    enter(dialog->passwordInput());
    enter(dialog->userNameInput());
    click(dialog->loginButton());
    // Still one delay: the busy state turned away the second Enter, the Enter in the user name
    // field and the click.
    EXPECT_EQ(delays.size(), 1u);
    elapseDelay();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !face->isBusy(); }, kWaitLimitMs)) << "busy until the answer";
    settle();
    // Exactly one login request reached the back end.
    EXPECT_EQ(requestsTo("/authentication/login/"), 1);
    // The event is delivered after the answer's handling, which loads the configuration last.
    EXPECT_EQ(calls, (QStringList{"doAuthenticate #21:0 Norvo #5:0 demo", "setCookie sessionId", "configuration norvo",
                                  "UserLoggedInEvent"}));
    EXPECT_FALSE(dialog->state().isBusy());

    // After the answer the frame takes input again.
    type(dialog->userNameInput(), "demo2");
    EXPECT_EQ(dialog->state().userName(), "demo2");
}

TEST_F(LoginDialogTest, AFailureShowsItsMessageAndLeavesTheFaceAsItWas)
{
    type(dialog->userNameInput(), "demo");
    type(dialog->passwordInput(), "wrong");
    click(dialog->loginButton());
    elapseDelay();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog->basicFace()->isBusy(); }, kWaitLimitMs));
    settle();
    // The snack bar is the only recorded call: a failed login reaches none of the authenticate,
    // cookie or configuration steps seen on success.
    EXPECT_EQ(calls, QStringList{"snackBar Supply valid credentials..."});
    // Both fields keep what was typed, so the user can correct it.
    EXPECT_EQ(dialog->userNameInput()->text(), "demo");
    EXPECT_EQ(dialog->passwordInput()->text(), "wrong");
}

TEST_F(LoginDialogTest, ThePasswordForgottenFaceKeepsTheUserNameAndEnablesRestoreOnlyForAValidAddress)
{
    type(dialog->userNameInput(), "demo");
    type(dialog->passwordInput(), "secret");
    click(dialog->forgotPasswordButton());
    ZDDialog *face = dialog->passwordForgottenFace();
    ASSERT_TRUE(face->isVisibleTo(&window));
    EXPECT_FALSE(dialog->basicFace()->isVisibleTo(&window));
    EXPECT_EQ(face->cardRect().size(), QSize(320, 340 + ZDDialog::kExtraHeight));
    EXPECT_EQ(heading(face), "Restore password");
    // The user name typed on the basic face is carried into the restore face's field, while the
    // address starts empty.
    EXPECT_EQ(dialog->restoreUserNameInput()->text(), "demo");
    EXPECT_EQ(dialog->emailInput()->text(), "");
    EXPECT_EQ(dialog->emailInput()->labelText(), "E-Mail");
    EXPECT_EQ(dialog->emailInput()->hintText(), "e-mail");
    EXPECT_EQ(dialog->cancelButton()->caption(), "Cancel");
    EXPECT_EQ(dialog->cancelButton()->iconValue(), ZDIcons::close);
    EXPECT_EQ(dialog->restoreButton()->caption(), "RESTORE");

    struct Case {
        QString user;
        QString email;
        bool enabled;
    };
    // Each row sets both fields anew, so no row depends on the one before. In these rows RESTORE
    // is enabled only for the one with a non-blank user name and a complete address.
    const std::vector<Case> cases{
        {"demo", "", false},
        {"demo", "demo@norvo", false},          // no dot in the domain
        {"demo", "demo@", false},
        {"demo", "demo@norvo.example", true},
        {"   ", "demo@norvo.example", false},   // a user name of blanks
        {"", "demo@norvo.example", false},
        {"demo", "de mo@norvo.example", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE((c.user + " / " + c.email).toStdString());
        type(dialog->restoreUserNameInput(), c.user);
        type(dialog->emailInput(), c.email);
        EXPECT_EQ(dialog->restoreButton()->isDisabled(), !c.enabled);
        EXPECT_EQ(dialog->restoreButton()->isTappable(), c.enabled);
        // The invalid mark depends on the address alone. The rows with a blank user name and a
        // valid address show no mark, yet RESTORE stays disabled.
        EXPECT_EQ(dialog->emailInput()->showsInvalid(), c.email != "demo@norvo.example");
    }

    // Enter with an invalid address does nothing, in either field; so does a click on RESTORE.
    type(dialog->restoreUserNameInput(), "demo");
    type(dialog->emailInput(), "demo@norvo");
    enter(dialog->emailInput());
    enter(dialog->restoreUserNameInput());
    click(dialog->restoreButton());
    // No delay means neither Enter nor the click started a reset request.
    EXPECT_TRUE(delays.empty());
    EXPECT_FALSE(face->isBusy());

    // Cancel: the basic face with what was typed there; the address is gone when it comes back.
    click(dialog->cancelButton());
    ASSERT_TRUE(dialog->basicFace()->isVisibleTo(&window));
    EXPECT_EQ(dialog->userNameInput()->text(), "demo");
    EXPECT_EQ(dialog->passwordInput()->text(), "secret");
    click(dialog->forgotPasswordButton());
    // Cancel cleared the address, so on reopening the field is empty and RESTORE is disabled
    // again.
    EXPECT_EQ(dialog->emailInput()->text(), "");
    EXPECT_TRUE(dialog->restoreButton()->isDisabled());
}

TEST_F(LoginDialogTest, AnAcceptedResetBringsBackTheBasicFaceWithTheUserNameAndNoAddress)
{
    click(dialog->forgotPasswordButton());
    type(dialog->restoreUserNameInput(), "demo");
    // A refused reset (the address is not the user's) keeps the face and what was typed.
    type(dialog->emailInput(), "other@norvo.example");
    // Enter in the address field submits the reset, as the RESTORE click does further down.
    enter(dialog->emailInput());
    EXPECT_TRUE(dialog->passwordForgottenFace()->isBusy());
    elapseDelay();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog->passwordForgottenFace()->isBusy(); }, kWaitLimitMs));
    settle();
    // The refused reset shows its own message and leaves the face and the typed address as they
    // were.
    EXPECT_EQ(calls, QStringList{"snackBar Supply valid restore credentials..."});
    EXPECT_TRUE(dialog->passwordForgottenFace()->isVisibleTo(&window));
    EXPECT_EQ(dialog->emailInput()->text(), "other@norvo.example");

    calls.clear();
    // The fixture's demo address is the one the back end accepts for this user.
    type(dialog->emailInput(), QString::fromStdString(DemoData::email));
    click(dialog->restoreButton());
    EXPECT_TRUE(dialog->passwordForgottenFace()->isBusy());
    elapseDelay();
    // Success is awaited by the basic face coming back, not by busy ending.
    EXPECT_TRUE(QTest::qWaitFor([&] { return dialog->basicFace()->isVisible(); }, kWaitLimitMs));
    settle();
    // An accepted reset records no snack bar or other call here.
    EXPECT_TRUE(calls.isEmpty()) << calls.join(", ").toStdString();
    EXPECT_FALSE(dialog->passwordForgottenFace()->isVisibleTo(&window));
    EXPECT_FALSE(dialog->basicFace()->isBusy());
    EXPECT_FALSE(dialog->passwordForgottenFace()->isBusy());
    EXPECT_EQ(dialog->userNameInput()->text(), "demo");
    EXPECT_EQ(dialog->state().email(), "");
    // Two requests: the refused one and the accepted one.
    EXPECT_EQ(requestsTo("/authentication/reset/"), 2);
    const JournalEntry reset = lastRequest();
    // The reset request ends with the locale that SetUp fixed as the system's.
    EXPECT_TRUE(reset.target.ends_with("/en_US")) << reset.target;

    click(dialog->forgotPasswordButton());
    EXPECT_EQ(dialog->emailInput()->text(), "");
}

TEST_F(LoginDialogTest, ANewLanguageRelabelsBothFacesAtTheNextFrame)
{
    type(dialog->userNameInput(), "demo");
    // Replacing the outermost provider's value is how a language change reaches the dialog. settle
    // runs the frame in which both faces take the new texts.
    localizations->setValue(localizationsOf("nl_NL"));
    settle();
    EXPECT_EQ(heading(dialog->basicFace()), "Inloggen");
    EXPECT_EQ(dialog->userNameInput()->labelText(), "Gebruikersnaam");
    EXPECT_EQ(dialog->passwordInput()->hintText(), "wachtwoord");
    EXPECT_EQ(dialog->forgotPasswordButton()->caption(), "Wachtwoord vergeten?");
    // The button shows its text upper-cased.
    EXPECT_EQ(dialog->loginButton()->caption(), "INLOGGEN");
    // Relabelling leaves the typed text in place.
    EXPECT_EQ(dialog->userNameInput()->text(), "demo");
    click(dialog->forgotPasswordButton());
    EXPECT_EQ(heading(dialog->passwordForgottenFace()), "Wachtwoord herstellen");
    EXPECT_EQ(dialog->cancelButton()->caption(), "Annuleren");
    EXPECT_EQ(dialog->restoreButton()->caption(), "HERSTELLEN");
}

TEST_F(LoginDialogTest, AfterPickingALanguageTheFocusStaysOnThePickerAndSpaceSendsNoLogin)
{
    // LOGIN follows the picker in the footer: had the focus moved on after a pick, the next Space
    // would send a login with an empty name and password.
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    ZDLocalePicker *picker = dialog->localePicker();
    // The pick is made once by keys and once by mouse. Each pass switches to the country not
    // shown, so each pass is a real change.
    for (const bool byMouse : {false, true}) {
        SCOPED_TRACE(byMouse ? "mouse" : "keys");
        auto *dropdown = picker->findChild<QComboBox *>();
        ASSERT_TRUE(dropdown);
        const QString other = picker->shownCountry() == "US" ? "NL" : "US";
        if (byMouse) {
            QTest::mouseClick(dropdown, Qt::LeftButton);
            QAbstractItemView *list = dropdown->view();
            ASSERT_TRUE(QTest::qWaitFor([&] { return list->isVisible(); }, kWaitLimitMs));
            // The entry is taken in the open list (its mouse release is guarded by timers).
            list->setCurrentIndex(list->model()->index(dropdown->findData(other), 0));
            QTest::keyClick(list, Qt::Key_Return);
        } else {
            dropdown->setFocus(Qt::TabFocusReason);
            // The key direction follows the dropdown's order of the two countries, as the shown
            // country requires.
            QTest::keyClick(dropdown, other == "NL" ? Qt::Key_Up : Qt::Key_Down);
        }
        settle();
        ASSERT_EQ(picker->shownCountry(), other);
        // The offscreen platform leaves no window active when a list closes; a window manager
        // gives the activation back.
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        QWidget *focus = QApplication::focusWidget();
        ASSERT_TRUE(focus);
        // The focus must stay inside the picker. Had it moved on to LOGIN, the Space below would
        // start a login with empty fields.
        EXPECT_TRUE(picker->isAncestorOf(focus)) << "the focus went to " << focus->metaObject()->className();
        QTest::keyClick(focus, Qt::Key_Space);  // on the picker it opens the list again
        // Closes the list that the Space reopened, so the next pass starts with it closed.
        if (auto *shown = qobject_cast<QComboBox *>(focus))
            shown->hidePopup();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        settle();
        EXPECT_FALSE(dialog->state().isBusy());
        // An empty delays list shows that no login was started during this pass.
        EXPECT_TRUE(delays.empty()) << "a login was started";
    }
    // After both passes, no login request has reached the back end.
    EXPECT_EQ(requestsTo("/authentication/login/"), 0);
    // After picking NL and then US again, the userlocale cookie holds en_US.
    EXPECT_EQ(application->cookies.value("userlocale"), "en_US");
}

TEST(ZDPasswordInputTest, ThreeQuestionMarksStartEmpty)
{
    ZDPasswordInput blank("???", {}, {}, {}, {}, {});
    EXPECT_EQ(blank.text(), "");
    ZDPasswordInput given("pw", {}, {}, {}, {}, {});
    EXPECT_EQ(given.text(), "pw");
    EXPECT_EQ(given.lineEdit()->echoMode(), QLineEdit::Password);
}

// The footer icon over the back end's registrations: its tooltip, its subscriptions while it
// lives, and the long press.
class NetworkIconTest : public LoginFixture {
protected:
    void SetUp() override
    {
        LoginFixture::SetUp();
        // Registers the test's own user model, so the session id set on it below is the one the
        // back end sees.
        ServiceLocator::instance().registerSingleton<ZDUserModel>(user);
    }

    std::shared_ptr<ZDUserModel> user = std::make_shared<ZDUserModel>();
};

TEST_F(NetworkIconTest, ShowsTheAddressesFollowsTheLoginAndLeavesNoSubscriptionBehind)
{
    // Subscriptions are counted from the bus's count before the icon exists, so the fixture's own
    // subscriptions do not matter.
    const int before = bus->subscriptionCount();
    FakeTimers timers;
    QWidget window;
    // The icon gets its timers from FakeTimers, so the test moves time forward with advanceTo
    // instead of waiting.
    auto *icon = new ZDNetworkConfigurationIcon(timers.starter(), &window);
    window.show();
    settle();
    EXPECT_EQ(icon->icon()->icon(), ZDIcons::services);
    EXPECT_EQ(icon->icon()->resolvedColor(), QColor::fromRgba(0xFF198754));
    EXPECT_EQ(icon->icon()->resolvedSize(), 24);
    user->setSessionId("s-123");
    const QString tooltip = ZDTooltip::of(icon)->message();
    EXPECT_EQ(tooltip, "Web-services: " + restUrl() + "\nVert.x eventbus: " ZD_SOCKET_TEST);
    // The live icon holds two subscriptions.
    EXPECT_EQ(bus->subscriptionCount(), before + 2);

    bus->userEventHandling().FireUserLoggedIn();
    settle();
    EXPECT_TRUE(icon->state().isFollowingMailQueue());
    // The login event makes the icon follow the mail queue, which adds a third subscription.
    EXPECT_EQ(bus->subscriptionCount(), before + 3);

    // Full logging for this logger alone makes the long press visible in its records. The level is
    // put back further down.
    Logger::get("ZDNetworkConfigurationIcon").setLevel(LogLevel::ALL);
    QStringList traced;
    const int listener = Logger::addListener([&](const LogRecord &r) {
        if (r.loggerName == "ZDNetworkConfigurationIcon")
            traced << r.message;
    });
    QTest::mousePress(icon, Qt::LeftButton);
    // At 499 ms the press is just short of a long press. The release cancels it, so the extra
    // second that follows triggers nothing.
    timers.advanceTo(timers.now() + 499);
    QTest::mouseRelease(icon, Qt::LeftButton);
    timers.advanceTo(timers.now() + 1000);
    EXPECT_TRUE(traced.filter("onLongPress").isEmpty()) << "released before the long press";
    QTest::mousePress(icon, Qt::LeftButton);
    // At 500 ms the press reaches the long-press time, so exactly one onLongPress is traced.
    timers.advanceTo(timers.now() + 500);
    QTest::mouseRelease(icon, Qt::LeftButton);
    EXPECT_EQ(traced.filter("onLongPress").size(), 1) << traced.join("\n").toStdString();
    Logger::removeListener(listener);
    // nullopt drops the level set above.
    Logger::get("ZDNetworkConfigurationIcon").setLevel(std::nullopt);

    delete icon;
    // Deleting the icon removes every subscription it added, back to the starting count.
    EXPECT_EQ(bus->subscriptionCount(), before);
}

}  // namespace
