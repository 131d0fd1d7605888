#pragma once

#include "controls/base/zd_kit_widget.h"
#include "controls/theme/text_style.h"
#include "zd_text_layout.h"

#include <optional>

// Settings of ZDText.
struct ZDTextOptions {
    std::optional<TextStyle> style = {};
    bool disabled = false;
    bool fade = false;
    std::optional<bool> softWrap = {};  // none: wrap
    std::optional<int> maxLines = {};
};

// A text in the ambient text style (ZDDefaultTextStyle) merged with its own style. With `fade` on
// it keeps to one line and fades out where it overflows; otherwise it wraps (unless softWrap is
// off) and overflow is clipped. `maxLines` limits the lines; `disabled` dims it.
class ZDText : public ZDKitWidget<QWidget> {
    Q_OBJECT

public:
    using Options = ZDTextOptions;

    explicit ZDText(QString text, const Options &options = {}, QWidget *parent = nullptr);

    const QString &text() const { return m_text; }
    void setText(const QString &text);
    void setStyle(std::optional<TextStyle> style);
    // The ambient style with the text's own merged over it.
    TextStyle resolvedStyle() const;
    QFont resolvedFont() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return wraps(); }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool wraps() const { return !m_options.fade && m_options.softWrap.value_or(true); }
    ZDTextLayout::Options layoutOptions() const;

    QString m_text;
    Options m_options;
};
