#pragma once

#include "foundation/text/english_or_dutch.h"

#include <QLocale>

#include <typeindex>

// Loads one kind of localised resource (a text class) for a locale. The shell hands a list of
// delegates to Localizations, which loads every supported one.
class LocalizationsDelegateBase {
public:
    virtual ~LocalizationsDelegateBase() = default;

    virtual std::type_index type() const = 0;  // the kind of resource it loads
    virtual bool isSupported(const QLocale &locale) const = 0;
    // Whether resources must be loaded again after this delegate replaced `old`.
    virtual bool shouldReload(const LocalizationsDelegateBase &old) const = 0;
    // The resource for a supported locale; it lives as long as the program.
    virtual const void *loadResource(const QLocale &locale) const = 0;
};

template <class T>
class LocalizationsDelegate : public LocalizationsDelegateBase {
public:
    std::type_index type() const final { return typeid(T); }
    bool shouldReload(const LocalizationsDelegateBase &) const override { return false; }
    // Available at once: the resources of this system are constant text classes.
    virtual const T &load(const QLocale &locale) const = 0;

private:
    const void *loadResource(const QLocale &locale) const final { return &load(locale); }
};

// The delegate of a text class with an English and a Dutch variant: only the language code counts
// ("en" or "nl", whatever the country), and `lookup` picks the variant.
template <class T, const T &(*lookup)(const QLocale &)>
class EnglishDutchDelegate : public LocalizationsDelegate<T> {
public:
    bool isSupported(const QLocale &locale) const override { return isEnglishOrDutch(locale); }
    const T &load(const QLocale &locale) const override { return lookup(locale); }
};
