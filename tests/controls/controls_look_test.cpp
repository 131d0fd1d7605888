// Renders every control of the kit under the firm's theme and the customer's, light and dark, in
// English and Dutch, to PNG files in the build folder (look/controls/), for a person to look at;
// and checks that the texts stand out from what they are drawn on.
#include "../foundation/fake_timers.h"
#include "application_look_guard.h"
#include "fake_application.h"
#include "test_support.h"

#include "controls/text/blink_text.h"
#include "controls/dropdown/dropdown_selection.h"
#include "controls/theme/i_theme.h"
#include "controls/base/localizations.h"
#include "controls/dropdown/popup_menu_route.h"
#include "controls/theme/theme_applier.h"
#include "controls/text/widget_kit_text.h"
#include "controls/packages/zd_about.h"
#include "controls/dialog/zd_animation_wrapper.h"
#include "controls/inputs/zd_border_container.h"
#include "controls/packages/zd_build_version_text.h"
#include "controls/inputs/zd_check_box.h"
#include "controls/theme/zd_contrast.h"
#include "controls/dialog/zd_dialog.h"
#include "controls/dialog/zd_dialog_body.h"
#include "controls/dialog/zd_dialog_footer.h"
#include "controls/dialog/zd_dialog_header.h"
#include "controls/dialog/zd_dialog_route.h"
#include "controls/dialog/zd_failed_application.h"
#include "controls/buttons/zd_filled_button.h"
#include "controls/text/zd_heading.h"
#include "controls/icons/zd_icon.h"
#include "controls/buttons/zd_icon_button.h"
#include "controls/text/zd_label.h"
#include "controls/log/zd_log_viewer.h"
#include "controls/packages/zd_package_page.h"
#include "controls/packages/zd_package_version.h"
#include "controls/pictures/zd_processing_animation.h"
#include "controls/log/zd_log_list_view.h"
#include "controls/scroll/zd_scroll_container.h"
#include "controls/scroll/zd_scroll_to_top_prompt.h"
#include "controls/inputs/zd_single_file_selector.h"
#include "controls/pictures/zd_tetris_animation.h"
#include "controls/text/zd_text.h"
#include "controls/inputs/zd_text_input.h"
#include "controls/theme/zd_theme.h"
#include "controls/buttons/zd_tooltip.h"

#include "foundation/widgets/zd_provider.h"

#include <QDir>
#include <QGridLayout>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QVBoxLayout>


namespace {

// Answers every openFile call at once with the same path and shows nothing. A click on a
// selector's button therefore fills it in without any dialog.
class FileDialogAnswer : public ZDFileDialog {
public:
    std::optional<QString> openFile(QWidget *, const ZDFileDialogRequest &) override
    {
        return QStringLiteral("/data/orders/Limits Norvo 2024.xlsx");
    }
};

// Captions for one language; the brace lists in textsFor must follow this member order.
struct Texts {
    QString start, processing, abort, options, dryRun, spreadsheet, selectASpreadsheet, table, user, password,
        signIn;
};

// "nl" gives Dutch; any other value gives English.
Texts textsFor(const QString &language)
{
    if (language == "nl")
        return {"Start verwerking", "Verwerken", "Stop verwerking", "Opties", "Dry-run (geen aanpassingen aan de database)",
                "Spreadsheet", "Selecteer een spreadsheet", "Werkblad", "Gebruikersnaam", "Wachtwoord", "Inloggen"};
    return {"Start processing", "Processing", "Abort processing", "Options", "Dry-run (do not modify the database)",
            "Spreadsheet", "Select a spreadsheet", "Table", "User name", "Password", "Sign in"};
}

// Puts a heading above the content with a stretch below, so the section keeps its natural height
// at the top of its grid cell.
QWidget *section(const QString &title, QWidget *content)
{
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addWidget(new ZDHeading(fixedText(title)));
    column->addWidget(content);
    column->addStretch();
    return box;
}

// Centres each widget vertically and ends with a stretch, which packs the row to the left. The
// spacing is 16 by default and 8 for a check box beside its label.
QWidget *row(const QList<QWidget *> &widgets, int spacing = 16)
{
    auto *box = new QWidget;
    auto *layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    for (QWidget *w : widgets)
        layout->addWidget(w, 0, Qt::AlignVCenter);
    layout->addStretch();
    return box;
}

// The window of one render: localisations, an application object and a build record above it.
struct Stage {
    QWidget window;
    // The gallery page, which the provider chain takes into the window's widget tree.
    QWidget *content;
    // One shared instance, so every lookup through the application provider gets the same
    // FakeApplication.
    std::shared_ptr<FakeApplication> app = std::make_shared<FakeApplication>();

