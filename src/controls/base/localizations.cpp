/*
 * Fills the resource map once, at construction, from the delegates that support the locale;
 * equality compares the locale and the delegate pointers, not the loaded resources.
 */
#include "localizations.h"

#include <utility>

Localizations::Localizations(const QLocale &locale, Delegates delegates)
    : m_locale(locale), m_delegates(std::move(delegates))
{
    // Null delegates are skipped, and for a type already loaded the earlier delegate wins without
    // the later one being asked to load.
    for (const auto &d : m_delegates)
        if (d && d->isSupported(m_locale) && !m_resources.contains(d->type()))
            m_resources.emplace(d->type(), d->loadResource(m_locale));
}

bool Localizations::operator==(const Localizations &other) const
{
    return m_locale == other.m_locale && m_delegates == other.m_delegates;
}

std::string Localizations::missingMessage(const std::type_info &type, const QLocale &locale)
{
    return "No localised " + ProviderNotFoundException::readableName(type) + " for the locale " +
           locale.name().toStdString();
}
