/*
 * Paints the footer bar. On each paint where the dialog theme has changed, it gives its row of
 * children either no theme of its own or a copy whose icon colour is adjusted against the footer
 * colour.
 */
#include "zd_dialog_footer.h"

#include "controls/base/zd_border_decoration.h"
#include "controls/base/zd_focus_group.h"
#include "controls/theme/theme_data.h"
#include "controls/theme/theme_scope.h"
#include "controls/theme/zd_contrast.h"
#include "zd_dialog_colors.h"

#include <QHBoxLayout>
#include <QPainter>

ZDDialogFooter::ZDDialogFooter(const QList<QWidget *> &children, QWidget *parent) : QWidget(parent)
{
    setFixedHeight(kHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
    m_row = ZDFocusGroup::aroundRow(children, Qt::AlignRight);
    layout->addWidget(m_row);
}

std::shared_ptr<const ThemeData> ZDDialogFooter::childrenTheme(const std::shared_ptr<const ThemeData> &dialog)
{
    const QColor background = ZDDialogColors::of(*dialog).footerBackground;
    const std::optional<QColor> icons = dialog->iconTheme.color;
    // No icon colour, or a ratio of 3 or more, keeps the dialog theme. Icons at 2.4 : 1 against
    // the footer instead get a copy holding the shade that ZDContrast::atLeast returns.
    if (!icons || ZDContrast::ratio(*icons, background) >= 3.0)
        return dialog;
    auto theme = std::make_shared<ThemeData>(*dialog);
    theme->iconTheme.color = ZDContrast::atLeast(*icons, background);
    return theme;
}

void ZDDialogFooter::paintEvent(QPaintEvent *)
{
    // Before the children paint, as the app bar does with its items; kept up to date with the theme.
    const std::shared_ptr<const ThemeData> dialog = ThemeScope::of(this);
    if (dialog != m_base) {
        m_base = dialog;
        const std::shared_ptr<const ThemeData> children = childrenTheme(dialog);
        // A result equal to the dialog's theme is passed as nullptr rather than stored on the row.
        ThemeScope::setTheme(m_row, children == dialog ? nullptr : children);
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    ZDBorderDecoration::bottomRound(ZDDialogColors::of(*dialog).footerBackground).paint(painter, QRectF(rect()));
}
