#pragma once

#include "controls/inputs/zd_text_input.h"

#include <QColor>

// The one-line input for an e-mail address: a kit text input whose text is red (0xFFDC3545) while
// it is not a valid address (EmailValidator), and whose keyboard is the one for e-mail addresses.
// Every change calls onChanged with the text and then re-colours it; Enter calls onSubmitted.
class ZDEmailInput : public ZDTextInput {
    Q_OBJECT

public:
    static inline const QColor invalidColor = QColor::fromRgba(0xFFDC3545);

    ZDEmailInput(const QString &initialText, ZDTextProvider label, ZDTextProvider hint,
                 std::function<void(const QString &)> onChanged, std::function<void()> onSubmitted,
                 QWidget *parent = nullptr);

    // Whether the text is drawn red now.
    bool showsInvalid() const { return m_invalid; }

private:
    void recolor();

    bool m_invalid = false;
};
