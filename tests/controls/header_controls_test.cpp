/*
 * Tests the dark-mode toggle and the locale picker under providers arranged as the shell arranges
 * them. The fixture points preferences at a file in a temporary directory, makes the locale source
 * return nl_NL and registers a FakeApplication that records every write as "key=value", then
 * undoes all three in TearDown. pickerUnderProviders places a locale model provider above a
 * Localizations provider above the picker, optionally next to a following control. The tests drive
 * the real Qt widgets and check model state, stored values and keyboard focus.
 */
#include "fake_application.h"
#include "test_support.h"

#include "../wait_limit.h"
#include "controls/base/localizations.h"
#include "controls/buttons/zd_dark_mode_toggle_button.h"
#include "controls/text/intl_locale.h"
#include "controls/text/locale_text.h"
#include "controls/text/widget_kit_text.h"
#include "controls/text/zd_locale_model.h"
#include "controls/text/zd_locale_picker.h"
#include "controls/theme/zd_dark_mode_model.h"
#include "foundation/application/zd_preferences.h"
#include "foundation/platform/service_locator.h"
#include "foundation/widgets/zd_provider.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

class HeaderControlsTest : public ::testing::Test {
protected:
    // Each test writes preferences to a new file, so the stored theme mode starts empty.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ZDPreferences::setStoreFile(dir.filePath("prefs.ini"));
        // The locale model starts from this value, which is why the picker tests first show NL.
        IntlLocale::resetForTest([] { return QStringLiteral("nl_NL"); });
        // Picker choices are written through the registered IApplication, and the tests read them
        // back from app->writes.
        ServiceLocator::instance().registerSingleton<IApplication>(app);
    }
    void TearDown() override
    {
        // Unregistering and resetting here keeps the next test from seeing this test's
        // application, locale or preferences file.
        ServiceLocator::instance().unregister<IApplication>();
        IntlLocale::resetForTest();
        ZDPreferences::setStoreFile({});
    }

    // The picker under a locale model and the kit's localisations, as the shell provides them.
    ZDLocalePicker *pickerUnderProviders(bool disabled, QWidget *next = nullptr)
    {
        // A new model is created and initialised on each call before it is provided.
        localeModel = std::make_shared<ZDLocaleModel>();
        localeModel->initLocale();
        // The fixture owns the root provider, so the whole widget tree below it goes when the
        // fixture is destroyed.
        root = std::make_unique<ZDProvider<ZDLocaleModel>>([this](QWidget *) { return localeModel; }, false);
        auto *texts = new ZDProvider<Localizations>(
            [](QWidget *) {
                return std::make_shared<Localizations>(QLocale("nl_NL"), Localizations::Delegates{LocaleText::delegate()});
            },
            false);
        // "userlocale" is the key under which picks are stored, as seen in app->writes.
        auto *picker = new ZDLocalePicker(disabled, "userlocale");
        if (next) {
            // The picker and the control after it in the focus chain.
            auto *row = new QWidget;
            auto *layout = new QHBoxLayout(row);
            layout->addWidget(picker);
            layout->addWidget(next);
            texts->setChild(row);
        } else {
            texts->setChild(picker);
        }
        root->setChild(texts);
        root->resize(300, 60);
        root->show();
        pump();
        return picker;
    }

    QTemporaryDir dir;
    std::shared_ptr<FakeApplication> app = std::make_shared<FakeApplication>();
    std::shared_ptr<ZDLocaleModel> localeModel;
    std::unique_ptr<ZDProvider<ZDLocaleModel>> root;
};

}  // namespace

TEST_F(HeaderControlsTest, ToggleShowsTheModeATapSelectsAndFlipsIt)
{
    auto model = std::make_shared<ZDDarkModeModel>();
    ZDProvider<ZDDarkModeModel> provider([model](QWidget *) { return model; }, false);
    // The first argument sets the height that the size hint reports.
    auto *toggle = new ZDDarkModeToggleButton(24, QMargins(0, 0, 12, 0));
    provider.setChild(toggle);
    provider.show();
    pump();
    // The icon names the mode a tap switches to: darkMode while the theme is light, lightMode
    // while it is dark.
    EXPECT_EQ(toggle->iconName(), "darkMode");
    EXPECT_EQ(toggle->sizeHint().height(), 24);

    auto *icon = toggle->findChild<QAbstractButton *>();
    ASSERT_TRUE(icon);
    QTest::mouseClick(icon, Qt::LeftButton);
    pump();
    EXPECT_EQ(model->mode(), ThemeMode::dark);
    EXPECT_EQ(toggle->iconName(), "lightMode");
    // Each flip also stores the new mode in preferences under theme.mode.
    EXPECT_EQ(ZDPreferences::getString("theme.mode").result(), QString("dark"));

    QTest::mouseClick(toggle->findChild<QAbstractButton *>(), Qt::LeftButton);
    pump();
    EXPECT_EQ(model->mode(), ThemeMode::light);
    EXPECT_EQ(toggle->iconName(), "darkMode");
}

