#pragma once

#include "controls/base/zd_text_provider.h"
#include "controls/buttons/zd_button_base.h"

#include <QColor>

#include <functional>
#include <optional>

// Settings of ZDFlatButton.
struct ZDFlatButtonOptions {
    ZDTextProvider label = {};
    bool uppercase = false;
    bool disabled = false;
    bool italic = false;
    std::optional<double> fontSize = {};  // none: the theme's button caption size
    std::optional<QColor> color = {};     // none: the theme's text-button colour
    // What the button stands on, read at each paint: a caption colour that would not stand out
    // from it (3 : 1) is drawn lighter or darker until it does. None: the colour as it is.
    std::function<QColor()> backdrop = {};
};

// A flat text button of the login dialog: its caption alone, in capitals when asked, on no fill;
// a light ink of the caption's colour while hovered or pressed. The label is read at each layout
// and paint, so it follows the window's language. A disabled button is dimmed, ignores presses and
// keeps the basic cursor; otherwise a press calls onPressed and the cursor is the pointing hand.
class ZDFlatButton : public ZDButtonBase {
    Q_OBJECT

public:
    using Options = ZDFlatButtonOptions;

    static constexpr int kHorizontalPadding = 12;
    static constexpr int kHeight = 32;

    explicit ZDFlatButton(std::function<void()> onPressed, const Options &options = {}, QWidget *parent = nullptr);

    void setLabel(ZDTextProvider label);
    void setColor(std::optional<QColor> color);

    // The caption as drawn (capitals when asked).
    QString caption() const;
    QColor textColor() const;
    QFont captionFont() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Options m_options;
};