    Stage(const QString &language, QWidget *page, QSize size)
    {
        content = page;
        // Each provider wraps the previous one. From the window down, the nesting is
        // localisations, application, build record and then the page, so every control on the page
        // sees all three.
        auto *record = new ZDProvider<ZDBuildVersion>(
            [](QWidget *) {
                return std::make_shared<ZDBuildVersion>(ZDBuildVersion{"norvo_order_limits", "Build 2024-05-02 - 09:41:07",
                                                                       "Revision 1287", "Version 1.4.2"});
            },
            false, page);
        // Captures this and returns the Stage's own app, not a new object for each call.
        auto *application = new ZDProvider<IApplication>([this](QWidget *) { return std::shared_ptr<IApplication>(app); },
                                                         false, record);
        auto *texts = new ZDProvider<Localizations>(
            [language](QWidget *) {
                // "nl" selects the Dutch locale; any other language selects US English.
                return std::make_shared<Localizations>(QLocale(language == "nl" ? "nl_NL" : "en_US"),
                                                       Localizations::Delegates{WidgetKitText::delegate()});
            },
            false, application);
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(texts);
        // The window paints its palette background, so the grab shows the theme's page colour
        // behind the controls.
        window.setAutoFillBackground(true);
        window.resize(size);
        window.show();
        pump();
    }
};

ZDPackageVersionCheck::Environment idleCheck()
{
    ZDPackageVersionCheck::Environment env;
    // The callback is never called, and the returned cancel does nothing, so the package version
    // check never starts during a render.
    env.startTimer = [](std::chrono::milliseconds, std::function<void()>) { return SingleShotTimer::Cancel([] {}); };
    return env;
}

class ControlsLookTest : public ::testing::Test {
protected:
    // Creates the output folder before any test saves a PNG into it.
    void SetUp() override { QDir().mkpath(out); }
    ApplicationLookGuard look;
    const QString out = QStringLiteral(ZD_BINARY_DIR) + "/look/controls";
    // Shared by the log viewer, its store and the scroll container, so their timers run under the
    // fixture's control.
    FakeTimers timers;
};

}  // namespace

