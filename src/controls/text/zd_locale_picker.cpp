#include "zd_locale_picker.h"

#include "application_lookup.h"
#include "controls/theme/theme_scope.h"
#include "locale_text.h"
#include "zd_locale_model.h"

#include "foundation/logging/logger.h"
#include "foundation/logging/zd_tracer_mixin.h"
#include "foundation/widgets/zd_consumer.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QStyledItemDelegate>
#include <QSvgRenderer>

#include <stdexcept>
#include <utility>

static void initFlagResources()
{
    Q_INIT_RESOURCE(flags);
}

namespace {

constexpr int kEntryHeight = 48;
constexpr int kArrowSize = 24;
constexpr int kGap = 8;
const QSizeF kFlagSize(24, 18);  // the flags are 4:3

Logger &logger()
{
    return Logger::get(QStringLiteral("ZDLocalePicker"));
}

// The entries in the order of the flag list: the Netherlands first.
const QStringList &countries()
{
    static const QStringList codes{QStringLiteral("NL"), QStringLiteral("US")};
    return codes;
}

// The flag on a white box with 1 px around it; returns the box's width.
double paintFlag(QPainter &painter, const QString &isoCode, const QPointF &topLeft)
{
    initFlagResources();
    const QRectF box(topLeft, kFlagSize + QSizeF(2, 2));
    painter.fillRect(box, Qt::white);
    QSvgRenderer flag(QStringLiteral(":/zd/flags/%1.svg").arg(isoCode.toLower()));
    const QRectF area(topLeft + QPointF(1, 1), kFlagSize);
    // Some flags draw past their page and rely on a clip path that the renderer ignores.
    painter.save();
    painter.setClipRect(area);
    flag.render(&painter, area);
    painter.restore();
    return box.width();
}

// Flag, gap, name: one row of the dropdown, vertically centred in rect.
void paintEntry(QPainter &painter, const QRectF &rect, const QString &isoCode, const QString &name, const QFont &font,
                const QColor &color)
{
    const double flagWidth = paintFlag(painter, isoCode, {rect.left(), rect.center().y() - (kFlagSize.height() + 2) / 2});
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(rect.adjusted(flagWidth + kGap, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, name);
}

QFont textFont(const QWidget *context)
{
    QFont font = context->font();
    if (const auto size = ThemeScope::of(context)->textTheme.bodyMedium.fontSize)
        font.setPixelSize(qRound(*size));
    return font;
}

class EntryDelegate : public QStyledItemDelegate {
public:
    explicit EntryDelegate(QWidget *owner) : QStyledItemDelegate(owner), m_owner(owner) {}

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        return {QStyledItemDelegate::sizeHint(option, index).width() + qRound(kFlagSize.width()) + kGap + 16,
                kEntryHeight};
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        const QPalette &palette = option.palette;
        if (option.state & (QStyle::State_Selected | QStyle::State_MouseOver))
            painter->fillRect(option.rect, palette.color(QPalette::Highlight).lighter(180));
        paintEntry(*painter, QRectF(option.rect).adjusted(12, 0, -12, 0), index.data(Qt::UserRole).toString(),
                   index.data(Qt::DisplayRole).toString(), textFont(m_owner), palette.color(QPalette::Text));
        painter->restore();
    }

private:
    QWidget *m_owner;
};

// The flag dropdown: paints its closed state itself (flag, name and arrow in the icon colour).
class FlagDropdown : public QComboBox {
public:
    FlagDropdown(ZDLocalePicker *picker, QWidget *context, const QString &country)
        : QComboBox(nullptr), m_picker(picker), m_country(country)
    {
        setObjectName(QStringLiteral("flagDropdown"));
        setCursor(Qt::PointingHandCursor);
        setItemDelegate(new EntryDelegate(this));
        for (const QString &code : countries())
            addItem(QString(), code);
        translate(context);
        setCurrentIndex(std::max(0, static_cast<int>(countries().indexOf(country))));
        setFixedHeight(kEntryHeight);
        connect(this, &QComboBox::activated, this, [this](int index) { m_picker->pick(itemData(index).toString()); });
    }

    const QString &country() const { return m_country; }

    // Takes the keyboard focus as soon as it is shown (it replaces a dropdown that had it).
    void takeFocusWhenShown() { m_takeFocus = true; }

    // The names in the context's localisations (looked up at every build).
    void translate(QWidget *context)
    {
        for (int i = 0; i < count(); ++i)
            setItemText(i, ZDLocalePicker::translateCountry(context, itemData(i).toString()));
    }

