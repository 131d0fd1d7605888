#pragma once

#include "zd_label.h"

// A form label in the size of the theme's large titles (22 px in the firm's themes).
class ZDHeading : public ZDLabel {
    Q_OBJECT

public:
    explicit ZDHeading(ZDTextProvider text, QWidget *parent = nullptr);

protected:
    std::optional<TextStyle> ownStyle() const override;
};
