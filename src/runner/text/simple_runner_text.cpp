/*
 * Chooses the shell's text variant through the shared English-or-Dutch helper, passing the message
 * prefix that an unsupported locale's error carries.
 */
#include "simple_runner_text.h"

#include "simple_runner_text_en.h"
#include "simple_runner_text_nl.h"

#include "foundation/text/english_or_dutch.h"

bool SimpleRunnerText::isSupported(const QLocale &locale)
{
    return isEnglishOrDutch(locale);
}

const SimpleRunnerText &lookupSimpleRunnerText(const QLocale &locale)
{
    return lookupEnglishOrDutch<SimpleRunnerText, SimpleRunnerTextEn, SimpleRunnerTextNl>(
        locale, "SimpleRunnerText.delegate failed to load unsupported locale");
}
