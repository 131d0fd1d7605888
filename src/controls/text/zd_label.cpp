/*
 * Shows a text provider's value in one of three ways chosen by ZDLabelRules::classifyLabel:
 * painted text, a painted colour swatch, or a child ZDJsonTreeView inside a ZDMonospaceFont.
 * classify stores the value and its content and sets the size policy; syncTree then creates,
 * refills or deletes the tree child to match. The constructor and rebuild run classify before
 * syncTree. paintEvent reads the provider again; when the text has changed, it classifies again
 * and, if a tree comes or goes, asks for a build. Size answers follow the content kind: the tree's
 * hint, the fixed swatch square, or the text layout.
 */
#include "zd_label.h"

#include "zd_default_text_style.h"
#include "zd_json_tree_view.h"
#include "zd_label_rules.h"
#include "zd_monospace_font.h"

#include <QPainter>

#include <cmath>

ZDLabel::ZDLabel(ZDTextProvider text, ViewType viewType, const Options &options, QWidget *parent)
    : ZDKitWidget<QWidget>(parent), m_text(std::move(text)), m_viewType(viewType), m_options(options)
{
    // No layout: a layout would answer the height for a width in place of the label's text.
    classify(textOf(m_text));  // throws for list and card
    // Must follow classify, because it reads m_content.kind and m_content.tree.
    syncTree();
    setDisabled(options.disabled);
}

void ZDLabel::setText(ZDTextProvider text)
{
    m_text = std::move(text);
    rebuild();
}

void ZDLabel::setStyle(std::optional<TextStyle> style)
{
    m_options.style = std::move(style);
    rebuild();
}

