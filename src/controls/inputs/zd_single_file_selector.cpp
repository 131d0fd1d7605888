/*
 * Assembles the selector widget around a ZDSingleFileSelection child that holds its state: a faded
 * ZDText inside a ZDBorderContainer frame, with the path as tooltip, beside a folder button. The
 * selection's busyChanged and fileChanged signals both lead to refreshFrame, which rewrites the
 * frame's text, style and dimming. The selected signal is forwarded to onSelected. Labels, hints
 * and the type label are read through textOf each time they are needed.
 */
#include "zd_single_file_selector.h"

#include "controls/buttons/zd_button_rules.h"
#include "controls/buttons/zd_filled_button.h"
#include "controls/buttons/zd_tooltip.h"
#include "controls/text/zd_default_text_style.h"
#include "controls/text/zd_text.h"
#include "controls/theme/theme_data.h"
#include "zd_border_container.h"
#include "zd_qt_file_dialog.h"
#include "zd_single_file_selection.h"

#include "foundation/application/i_application.h"
#include "foundation/widgets/read_context.h"

#include <QHBoxLayout>

ZDSingleFileSelector::ZDSingleFileSelector(Options options, QWidget *parent)
    : ZDKitWidget<QWidget>(parent), m_options(std::move(options))
{
    // Without a given dialog, the Qt dialog is created once here and kept across setSettings.
    if (!m_options.dialog)
        m_options.dialog = std::make_shared<ZDQtFileDialog>();
    // Parented to this widget, so the selection is destroyed together with it.
    m_selection = new ZDSingleFileSelection({m_options.cookieKey, m_options.extensions, textOf(m_options.typeLabel)},
                                            m_options.dialog, this);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, kSpacing, 0, 0);
    row->setSpacing(kSpacing);
    m_text = new ZDText(QString(), {.fade = true});
    // The tooltip is a function of the selection's filePath(), so it follows each new choice.
    new ZDTooltip([this] { return m_selection->filePath(); }, m_text);
    m_frame = new ZDBorderContainer([this] { return frameCaption(); }, m_text);
    m_frame->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // The frame takes all spare width (stretch 1), while the button keeps its own size.
    row->addWidget(m_frame, 1);
    ZDFilledButtonOptions button;
    button.icon = ZDIcons::folder;
    button.tooltip = [this] { return textOf(m_options.typeLabel); };
    m_button = new ZDFilledButton([this] { press(); }, button);
    row->addWidget(m_button, 0, Qt::AlignVCenter);

    connect(m_selection, &ZDSingleFileSelection::busyChanged, this, [this] { refreshFrame(); });
    connect(m_selection, &ZDSingleFileSelection::fileChanged, this, [this] { refreshFrame(); });
    // onSelected is looked up when the signal arrives, so setOnSelected and setSettings also apply
    // to a choice already under way.
    connect(m_selection, &ZDSingleFileSelection::selected, this, [this](const QString &path) {
        if (m_options.onSelected)
            m_options.onSelected(path);
    });
    setDisabled(m_options.disabled);
    refreshFrame();
}

void ZDSingleFileSelector::setSettings(Options options)
{
    // Options without a dialog keep the current one, and the selection object is reused, so the
    // chosen file stays on show.
    if (!options.dialog)
        options.dialog = m_options.dialog;
    m_options = std::move(options);
    m_selection->setSettings({m_options.cookieKey, m_options.extensions, textOf(m_options.typeLabel)});
    setDisabled(m_options.disabled);
    refreshFrame();
}

void ZDSingleFileSelector::setOnSelected(std::function<void(const QString &)> onSelected)
{
    m_options.onSelected = std::move(onSelected);
}

QColor ZDSingleFileSelector::hintColor(const ThemeData &theme)
{
    // The light grey of the hint is kept where it can be read (dark themes); on a light page it
    // would all but vanish (1.4 : 1), so there the hint takes the toolkit's hint grey.
    if (!theme.isLight())
        return QColor::fromRgba(kHintColor);
    return ZDButtonRules::withOpacity(theme.colorScheme.onSurfaceVariant, kLightHintOpacity);
}

void ZDSingleFileSelector::showFile(const std::optional<QString> &path) { m_selection->showFile(path); }

bool ZDSingleFileSelector::isBusy() const { return m_selection->busy(); }
QString ZDSingleFileSelector::fileName() const { return m_selection->fileName(); }
QString ZDSingleFileSelector::filePath() const { return m_selection->filePath(); }

QString ZDSingleFileSelector::frameCaption() const
{
    // Before a choice the caption is the label and the frame text is the hint; after a choice the
    // hint moves up as the caption and the text is the file name.
    return m_selection->fileName().isEmpty() ? textOf(m_options.label) : textOf(m_options.hint);
}

QString ZDSingleFileSelector::frameText() const
{
    return m_selection->fileName().isEmpty() ? textOf(m_options.hint) : m_selection->fileName();
}

void ZDSingleFileSelector::disabledChanged()
{
    // Kept in step with the widget's state, since press and refreshFrame read m_options.disabled.
    m_options.disabled = isDisabled();
    refreshFrame();
}

void ZDSingleFileSelector::rebuild()
{
    // The frame is refreshed before the base rebuild, so the provider texts are read again.
    refreshFrame();
    ZDKitWidget<QWidget>::rebuild();
}

void ZDSingleFileSelector::refreshFrame()
{
    m_text->setText(frameText());
    // Only the hint text gets the hint colour; a file name takes the default text style.
    if (m_selection->fileName().isEmpty())
        ZDDefaultTextStyle::set(m_text, [](const ThemeData &theme) {
            TextStyle hint;
            hint.color = hintColor(theme);
            return hint;
        });
    else
        ZDDefaultTextStyle::clear(m_text);
    // A disabled selector is dimmed as a whole; the frame is dimmed on its own while busy.
    m_frame->setDisabled(m_options.disabled || m_selection->busy());
    m_frame->update();
}

void ZDSingleFileSelector::press()
{
    if (m_options.disabled || m_selection->busy())
        return;
    // Settings are passed again at each press, so the current text of the type label reaches the
    // dialog.
    m_selection->setSettings({m_options.cookieKey, m_options.extensions, textOf(m_options.typeLabel)});
    const std::shared_ptr<IApplication> application = ReadContext::read<IApplication>(this);
    // The top-level window parents the dialog.
    m_selection->select(*application, window());
}
