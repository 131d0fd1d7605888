/*
 * Maps a locale to its text variant by language alone, so the country is ignored. Both variants
 * are function-local statics built on the first lookup, and any other language throws with the
 * locale's name, such as "de_DE", in the message.
 */
#include "simple_runner_text.h"

#include "simple_runner_text_en.h"
#include "simple_runner_text_nl.h"

#include <stdexcept>

bool SimpleRunnerText::isSupported(const QLocale &locale)
{
    return locale.language() == QLocale::English || locale.language() == QLocale::Dutch;
}

const SimpleRunnerText &lookupSimpleRunnerText(const QLocale &locale)
{
    static const SimpleRunnerTextEn english;
    static const SimpleRunnerTextNl dutch;
    switch (locale.language()) {
    case QLocale::English:
        return english;
    case QLocale::Dutch:
        return dutch;
    default:
        throw std::invalid_argument(
            QStringLiteral("SimpleRunnerText.delegate failed to load unsupported locale \"%1\"")
                .arg(locale.name())
                .toStdString());
    }
}
