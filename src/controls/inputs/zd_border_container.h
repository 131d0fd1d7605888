#pragma once

#include "controls/base/zd_kit_widget.h"
#include "controls/base/zd_text_provider.h"

class ZDInputDecorator;

// Frames a child with the kit's rounded outline in the colour scheme's primary colour and the
// caption on the outline (ZDRoundedBorderInputDecoration). Disabled, it dims the child; the child
// itself decides whether it reacts to input.
class ZDBorderContainer : public ZDKitWidget<QWidget> {
    Q_OBJECT

public:
    // The room between the outline and the child on every side.
    static constexpr int kPadding = 12;

    ZDBorderContainer(ZDTextProvider label, QWidget *child, bool disabled = false, QWidget *parent = nullptr);

    void setLabel(ZDTextProvider label);
    QString label() const { return textOf(m_label); }
    QWidget *child() const;
    ZDInputDecorator *decorator() const { return m_decorator; }

private:
    ZDTextProvider m_label;
    ZDInputDecorator *m_decorator;
};
