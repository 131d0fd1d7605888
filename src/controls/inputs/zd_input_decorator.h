#pragma once

#include "zd_input_decoration.h"

#include <QFont>
#include <QWidget>

#include <functional>

// A framed field around a child: the outline of the decoration with the caption on it. While the
// field is empty and not focused the caption stands inside the field instead, where the child's
// content would be. The decoration is a function of the decorator, read at each paint, so that
// it follows the theme and the language.
class ZDInputDecorator : public QWidget {
    Q_OBJECT

public:
    using DecorationOf = std::function<ZDInputDecoration(const QWidget *decorator)>;

    static constexpr int kFloatingLabelSize = 12;
    static inline const QMargins kDefaultPadding{12, 16, 12, 16};

    ZDInputDecorator(DecorationOf decoration, QWidget *child, QWidget *parent = nullptr);

    QWidget *child() const { return m_child; }
    void setEmpty(bool empty);
    void setFocused(bool focused);
    // Disabled: the decoration's disabled outline and caption colour (the field decides what
    // input it takes).
    void setFieldDisabled(bool disabled);
    bool isEmpty() const { return m_empty; }
    bool isFocused() const { return m_focused; }
    bool isFieldDisabled() const { return m_disabled; }
    ZDInputDecoration decoration() const { return m_decoration(this); }
    // Whether the caption stands on the outline (else inside the field).
    bool labelFloats() const { return !m_empty || m_focused; }

    // Where the outline's top runs: through the middle of the floating caption (half its height,
    // rounded up), or at the top without a caption.
    static int outlineTop(const QString &label, QFont font);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QMargins padding() const;

    DecorationOf m_decoration;
    QWidget *m_child;
    bool m_empty = false;
    bool m_focused = false;
    bool m_disabled = false;
};
