/*
 * A kit text input made into a password field: masked echo with a fixed bullet character,
 * input-method hints for hidden sensitive text, and the autofill, change and submit handlers
 * passed on to the base.
 */
#include "zd_password_input.h"

#include <QLineEdit>
#include <QProxyStyle>

namespace {

// "•" whatever the style's own choice (style sheets cannot set it for one field).
class BulletStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == SH_LineEdit_PasswordCharacter)
            return 0x2022;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

}  // namespace

ZDPasswordInput::ZDPasswordInput(const QString &initialText, ZDTextProvider label, ZDTextProvider hint,
                                 std::function<void(const QString &)> onChanged, const QStringList &autofillHints,
                                 std::function<void()> onSubmitted, QWidget *parent)
    : ZDTextInput(initialText == QStringLiteral("???") ? QString() : initialText, std::move(label), std::move(hint),
                  parent)
{
    // QWidget::setStyle does not take ownership, so the style is parented to the line edit and
    // deleted with it.
    auto *style = new BulletStyle;
    style->setParent(lineEdit());
    // The sheet is read before setStyle and set again after it, so the field keeps its kit sheet
    // over the new style.
    const QString sheet = lineEdit()->styleSheet();
    lineEdit()->setStyle(style);
    lineEdit()->setStyleSheet(sheet);
    lineEdit()->setEchoMode(QLineEdit::Password);
    lineEdit()->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);
    setAutofillHints(autofillHints);
    setOnChanged(std::move(onChanged));
    setOnSubmitted(std::move(onSubmitted));
}
