/*
 * The Dutch LocaleText; each language keeps its own name.
 */
#pragma once

#include "locale_text.h"

class LocaleTextNl : public LocaleText {
public:
    QString countryNL() const override { return QStringLiteral("Nederlands"); }
    QString countryUS() const override { return QStringLiteral("English"); }
};
