/*
 * Draws a one-line text field. A frameless, transparent QLineEdit sits in a band below room for a
 * floating label, and paintEvent draws the label, the hint and an underline around it. Whether the
 * label floats and whether the hint shows depend on the edit's focus and emptiness, so text
 * changes and focus events trigger repaints. Fonts are read from the theme at each call, and
 * paintEvent re-places the edit when its font no longer matches.
 */
#include "zd_text_input.h"

#include "controls/theme/theme_scope.h"
#include "controls/text/zd_default_text_style.h"
#include "controls/buttons/zd_button_rules.h"
#include "controls/theme/zd_contrast.h"
#include "zd_input_rules.h"
#include "controls/text/zd_text_layout.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr int kLabelSize = 12;  // the floating label
constexpr int kLabelGap = 2;

}  // namespace

ZDTextInput::ZDTextInput(const QString &initialText, ZDTextProvider label, ZDTextProvider hint, QWidget *parent)
    : ZDKitWidget<QWidget>(parent), m_label(std::move(label)), m_hint(std::move(hint))
{
    // The height is fixed by sizeHint, and the width takes any spare room.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_edit = new QLineEdit(initialText, this);
    m_edit->setFrame(false);
    // The kit draws the decoration; the application's style sheet must not frame the edit.
    m_edit->setStyleSheet(QStringLiteral("QLineEdit { border: none; background: transparent; padding: 0px; }"));
    m_edit->setAttribute(Qt::WA_MacShowFocusRect, false);
    // The filter only watches focus changes, which move the label and recolour it and the
    // underline.
    m_edit->installEventFilter(this);
    // Focusing this widget focuses the edit.
    setFocusProxy(m_edit);
    // Each edit triggers a repaint, since emptiness decides where the label stands and whether the
    // hint shows.
    connect(m_edit, &QLineEdit::textChanged, this, [this](const QString &text) {
        update();
        if (m_onChanged)
            m_onChanged(text);
    });
    connect(m_edit, &QLineEdit::returnPressed, this, [this] {
        if (m_onSubmitted)
            m_onSubmitted();
    });
    placeEdit();
}

void ZDTextInput::setLabel(ZDTextProvider label)
{
    m_label = std::move(label);
    // The label changes the layout, so a rebuild follows; a new hint only needs a repaint.
    rebuild();
}

void ZDTextInput::setHint(ZDTextProvider hint)
{
    m_hint = std::move(hint);
    update();
}

QString ZDTextInput::text() const { return m_edit->text(); }

std::optional<QString> ZDTextInput::labelText() const { return ZDInputRules::textInputLabel(textOf(m_label)); }

QString ZDTextInput::hintText() const { return ZDInputRules::textInputHint(textOf(m_hint)); }

bool ZDTextInput::labelFloats() const { return labelText() && (m_edit->hasFocus() || !m_edit->text().isEmpty()); }

// With a label, the hint shows only under focus, so it never shares the edit area with the resting
// label; without a label, it shows whenever the field is empty.
bool ZDTextInput::hintShown() const { return m_edit->text().isEmpty() && (!labelText() || m_edit->hasFocus()); }

QFont ZDTextInput::textFont() const
{
    // The theme's bodyMedium fills what the default style leaves open, and then size 14 and weight
    // 400 are forced.
    TextStyle style = ZDDefaultTextStyle::of(this).merge(ThemeScope::of(this)->textTheme.bodyMedium);
    style.fontSize = ZDInputRules::kTextFontSize;
    style.fontWeight = ZDInputRules::kTextWeight;
    return ZDDefaultTextStyle::font(this, style);
}

QFont ZDTextInput::labelFont() const
{
    QFont font = textFont();
    font.setPixelSize(kLabelSize);
    return font;
}

int ZDTextInput::labelLineHeight() const { return QFontMetrics(labelFont()).height(); }

