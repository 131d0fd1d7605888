/*
 * Lays out a fixed-height title bar: an optional title, a stretch, and a host widget holding the
 * items. The items host gets its own theme, derived from the window's, through ThemeScope.
 * applyItemsTheme rebuilds that theme only when the window's theme object changes. It runs at
 * construction, on a palette or parent change, and before each paint. The title gets a default
 * text style computed from the current theme.
 */
#include "zd_app_bar.h"

#include "controls/text/zd_default_text_style.h"
#include "controls/theme/theme_defaults.h"
#include "controls/theme/theme_scope.h"
#include "controls/theme/zd_button_theme_extension.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>

ZDAppBar::ZDAppBar(QWidget *title, std::vector<QWidget *> items, QWidget *parent)
    : QWidget(parent), m_title(title), m_items(std::move(items)), m_itemsHost(new QWidget)
{
    setObjectName(QStringLiteral("zdAppBar"));
    setFixedHeight(kHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto *row = new QHBoxLayout(this);
    // The 16 px leading margin is set here; the trailing space belongs to the items host, so a bar
    // without items ends flush with the edge.
    row->setContentsMargins(kTitleSpacing, 0, 0, 0);
    row->setSpacing(0);
    if (title)
        row->addWidget(title, 0, Qt::AlignVCenter);
    row->addStretch(1);
    auto *itemsRow = new QHBoxLayout(m_itemsHost);
    // With any items, the last one ends 16 px from the right edge; with none, the host has zero
    // margins.
    itemsRow->setContentsMargins(0, 0, m_items.empty() ? 0 : kEndSpace, 0);
    itemsRow->setSpacing(0);
    for (QWidget *item : m_items)
        itemsRow->addWidget(item, 0, Qt::AlignVCenter);
    row->addWidget(m_itemsHost, 0, Qt::AlignVCenter);
    if (title) {
        // The title's texts in the bar's title style and foreground colour, following the theme.
        ZDDefaultTextStyle::set(title, [](const ThemeData &theme) {
            TextStyle style = theme.textTheme.titleLarge;
            style.color = *ThemeDefaults::appBar(theme).foregroundColor;
            return style;
        });
    }
    applyItemsTheme();
}

std::shared_ptr<const ThemeData> ZDAppBar::itemsTheme(const ThemeData &window)
{
    // Works on a copy of the window theme, so these changes leave the window's own theme
    // untouched.
    auto theme = std::make_shared<ThemeData>(window);
    theme->iconTheme.color = *ThemeDefaults::appBar(window).foregroundColor;
    // This assignment replaces any extensions the window theme carried, leaving this one as the
    // only extension.
    theme->extensions = {std::make_shared<ZDButtonThemeExtension>(std::nullopt, std::nullopt, std::nullopt,
                                                                  std::nullopt, true, true, true)};
    return theme;
}

void ZDAppBar::applyItemsTheme()
{
    const std::shared_ptr<const ThemeData> window = ThemeScope::of(this);
    // Themes are compared by pointer identity, so repeated paints under the same theme object cost
    // one lookup and no rebuild.
    if (window == m_itemsBase)
        return;
    m_itemsBase = window;
    ThemeScope::setTheme(m_itemsHost, itemsTheme(*window));
}

void ZDAppBar::changeEvent(QEvent *event)
{
    // The applier changes the palette whenever the theme changes.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ParentChange)
        applyItemsTheme();
    QWidget::changeEvent(event);
}

// The width comes from the layout, and the height is always kHeight.
QSize ZDAppBar::sizeHint() const { return {QWidget::sizeHint().width(), kHeight}; }

void ZDAppBar::paintEvent(QPaintEvent *)
{
    // The bar paints before its items: they paint in the theme of this frame.
    applyItemsTheme();
    QPainter(this).fillRect(rect(), *ThemeDefaults::appBar(*ThemeScope::of(this)).backgroundColor);
}