void ZDLabel::classify(const QString &value)
{
    m_value = value;
    m_content = ZDLabelRules::classifyLabel(value, m_viewType, m_options.uppercase);
    // Tile and grid carry a boxWidth, so their width is fixed at the box size.
    QSizePolicy policy(m_content.boxWidth ? QSizePolicy::Fixed : QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Only wrapping text trades width for height; compact text, swatches and trees have fixed
    // hints.
    policy.setHeightForWidth(m_content.kind == ZDLabelContent::Kind::text && !m_content.compact);
    setSizePolicy(policy);
}

void ZDLabel::syncTree()
{
    const bool tree = m_content.kind == ZDLabelContent::Kind::jsonTree;
    if (!tree) {
        delete m_tree;
        m_tree = nullptr;
        return;
    }
    // An existing wrapper is reused, and its child is taken to be the ZDJsonTreeView it was
    // created with; only the map is replaced.
    auto *view = m_tree ? static_cast<ZDJsonTreeView *>(m_tree->child()) : new ZDJsonTreeView;
    view->setMap(m_content.tree);
    if (!m_tree) {
        // The wrapper is parented to the label, is created once, and fills the label's rect;
        // resizeEvent keeps it that size.
        m_tree = new ZDMonospaceFont(view, this);
        m_tree->setGeometry(rect());
        m_tree->show();
    }
}

void ZDLabel::rebuild()
{
    classify(textOf(m_text));
    syncTree();
    // The base rebuild runs after the content and the tree child are current.
    ZDKitWidget<QWidget>::rebuild();
}

TextStyle ZDLabel::resolvedStyle() const
{
    const TextStyle ambient = ZDDefaultTextStyle::of(this);
    const std::optional<TextStyle> own = ownStyle();
    // Fields of the label's own style are merged over the ambient style; without an own style, the
    // ambient style is used unchanged.
    return own ? ambient.merge(*own) : ambient;
}

QFont ZDLabel::textFont() const { return ZDDefaultTextStyle::font(this, resolvedStyle()); }

ZDTextLayout::Options ZDLabel::layoutOptions() const
{
    ZDTextLayout::Options options;
    if (m_content.compact) {
        options.wrap = false;
        options.fade = true;
        options.maxLines = 1;
    }
    return options;
}

QSize ZDLabel::sizeHint() const
{
    switch (m_content.kind) {
    case ZDLabelContent::Kind::swatch:
        return {ZDLabelRules::kSwatchLeftGap + ZDLabelRules::kSwatchSize, ZDLabelRules::kSwatchSize};
    case ZDLabelContent::Kind::jsonTree:
        // The wrapper can be missing when paintEvent has just switched to a tree before the build,
        // and the hint is then an invalid QSize.
        return m_tree ? m_tree->sizeHint() : QSize();
    case ZDLabelContent::Kind::text:
        break;
    }
    QSize size = ZDTextLayout::size(m_content.text, textFont(), 0, layoutOptions()).toSize();
    // The box width replaces the measured width, so tile and grid report 220 pixels whatever the
    // text length.
    if (m_content.boxWidth)
        size.setWidth(*m_content.boxWidth);
    return size;
}

QSize ZDLabel::minimumSizeHint() const
{
    if (m_content.kind != ZDLabelContent::Kind::text)
        return sizeHint();
    if (m_content.boxWidth)
        return sizeHint();
    if (m_content.compact)
        return {0, sizeHint().height()};
    // The minimum width is the widest word, capped at the preferred width, and the minimum height
    // is what the text needs at that width.
    const int width = std::min(sizeHint().width(), static_cast<int>(ZDTextLayout::widestWord(m_content.text, textFont())));
    return {width, heightForWidth(width)};
}

bool ZDLabel::hasHeightForWidth() const
{
    return m_content.kind == ZDLabelContent::Kind::text && !m_content.compact;
}

int ZDLabel::heightForWidth(int width) const
{
    // -1 is Qt's answer for a widget that has no height-for-width.
    if (!hasHeightForWidth())
        return -1;
    return static_cast<int>(std::ceil(ZDTextLayout::size(m_content.text, textFont(), width, layoutOptions()).height()));
}

void ZDLabel::resizeEvent(QResizeEvent *event)
{
    if (m_tree)
        m_tree->setGeometry(rect());
    ZDKitWidget<QWidget>::resizeEvent(event);
}

void ZDLabel::paintEvent(QPaintEvent *)
{
    // Providers are read at each paint: a new text lays the label out anew (a tree in the frame).
    const QString value = textOf(m_text);
    // Classifies again only when the text differs from the one the current content was made from.
    if (value != m_value) {
        const bool wasTree = m_content.kind == ZDLabelContent::Kind::jsonTree;
        classify(value);
        // Creating or deleting the tree child is left to the build, since syncTree runs there. A
        // change between text and swatch needs only the new geometry and this paint.
        if (wasTree || m_content.kind == ZDLabelContent::Kind::jsonTree)
            markNeedsBuild();
        updateGeometry();
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    switch (m_content.kind) {
    case ZDLabelContent::Kind::swatch: {
        // Centres the 18 px square vertically and clamps y at 0 for a short label; for example, a
        // height of 30 gives y = 6.
        const double y = std::max(0.0, (height() - ZDLabelRules::kSwatchSize) / 2.0);
        ZDLabelRules::swatchDecoration(m_content.swatchColor)
            .paint(painter, QRectF(ZDLabelRules::kSwatchLeftGap, y, ZDLabelRules::kSwatchSize, ZDLabelRules::kSwatchSize));
        break;
    }
    case ZDLabelContent::Kind::text: {
        const TextStyle style = resolvedStyle();
        ZDTextLayout::Options options = layoutOptions();
        // One-line text is centred vertically and starts at the left edge.
        if (m_content.compact)
            options.alignment = Qt::AlignLeft | Qt::AlignVCenter;
        ZDTextLayout::paint(painter, QRectF(rect()), m_content.text, ZDDefaultTextStyle::font(this, style),
                            style.color.value_or(QColor(Qt::black)), options);
        break;
    }
    case ZDLabelContent::Kind::jsonTree:
        break;  // the tree is a child
    }
}
