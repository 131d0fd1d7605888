#pragma once

#include "controls/base/localizations_delegate.h"

#include <QLocale>
#include <QString>

#include <memory>

class QWidget;

// The control kit's own window texts.
class WidgetKitText {
public:
    virtual ~WidgetKitText() = default;
    virtual QString about(const QString &title) const = 0;  // tooltip of the about button

    // The WidgetKitText of the context's localisations; throws when there is none.
    static const WidgetKitText &of(QWidget *context);
    // The localisation delegate the shell registers (English and Dutch).
    static std::shared_ptr<const LocalizationsDelegateBase> delegate();
};

// "en" gives the English, "nl" the Dutch variant; any other language throws std::invalid_argument
// naming the locale.
const WidgetKitText &lookupWidgetKitText(const QLocale &locale);
