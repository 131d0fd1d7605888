#pragma once

#include <QLocale>

#include <stdexcept>
#include <string>

// The window's texts come in English and Dutch. Only the locale's language code counts ("en" or
// "nl", whatever the country).
inline bool isEnglishOrDutch(const QLocale &locale)
{
    return locale.language() == QLocale::English || locale.language() == QLocale::Dutch;
}

// The English or the Dutch variant of a text class, each made once. Any other language throws
// std::invalid_argument: `failure`, a blank and the locale's name in double quotes.
template <class T, class English, class Dutch>
const T &lookupEnglishOrDutch(const QLocale &locale, const char *failure)
{
    static const English english;
    static const Dutch dutch;
    switch (locale.language()) {
    case QLocale::English: return english;
    case QLocale::Dutch: return dutch;
    default: throw std::invalid_argument(std::string(failure) + " \"" + locale.name().toStdString() + "\"");
    }
}
