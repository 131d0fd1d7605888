#pragma once

#include <QString>
#include <QWidget>

class ZDLocaleModel;

// The language dropdown with two flags: the Netherlands ("NL", "Nederlands") and the United States
// ("US", "English"), showing the model's country. Picking one sets ZDLocaleModel to "nl_NL" or
// "en_US" and stores that under cookieKey through the application object (not waited for).
// While disabled it takes no input and draws its text and arrow in 0xFFDCDCDC. Reads the model
// from a ZDProvider<ZDLocaleModel> above it, and its names from LocaleText (Localizations).
// Traces into the logger "ZDLocalePicker". The keyboard focus stays on the picker after a pick.
class ZDLocalePicker : public QWidget {
public:
    ZDLocalePicker(bool disabled, QString cookieKey, QWidget *parent = nullptr);

    bool isDisabled() const { return m_disabled; }
    void setDisabled(bool disabled);

    // The country shown ("NL" or "US"); empty before the first frame.
    QString shownCountry() const;
    // What picking an entry does (the dropdown calls it).
    void pick(const QString &isoCode);

    // Names and colours of the control, shared with its dropdown.
    static QString translateCountry(QWidget *context, const QString &isoCode);  // throws for others
    static inline const QColor disabledColor = QColor::fromRgba(0xFFDCDCDC);

private:
    void ON_ValuePicked(const std::shared_ptr<ZDLocaleModel> &model, const QString &isoCode);

    QWidget *dropdown() const;

    bool m_disabled;
    QString m_cookieKey;
    class BuiltContentHost *m_consumer = nullptr;
    std::shared_ptr<ZDLocaleModel> m_model;
};