    QSize sizeHint() const override
    {
        const QFontMetrics metrics(textFont(this));
        int widest = 0;
        for (int i = 0; i < count(); ++i)
            widest = std::max(widest, metrics.horizontalAdvance(itemText(i)));
        return {qRound(kFlagSize.width()) + 2 + kGap + widest + 4 + kArrowSize, kEntryHeight};
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void showEvent(QShowEvent *event) override
    {
        QComboBox::showEvent(event);
        // Only while the picker still holds the focus for it: nothing took it in between.
        if (std::exchange(m_takeFocus, false) && window()->focusWidget() == m_picker)
            setFocus(Qt::OtherFocusReason);
    }

    void paintEvent(QPaintEvent *) override
    {
        const QColor color = m_picker->isDisabled()
                                 ? ZDLocalePicker::disabledColor
                                 : ThemeScope::iconColor(this).value_or(palette().color(QPalette::WindowText));
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF area(rect());
        paintEntry(painter, area.adjusted(0, 0, -kArrowSize, 0), currentData().toString(), currentText(),
                   textFont(this), color);
        // The drop-down arrow: a small triangle in the middle of a 24 px square.
        const QRectF arrow(area.right() - kArrowSize, area.center().y() - kArrowSize / 2.0, kArrowSize, kArrowSize);
        QPainterPath triangle;
        triangle.moveTo(arrow.left() + 7, arrow.top() + 10);
        triangle.lineTo(arrow.right() - 7, arrow.top() + 10);
        triangle.lineTo(arrow.center().x(), arrow.top() + 15);
        triangle.closeSubpath();
        painter.fillPath(triangle, color);
    }

private:
    ZDLocalePicker *m_picker;
    QString m_country;
    bool m_takeFocus = false;
};

}  // namespace

ZDLocalePicker::ZDLocalePicker(bool disabled, QString cookieKey, QWidget *parent)
    : QWidget(parent), m_disabled(disabled), m_cookieKey(std::move(cookieKey))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setAlignment(Qt::AlignCenter);
    m_consumer = new ZDConsumer<ZDLocaleModel>(
        [this](QWidget *context, const std::shared_ptr<ZDLocaleModel> &model, QWidget *) -> QWidget * {
            m_model = model;
            // Keyed by the country: another language builds a new dropdown with the new selection.
            auto *current = dynamic_cast<FlagDropdown *>(static_cast<BuiltContentHost *>(context)->content());
            if (current && current->country() == model->country()) {
                current->translate(context);
                return current;
            }
            auto *dropdown = new FlagDropdown(this, context, model->country());
            dropdown->setEnabled(!m_disabled);
            // The window's focus widget, also while another window (the list that was just
            // closed) is still the active one.
            if (current && window()->focusWidget() == current) {
                // The focus stays with the picker after a pick. Hiding the old dropdown would hand
                // it to the next control (in the login dialog: LOGIN, which a Space would press),
                // so the picker holds it until the new dropdown is shown and takes it.
                setFocus(Qt::OtherFocusReason);
                dropdown->takeFocusWhenShown();
            }
            return dropdown;
        });
    layout->addWidget(m_consumer);
}

QWidget *ZDLocalePicker::dropdown() const
{
    return m_consumer->content();  // the dropdown replaced by another language may not be gone yet
}

void ZDLocalePicker::setDisabled(bool disabled)
{
    m_disabled = disabled;
    if (QWidget *shown = dropdown())
        shown->setEnabled(!disabled);
    update();
}

QString ZDLocalePicker::shownCountry() const
{
    const auto *shown = dynamic_cast<const FlagDropdown *>(dropdown());
    return shown ? shown->currentData().toString() : QString();
}

QString ZDLocalePicker::translateCountry(QWidget *context, const QString &isoCode)
{
    if (isoCode == QLatin1String("NL"))
        return LocaleText::of(context).countryNL();
    if (isoCode == QLatin1String("US"))
        return LocaleText::of(context).countryUS();
    throw std::logic_error(("Unhandled " + isoCode + " isoCode").toStdString());
}

void ZDLocalePicker::pick(const QString &isoCode)
{
    if (m_disabled || !m_model)
        return;
    ON_ValuePicked(m_model, isoCode);
}

void ZDLocalePicker::ON_ValuePicked(const std::shared_ptr<ZDLocaleModel> &model, const QString &isoCode)
{
    ZDTracerMixin::trace(logger(), isoCode);
    const QString code = isoCode == QLatin1String("NL") ? ZDLocaleModel::dutch : ZDLocaleModel::english;
    if (const std::shared_ptr<ZDLocaleModel> provided = ZDProvider<ZDLocaleModel>::maybeOf(this))
        provided->setLocale(code);
    if (const std::shared_ptr<IApplication> app = ApplicationLookup::find())
        app->setCookie(m_cookieKey, code);  // not waited for
    model->setLocale(code);
}