QSize ZDTextInput::sizeHint() const
{
    const QMargins pad = ZDInputRules::kTextInputPadding;
    const int line = QFontMetrics(textFont()).height() + 2;
    // The height adds up the top padding, the label line, the 2-pixel gap, the text line plus 2,
    // the bottom padding and 2 more. For instance, a label line of 15 and a text line of 17 give
    // 10+15+2+19+10+2 = 58.
    return {200, pad.top() + labelLineHeight() + kLabelGap + line + pad.bottom() + 2};
}

QSize ZDTextInput::minimumSizeHint() const { return {60, sizeHint().height()}; }

void ZDTextInput::placeEdit()
{
    const QMargins pad = ZDInputRules::kTextInputPadding;
    const int line = QFontMetrics(textFont()).height() + 2;
    // The edit starts below the label band, so the floating label is drawn above it without
    // overlapping.
    const int top = pad.top() + labelLineHeight() + kLabelGap;
    m_edit->setFont(textFont());
    m_edit->setGeometry(pad.left(), top, width() - pad.left() - pad.right(), line);
}

void ZDTextInput::resizeEvent(QResizeEvent *event)
{
    placeEdit();
    ZDKitWidget<QWidget>::resizeEvent(event);
}

void ZDTextInput::mousePressEvent(QMouseEvent *event)
{
    // A left click anywhere in the field, such as on the label, focuses the edit while it is
    // enabled.
    if (event->button() == Qt::LeftButton && m_edit->isEnabled()) {
        m_edit->setFocus(Qt::MouseFocusReason);
        event->accept();
        return;
    }
    ZDKitWidget<QWidget>::mousePressEvent(event);
}

bool ZDTextInput::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_edit && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        update();
    // Events pass on unchanged; the filter only triggers repaints.
    return ZDKitWidget<QWidget>::eventFilter(watched, event);
}

void ZDTextInput::paintEvent(QPaintEvent *)
{
    // A theme or style change can alter textFont without a resize, so the edit is re-placed here
    // before painting.
    if (m_edit->font() != textFont())
        placeEdit();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const std::shared_ptr<const ThemeData> theme = ThemeScope::of(this);
    const ColorScheme &scheme = theme->colorScheme;
    const bool focused = m_edit->hasFocus();
    const QRect editArea = m_edit->geometry();
    // The focus is shown in the primary colour where it stands out (not the brand greys of dark
    // themes: there it takes the text colour).
    const QColor focusColor = ZDContrast::readable(scheme.primary, ZDDefaultTextStyle::of(this).color.value_or(scheme.onSurface),
                                                   theme->scaffoldBackgroundColor);

    ZDTextLayout::Options oneLine;
    oneLine.wrap = false;
    oneLine.fade = true;
    oneLine.alignment = Qt::AlignLeft | Qt::AlignVCenter;
    if (const std::optional<QString> label = labelText()) {
        const QColor color = focused ? focusColor : scheme.onSurfaceVariant;
        // The floating label is drawn at label size in the top padding band; a resting label fills
        // the edit area in the text font, where the empty text leaves room for it.
        if (labelFloats())
            ZDTextLayout::paint(painter, QRectF(editArea.left(), ZDInputRules::kTextInputPadding.top(), editArea.width(),
                                                labelLineHeight()),
                                *label, labelFont(), color, oneLine);
        else
            ZDTextLayout::paint(painter, QRectF(editArea), *label, textFont(), color, oneLine);
    }
    // The hint shares the edit area and is drawn in onSurfaceVariant at 60 % opacity.
    if (hintShown())
        ZDTextLayout::paint(painter, QRectF(editArea), hintText(), textFont(),
                            ZDButtonRules::withOpacity(scheme.onSurfaceVariant, 0.6), oneLine);

    // The underline runs along the bottom edge: 2 pixels in the focus colour while focused, else 1
    // pixel in onSurfaceVariant.
    const double thickness = focused ? 2 : 1;
    painter.fillRect(QRectF(0, height() - thickness, width(), thickness), focused ? focusColor : scheme.onSurfaceVariant);
}
