#pragma once

#include "controls/base/zd_text_provider.h"

#include <QWidget>

class ZDHeading;

// The dialog's header bar: 72 pixels high, 20 pixels padding, the heading of the title at the
// left on the header colour with the two top corners rounded. Text and icons inside take the
// header's foreground colours.
class ZDDialogHeader : public QWidget {
    Q_OBJECT

public:
    static constexpr int kHeight = 72;
    static constexpr int kPadding = 20;

    explicit ZDDialogHeader(ZDTextProvider title, QWidget *parent = nullptr);

    ZDHeading *heading() const { return m_heading; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ZDHeading *m_heading;
};
