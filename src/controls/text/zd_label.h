#pragma once

#include "controls/base/zd_kit_widget.h"
#include "controls/base/zd_text_provider.h"
#include "controls/theme/text_style.h"
#include "zd_label_content.h"
#include "zd_text_layout.h"

#include "foundation/text/view_type.h"

#include <optional>

class ZDMonospaceFont;

// Settings of ZDLabel.
struct ZDLabelOptions {
    std::optional<TextStyle> style = {};
    bool uppercase = false;
    bool disabled = false;
};

// A value shown by its view type (ZDLabelRules::classifyLabel): a form label shows JSON as a
// collapsible tree in the monospaced font, a colour code as a swatch and anything else as
// wrapping text; tile, grid, table and cell show a swatch or one line that fades out (tile and
// grid in a box 220 pixels wide). The text provider is read when the label is built and again at
// each paint; a change of its text lays the label out anew.
//
// Throws NotImplementedException for the view types list and card.
class ZDLabel : public ZDKitWidget<QWidget> {
    Q_OBJECT

public:
    using Options = ZDLabelOptions;

    ZDLabel(ZDTextProvider text, ViewType viewType, const Options &options = {}, QWidget *parent = nullptr);

    void setText(ZDTextProvider text);
    void setStyle(std::optional<TextStyle> style);
    ViewType viewType() const { return m_viewType; }
    // What the label shows now.
    const ZDLabelContent &content() const { return m_content; }
    // The font and colour of its text.
    TextStyle resolvedStyle() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

protected:
    // The label's own style over the ambient one; ZDHeading sets the title size here.
    virtual std::optional<TextStyle> ownStyle() const { return m_options.style; }

    void rebuild() override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void classify(const QString &value);
    void syncTree();
    ZDTextLayout::Options layoutOptions() const;
    QFont textFont() const;

    ZDTextProvider m_text;
    ViewType m_viewType;
    Options m_options;
    QString m_value;  // the provider's text the content was made of
    ZDLabelContent m_content;
    ZDMonospaceFont *m_tree = nullptr;
};
