/*
 * A kit text input for e-mail addresses that keeps its line edit's sheet in step with
 * EmailValidator, adding a text colour only while the text is not a valid address.
 */
#include "zd_email_input.h"

#include "backend/auth/email_validator.h"

#include <QLineEdit>

namespace {

// The kit input's own sheet (the decoration is drawn by the kit), with the text's colour.
const QString kEditSheet = QStringLiteral("QLineEdit { border: none; background: transparent; padding: 0px; %1 }");

}  // namespace

ZDEmailInput::ZDEmailInput(const QString &initialText, ZDTextProvider label, ZDTextProvider hint,
                           std::function<void(const QString &)> onChanged, std::function<void()> onSubmitted,
                           QWidget *parent)
    : ZDTextInput(initialText, std::move(label), std::move(hint), parent)
{
    lineEdit()->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    // The caller's handler runs before recolouring, so it sees each change first; a null handler
    // is skipped.
    setOnChanged([this, onChanged = std::move(onChanged)](const QString &text) {
        if (onChanged)
            onChanged(text);
        recolor();
    });
    setOnSubmitted(std::move(onSubmitted));
    // Colours the initial text before any edit happens.
    recolor();
}

void ZDEmailInput::recolor()
{
    const bool invalid = !EmailValidator::isValid(text());
    // Skips only when the validity is unchanged and the edit already has a sheet; an empty sheet
    // is always written.
    if (invalid == m_invalid && !lineEdit()->styleSheet().isEmpty())
        return;
    m_invalid = invalid;
    lineEdit()->setStyleSheet(kEditSheet.arg(invalid ? QStringLiteral("color: %1;").arg(invalidColor.name()) : QString()));
}
