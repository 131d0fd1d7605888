#pragma once

#include "controls/inputs/zd_text_input.h"

// The one-line input for a password: a kit text input that always shows "•" for each character.
// The initial text "???" gives an empty field. Every change calls onChanged with the text; Enter
// calls onSubmitted.
class ZDPasswordInput : public ZDTextInput {
    Q_OBJECT

public:
    ZDPasswordInput(const QString &initialText, ZDTextProvider label, ZDTextProvider hint,
                    std::function<void(const QString &)> onChanged, const QStringList &autofillHints,
                    std::function<void()> onSubmitted, QWidget *parent = nullptr);
};
