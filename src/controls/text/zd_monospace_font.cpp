/*
 * Wraps one child in a margin-free layout and gives it a default text style whose family is the
 * kit's monospaced font.
 */
#include "zd_monospace_font.h"

#include "controls/base/zd_control_assets.h"
#include "zd_default_text_style.h"

#include <QVBoxLayout>

ZDMonospaceFont::ZDMonospaceFont(QWidget *child, QWidget *parent) : QWidget(parent), m_child(child)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (child)
        layout->addWidget(child);
    TextStyle style;
    style.fontFamily = family();
    ZDDefaultTextStyle::set(this, style);
}

QString ZDMonospaceFont::family()
{
    const QString loaded = ZDControlAssets::robotoMonoFamily();
    // An empty family name from the assets falls back to the generic "monospace" family.
    return loaded.isEmpty() ? QStringLiteral("monospace") : loaded;
}
