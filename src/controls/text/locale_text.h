#pragma once

#include "controls/base/localizations_delegate.h"

#include <QLocale>
#include <QString>

#include <memory>

class QWidget;

// The names that the language picker shows, the same in both languages.
class LocaleText {
public:
    virtual ~LocaleText() = default;
    virtual QString countryNL() const = 0;
    virtual QString countryUS() const = 0;

    // The LocaleText of the context's localisations; throws when there is none.
    static const LocaleText &of(QWidget *context);
    // The localisation delegate the shell registers (English and Dutch).
    static std::shared_ptr<const LocalizationsDelegateBase> delegate();
};

// "en" gives the English, "nl" the Dutch variant; any other language throws std::invalid_argument
// naming the locale.
const LocaleText &lookupLocaleText(const QLocale &locale);