TEST_F(ControlsLookTest, EveryControlInBothModesAndLanguages)
{
    ThemeApplier applier;
    // Two themes × two modes × two languages make eight rounds. Each round writes six PNGs: the
    // gallery, the dialog entry, the dialog, the busy dialog, the open dropdown and the tooltip.
    for (ZDTheme themeName : {ZDTheme::Oskeldam, ZDTheme::Norvo}) {
        for (const bool dark : {false, true}) {
            for (const QString language : {"en", "nl"}) {
                const std::shared_ptr<const ThemeData> theme =
                    dark ? ZDThemes::instance(themeName).dark() : ZDThemes::instance(themeName).light();
                // Applied before any widget of this round is built, so every control is created
                // under this round's theme.
                applier.apply(theme, false);
                const Texts t = textsFor(language);
                // Joins the theme name, the mode and the language; it names every file of this
                // round and tags failures.
                const QString name = ZDThemes::name(themeName) + (dark ? "_dark_" : "_light_") + language;
                SCOPED_TRACE(name.toStdString());

                // The gallery page.
                auto *page = new QWidget;
                auto *grid = new QGridLayout(page);
                grid->setContentsMargins(20, 20, 20, 20);
                grid->setHorizontalSpacing(30);
                grid->setVerticalSpacing(18);

                auto *texts = new QWidget;
                auto *textColumn = new QVBoxLayout(texts);
                textColumn->setContentsMargins(0, 0, 0, 0);
                textColumn->addWidget(new ZDText(language == "nl" ? "Een tekst die over meerdere regels doorloopt wanneer de ruimte op is."
                                                                   : "A text that wraps onto further lines when the room runs out."));
                textColumn->addWidget(new ZDText(language == "nl" ? "Een regel die uitdooft waar hij te lang wordt voor zijn vak"
                                                                   : "A line that fades out where it is too long for its box",
                                                 {.fade = true}));
                // The same label control in its three view types, with varied content.
                textColumn->addWidget(row({new ZDLabel(fixedText("#A0B1C2"), ViewType::form),
                                           new ZDLabel(fixedText("#198754"), ViewType::table),
                                           new ZDLabel(fixedText(R"({"artikelnr.":"4711","max":25})"), ViewType::tile)}));
                textColumn->addWidget(new ZDLabel(fixedText(R"({"rid":"#12:7","limits":[25,50]})"), ViewType::form));
                grid->addWidget(section(language == "nl" ? "Teksten" : "Texts", texts), 0, 0);

                auto *buttons = new QWidget;
                auto *buttonColumn = new QVBoxLayout(buttons);
                buttonColumn->setContentsMargins(0, 0, 0, 0);
                // Two enabled buttons with given fill colours and a third, disabled, to compare
                // the disabled look.
                buttonColumn->addWidget(row({new ZDFilledButton([] {}, {.label = fixedText(t.abort), .color = argb(0xFFED2E1C)}),
                                             new ZDFilledButton([] {}, {.label = fixedText(t.start), .color = argb(0xFF198754)}),
                                             new ZDFilledButton([] {}, {.label = fixedText(t.processing),
                                                                        .color = argb(0xFF198754), .disabled = true})}));
                // A filled button with only an icon and a tooltip beside one with an icon and a
                // caption, then icon buttons with and without a label, then bare icons.
                buttonColumn->addWidget(row({new ZDFilledButton([] {}, {.icon = ZDIcons::folder, .tooltip = fixedText("Spreadsheet")}),
                                             new ZDFilledButton([] {}, {.icon = ZDIcons::folder, .label = fixedText(t.spreadsheet)}),
                                             new ZDIconButton(ZDIcons::bugReport, [] {}),
                                             new ZDIconButton(ZDIcons::close, [] {}, {.label = fixedText(language == "nl" ? "Sluiten" : "Close")}),
                                             new ZDIcon(ZDIcons::application), new ZDIcon(ZDIcons::services),
                                             new ZDIcon(ZDIcons::dropDown), new ZDIcon(ZDIcons::anchorCenterBottom)}));
                grid->addWidget(section(language == "nl" ? "Knoppen" : "Buttons", buttons), 0, 1);

                auto *inputs = new QWidget;
                auto *inputColumn = new QVBoxLayout(inputs);
                inputColumn->setContentsMargins(0, 0, 0, 0);
                inputColumn->addWidget(row({new ZDTextInput("", fixedText(t.user), fixedText(t.user)),
                                            new ZDTextInput("anne", fixedText(t.password), fixedText(""))}));
                inputColumn->addWidget(new ZDBorderContainer(
                    fixedText(t.options),
                    row({new ZDCheckBox(true, false, [](bool) {}), new ZDLabel(fixedText(t.dryRun), ViewType::form)}, 8)));
                inputColumn->addWidget(new ZDBorderContainer(
                    fixedText(t.options),
                    row({new ZDCheckBox(false, true, [](bool) {}), new ZDLabel(fixedText(t.dryRun), ViewType::form, {.disabled = true})},
                        8),
                    true));
                grid->addWidget(section(language == "nl" ? "Invoer" : "Inputs", inputs), 1, 0);

                auto *form = new QWidget;
                auto *formColumn = new QVBoxLayout(form);
                formColumn->setContentsMargins(0, 0, 0, 0);
                // Both selectors get the same options; only the second is clicked later, so the
                // render shows the empty and the chosen state side by side.
                auto selectorOptions = [&](bool disabled) {
                    ZDSingleFileSelectorOptions o;
                    o.disabled = disabled;
                    o.label = fixedText(t.spreadsheet);
                    o.hint = fixedText(t.selectASpreadsheet);
                    o.cookieKey = "last.folder";
                    o.extensions = {"xlsx", "xlsm", "ods", "csv", "tsv"};
                    o.typeLabel = fixedText(t.spreadsheet);
                    o.dialog = std::make_shared<FileDialogAnswer>();
                    return o;
                };
                auto *empty = new ZDSingleFileSelector(selectorOptions(false));
                auto *chosen = new ZDSingleFileSelector(selectorOptions(false));
                formColumn->addWidget(empty);
                formColumn->addWidget(chosen);
                DropdownSelectionOptions<QString> sheets;
                sheets.label = fixedText(t.table);
                sheets.items = {"Blad1", "Norvo limieten", "Archief"};
                sheets.selectedItem = QString("Norvo limieten");
                formColumn->addWidget(new DropdownSelection<QString>(sheets));
                // The second dropdown reuses the options with no selection and disabled, so it
                // shows the empty disabled state.
                sheets.selectedItem.reset();
                sheets.disabled = true;
                formColumn->addWidget(new DropdownSelection<QString>(sheets));
                grid->addWidget(section(language == "nl" ? "Formulier" : "Form", form), 1, 1);

                ZDLogViewerStore store(timers.starter());
                // One entry for each severity, with the first and last in bold. The long error
                // line tests wrapping in the viewer.
                for (const auto &[severity, text, bold] :
                     std::initializer_list<std::tuple<ErrorSeverity, QString, bool>>{
                         {ErrorSeverity::info, "norvo_order_limits Version 1.4.2 anne@pc-7 (linux)", true},
                         {ErrorSeverity::ok, "Start", false},
                         {ErrorSeverity::warning, "4711: no shop files found for 4711.pdf", false},
                         {ErrorSeverity::error, "4712: the quantity \"25 st\" is not a number; the row is skipped and "
                                                "nothing of it is saved, also not its backup line",
                          false},
                         {ErrorSeverity::info, "Ready 0:00:03.141593", true}})
                    store.actions.add.call(ZDLogInfo(severity, text, bold));
                // The entries are added and events processed before the viewer is created.
                pump();
                auto *log = new ZDLogViewer(store, {.startTimer = timers.starter()});
                log->setMinimumHeight(130);
                // Spans both grid columns.
                grid->addWidget(section("Log", log), 2, 0, 1, 2);

                // The version text wraps a package version whose check never runs (see idleCheck).
                auto *footer = new ZDBuildVersionText(new ZDPackageVersion(idleCheck()));
                grid->addWidget(row({new ZDAbout("NORVO - order limits (Korvel 3.0)"), new ZDPackagePage,
                                     new ZDProcessingAnimation, new ZDTetrisAnimation,
                                     new BlinkText("Download 1.5.0", TextStyle{12, std::nullopt, argb(0xFF9E9E9E)},
                                                   argb(0xFF9E9E9E), argb(0xFFED2E1C)),
                                     footer}),
                                3, 0, 1, 2);

                // Shows the window at 1180×860 with the provider chain around the page.
                Stage stage(language, page, {1180, 860});
                // The click goes to FileDialogAnswer. The wait fails the round if no file name
                // arrives within kWaitLimitMs.
                QTest::mouseClick(chosen->button(), Qt::LeftButton);
                EXPECT_TRUE(QTest::qWaitFor([&] { return !chosen->fileName().isEmpty(); }, kWaitLimitMs));
                pump();
                QImage image = stage.window.grab().toImage();
                ASSERT_TRUE(image.save(out + "/gallery_" + name + ".png"));

                // The captions and texts stand out from what they are drawn on.
                const QColor background = theme->scaffoldBackgroundColor;
                // Maps the widget's top-left into window coordinates, so the rectangle matches the
                // same pixels in the grabbed image.
                const auto area = [&](QWidget *w) { return QRect(w->mapTo(&stage.window, QPoint()), w->size()); };
                EXPECT_GE(strongestContrast(image, area(texts), background), 4.5);
                EXPECT_GE(strongestContrast(image, area(log->view()), background), 3.0);
                EXPECT_GE(strongestContrast(image, area(chosen->frame()), background), 4.5);
                // The frame shows only the file name, without its folder.
                EXPECT_EQ(chosen->frameText(), "Limits Norvo 2024.xlsx");

                // The dialog, then busy; the dropdown's menu; a tooltip.
                auto *input = new ZDTextInput("", fixedText(t.user), fixedText(t.user));
                auto *dialog = new ZDDialog(320, 360, new ZDDialogHeader(fixedText(t.signIn)),
                                            new ZDDialogBody({input, new ZDTextInput("", fixedText(t.password), fixedText(""))}),
                                            new ZDDialogFooter({new ZDFilledButton([] {}, {.label = fixedText(t.signIn)})}));
                ZDDialogRoute *route = ZDDialogRoute::show(&stage.window, dialog);
                // Holds the entry animation halfway for the first grab. finish() then jumps to its
                // end for the second.
                route->wrapper()->showFrame(0.5);
                pump();
                ASSERT_TRUE(stage.window.grab().toImage().save(out + "/dialog_entry_" + name + ".png"));
                route->wrapper()->finish();
                pump();
                ASSERT_TRUE(stage.window.grab().toImage().save(out + "/dialog_" + name + ".png"));
                // Busy is switched on after the settled dialog is saved, so each state gets its
                // own file.
                dialog->setBusy(true);
                pump();
                ASSERT_TRUE(stage.window.grab().toImage().save(out + "/dialog_busy_" + name + ".png"));
                route->close();
                pump();
                // Waits until the route has left the window, so no later grab still shows the
                // dialog.
                EXPECT_TRUE(QTest::qWaitFor([&] { return stage.window.findChild<ZDDialogRoute *>() == nullptr; }, kWaitLimitMs));

                auto *dropdown = page->findChild<DropdownSelectionField *>();
                dropdown->open();
                // Ends the opening animation, so the grab shows the fully open menu.
                dropdown->route()->finishAnimation();
                pump();
                ASSERT_TRUE(stage.window.grab().toImage().save(out + "/dropdown_open_" + name + ".png"));
                // Closes the menu without choosing an item, and ends that animation too.
                dropdown->route()->pop(std::nullopt);
                dropdown->route()->finishAnimation();

                // Forces the tooltip of the chosen selector's text open, so the grab includes it
                // without any mouse hover.
                ZDTooltip::of(chosen->findChild<ZDText *>())->showNow();
                pump();
                ASSERT_TRUE(stage.window.grab().toImage().save(out + "/tooltip_" + name + ".png"));
            }
        }
    }
}

TEST_F(ControlsLookTest, FailedApplicationAndScrollContainer)
{
    ThemeApplier applier;
    applier.apply(ZDThemes::instance(ZDTheme::Oskeldam).dark(), false);  // the screen keeps its own light look
    ZDFailedApplication screen("NORVO - order limits (Korvel 3.0)",
                               "Required tools are missing:\nmutool: install it with \"brew install mupdf-tools\", see "
                               "https://mupdf.com/releases.\nexiftool: see www.exiftool.org or ask support@example.org.");
    screen.resize(900, 400);
    screen.show();
    pump();
    ASSERT_TRUE(screen.grab().toImage().save(out + "/failed_application.png"));

    // Eighty rows make the content much taller than the 300-pixel container, so there is room to
    // scroll down and back up.
    auto *long_ = new QWidget;
    auto *column = new QVBoxLayout(long_);
    for (int i = 0; i < 80; ++i)
        column->addWidget(new ZDText(QStringLiteral("Row %1").arg(i)));
    // The container takes its timers from the fixture.
    ZDScrollContainer container(long_, ZDScrollPhysics::platform, nullptr, timers.starter());
    container.resize(300, 300);
    container.show();
    pump();
    // Deep down, then up by more than 200 pixels: the prompt shows.
    container.verticalScrollBar()->setValue(1200);
    container.verticalScrollBar()->setValue(900);
    // Waits out the prompt's animation plus 100 ms, so the grab shows it settled.
    QTest::qWait(ZDScrollToTopPrompt::kAnimationMs + 100);
    ASSERT_TRUE(container.grab().toImage().save(out + "/scroll_container_prompt.png"));
}
