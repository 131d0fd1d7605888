#pragma once

#include "controls/base/zd_kit_widget.h"
#include "controls/base/zd_text_provider.h"

#include <QStringList>

#include <functional>

class QLineEdit;

// A one-line text field with a label and a hint, both text providers. The label (none for "" and
// "--") stands in the field while it is empty and not focused and above the text otherwise; the
// hint (lower case, "--" for an empty one) shows in an empty field that has the focus or no
// label. Dense: 10 pixels above and below, 14-pixel text of weight 400, an underline that turns
// primary and 2 pixels thick with the focus. The initial text is read once: later settings never
// replace what the user typed. Every change calls onChanged with the text; Enter calls onSubmitted
// (also for an empty field).
//
// autofillHints are kept for the caller (Qt offers no autofill service to hand them to).
class ZDTextInput : public ZDKitWidget<QWidget> {
    Q_OBJECT

public:
    ZDTextInput(const QString &initialText, ZDTextProvider label, ZDTextProvider hint, QWidget *parent = nullptr);

    void setLabel(ZDTextProvider label);
    void setHint(ZDTextProvider hint);
    void setOnChanged(std::function<void(const QString &)> onChanged) { m_onChanged = std::move(onChanged); }
    void setOnSubmitted(std::function<void()> onSubmitted) { m_onSubmitted = std::move(onSubmitted); }
    void setAutofillHints(QStringList hints) { m_autofillHints = std::move(hints); }
    const QStringList &autofillHints() const { return m_autofillHints; }

    QString text() const;
    QLineEdit *lineEdit() const { return m_edit; }
    // What the decoration shows now.
    std::optional<QString> labelText() const;
    QString hintText() const;
    bool labelFloats() const;
    bool hintShown() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    // A click anywhere in the field (its label, its padding) puts the cursor into it.
    void mousePressEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeEdit();
    QFont textFont() const;
    QFont labelFont() const;
    int labelLineHeight() const;

    QLineEdit *m_edit;
    ZDTextProvider m_label;
    ZDTextProvider m_hint;
    std::function<void(const QString &)> m_onChanged;
    std::function<void()> m_onSubmitted;
    QStringList m_autofillHints;
};