TEST_F(HeaderControlsTest, PickerShowsTheModelsCountryAndPickingStoresTheChoice)
{
    ZDLocalePicker *picker = pickerUnderProviders(false);
    EXPECT_EQ(picker->shownCountry(), "NL");
    auto *dropdown = picker->findChild<QComboBox *>();
    ASSERT_TRUE(dropdown);
    ASSERT_EQ(dropdown->count(), 2);
    EXPECT_EQ(dropdown->itemText(0), "Nederlands");
    EXPECT_EQ(dropdown->itemText(1), "English");

    // A single pick is expected to notify the model's listeners twice.
    NotifyCounter counter(*localeModel);
    // Calling the activated signal directly acts as the user choosing row 1.
    dropdown->activated(1);  // the user picks "English"
    pump();
    EXPECT_EQ(localeModel->locale(), "en_US");
    EXPECT_EQ(app->writes, QStringList({"userlocale=en_US"}));
    EXPECT_EQ(counter.count, 2);
    // A pick replaces the dropdown, so the combo is looked up again instead of reusing the old
    // pointer.
    EXPECT_EQ(picker->shownCountry(), "US") << "a new dropdown with the new selection";
    EXPECT_NE(picker->findChild<QComboBox *>(), nullptr);
}

TEST_F(HeaderControlsTest, TheFocusStaysOnThePickerAfterAPick)
{
    // A pick builds a new dropdown; the focus must not move on to the next control, where the
    // next Space would press it.
    int nextPressed = 0;
    auto *next = new QPushButton("next");
    QObject::connect(next, &QPushButton::clicked, [&] { ++nextPressed; });
    ZDLocalePicker *picker = pickerUnderProviders(false, next);
    root->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(root.get()));

    // The picks alternate the locale: by key from NL to US, then by mouse back to NL.
    const struct {
        const char *how;
        QString country;
    } picks[] = {{"key", "US"}, {"mouse", "NL"}};
    for (const auto &p : picks) {
        SCOPED_TRACE(p.how);
        auto *dropdown = picker->findChild<QComboBox *>();
        ASSERT_TRUE(dropdown);
        if (QString(p.how) == "key") {
            dropdown->setFocus(Qt::TabFocusReason);
            // Down on the focused closed combo selects and activates the next entry.
            QTest::keyClick(dropdown, Qt::Key_Down);  // the next entry
        } else {
            QTest::mouseClick(dropdown, Qt::LeftButton);  // opens the list and takes the focus
            QAbstractItemView *list = dropdown->view();
            ASSERT_TRUE(QTest::qWaitFor([&] { return list->isVisible(); }, kWaitLimitMs));
            // The entry is taken in the open list (its mouse release is guarded by timers).
            list->setCurrentIndex(list->model()->index(dropdown->findData(p.country), 0));
            QTest::keyClick(list, Qt::Key_Return);
        }
        pump();
        ASSERT_EQ(picker->shownCountry(), p.country) << "a new dropdown was built";
        // The offscreen platform leaves no window active when a list closes; a window manager
        // gives the activation back.
        root->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(root.get()));
        QWidget *focus = QApplication::focusWidget();
        ASSERT_TRUE(focus);
        // The focus must stay inside the picker, on its new dropdown, and not move on to the next
        // button.
        EXPECT_TRUE(picker->isAncestorOf(focus)) << "the focus went to " << focus->metaObject()->className();
        if (auto *shown = qobject_cast<QComboBox *>(focus)) {
            EXPECT_EQ(shown->currentData().toString(), p.country);
        }
        // Had the focus moved to the next button, this Space would press it; on the dropdown it
        // opens the list, which is then closed.
        QTest::keyClick(focus, Qt::Key_Space);  // on the picker it opens the list again
        if (auto *shown = qobject_cast<QComboBox *>(focus))
            shown->hidePopup();
        root->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(root.get()));
        EXPECT_EQ(nextPressed, 0);
    }
    // Both picks are stored, in order.
    EXPECT_EQ(app->writes, (QStringList{"userlocale=en_US", "userlocale=nl_NL"}));
}

TEST_F(HeaderControlsTest, ADisabledPickerTakesNoInput)
{
    ZDLocalePicker *picker = pickerUnderProviders(true);
    auto *dropdown = picker->findChild<QComboBox *>();
    ASSERT_TRUE(dropdown);
    EXPECT_FALSE(dropdown->isEnabled());
    // Picking on a disabled picker changes neither the model nor the stored value.
    picker->pick("US");
    pump();
    EXPECT_EQ(localeModel->locale(), "nl_NL");
    EXPECT_TRUE(app->writes.isEmpty());

    // Re-enabling applies to the dropdown that already exists.
    picker->setDisabled(false);
    EXPECT_TRUE(picker->findChild<QComboBox *>()->isEnabled());
}

TEST_F(HeaderControlsTest, OnlyTheTwoCountriesHaveNames)
{
    ZDLocalePicker *picker = pickerUnderProviders(false);
    // Only US and NL have names; any other code throws logic_error with a message naming that
    // code.
    EXPECT_EQ(ZDLocalePicker::translateCountry(picker, "US"), "English");
    try {
        ZDLocalePicker::translateCountry(picker, "DE");
        FAIL();
    } catch (const std::logic_error &e) {
        EXPECT_STREQ(e.what(), "Unhandled DE isoCode");
    }
}
