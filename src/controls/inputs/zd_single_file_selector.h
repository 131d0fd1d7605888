#pragma once

#include "controls/base/zd_kit_widget.h"
#include "controls/base/zd_text_provider.h"
#include "zd_file_dialog.h"

#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class ZDBorderContainer;
class ZDFilledButton;
class ZDSingleFileSelection;
class ZDText;
struct ThemeData;

// Settings of ZDSingleFileSelector.
struct ZDSingleFileSelectorOptions {
    bool disabled = false;
    ZDTextProvider label = {};      // the frame's caption while no file is chosen
    ZDTextProvider hint = {};       // the frame's text while none is chosen, its caption afterwards
    QString cookieKey = {};         // the chosen file's path goes under this key + ".file"
    QStringList extensions = {};    // without the point
    ZDTextProvider typeLabel = {};  // the dialog's type group, and the button's tooltip
    std::function<void(const QString &path)> onSelected = {};
    // The file-open dialog; none: the platform's (ZDQtFileDialog).
    std::shared_ptr<ZDFileDialog> dialog = {};
};

// Chooses one file with the file-open dialog: the chosen file's name in a framed box (its full
// path as tooltip) beside a button with the folder icon. The button reads the remembered folder
// ("last.folder") through the application object provided above (ReadContext), opens the dialog
// in it (or its nearest existing parent), and after a choice stores the folder and the path and
// calls onSelected. While the dialog is prepared or open the frame is dimmed and the button does
// nothing; while disabled the whole selector is dimmed and the button does nothing. A cancel or a
// failure of the dialog changes nothing. The selector may be destroyed while the dialog is open.
class ZDSingleFileSelector : public ZDKitWidget<QWidget> {
    Q_OBJECT

public:
    using Options = ZDSingleFileSelectorOptions;

    static constexpr unsigned kHintColor = 0xFFDCDCDC;
    static constexpr double kLightHintOpacity = 0.6;
    static constexpr int kSpacing = 10;

    explicit ZDSingleFileSelector(Options options, QWidget *parent = nullptr);

    // A selector rebuilt with other settings keeps the chosen file (the dialog stays as it is).
    void setSettings(Options options);
    void setOnSelected(std::function<void(const QString &)> onSelected);
    // Shows the file its owner holds, none for no file (ZDSingleFileSelection::showFile): a choice
    // the owner could not take is not left on show. Ignored while a choice is under way.
    void showFile(const std::optional<QString> &path);

    bool isBusy() const;
    QString fileName() const;
    QString filePath() const;
    // The colour of the hint in the frame: 0xFFDCDCDC in a dark theme, the toolkit's hint grey
    // (on-surface-variant at 60 %) in a light one.
    static QColor hintColor(const ThemeData &theme);
    // What the frame shows now.
    QString frameCaption() const;
    QString frameText() const;
    ZDFilledButton *button() const { return m_button; }
    ZDBorderContainer *frame() const { return m_frame; }
    ZDSingleFileSelection *selection() const { return m_selection; }

protected:
    void disabledChanged() override;
    void rebuild() override;

private:
    void press();
    void refreshFrame();

    Options m_options;
    ZDSingleFileSelection *m_selection;
    ZDText *m_text;
    ZDBorderContainer *m_frame;
    ZDFilledButton *m_button;
};
