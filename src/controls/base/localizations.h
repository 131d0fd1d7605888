#pragma once

#include "foundation/widgets/read_context.h"
#include "localizations_delegate.h"

#include <QLocale>
#include <QString>

#include <map>
#include <memory>
#include <stdexcept>
#include <typeindex>
#include <vector>

class QWidget;

// The localised resources of one locale: for each delegate that supports the locale, what it
// loads, by the resource's type (the first delegate of a type wins). The shell provides one as
// ZDProvider<Localizations> above the window and hands down a new one when the language changes;
// every widget that looked a text up with of() is rebuilt then.
class Localizations {
public:
    using Delegates = std::vector<std::shared_ptr<const LocalizationsDelegateBase>>;

    Localizations(const QLocale &locale, Delegates delegates);

    const QLocale &locale() const { return m_locale; }
    const Delegates &delegates() const { return m_delegates; }

    // The loaded resource of type T, or nullptr.
    template <class T>
    const T *resource() const
    {
        auto it = m_resources.find(typeid(T));
        return it == m_resources.end() ? nullptr : static_cast<const T *>(it->second);
    }

    // The resource T of the nearest provided localisations above the context (the context hears
    // of a new locale). Throws ProviderNotFoundException without localisations and
    // std::logic_error when none of their delegates gave a T.
    template <class T>
    static const T &of(QWidget *context)
    {
        const std::shared_ptr<Localizations> localizations = ReadContext::read<Localizations>(context);
        if (const T *found = localizations->resource<T>())
            return *found;
        throw std::logic_error(missingMessage(typeid(T), localizations->locale()));
    }

    // Same locale and the same delegates.
    bool operator==(const Localizations &other) const;

private:
    static std::string missingMessage(const std::type_info &type, const QLocale &locale);

    QLocale m_locale;
    Delegates m_delegates;
    std::map<std::type_index, const void *> m_resources;
};
