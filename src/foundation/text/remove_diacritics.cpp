#include "remove_diacritics.h"

QString removeDiacritics(const QString &text)
{
    // Canonical decomposition splits a letter from its combining marks, which are then dropped.
    const QString decomposed = text.normalized(QString::NormalizationForm_D);
    QString result;
    result.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        if (c.category() == QChar::Mark_NonSpacing)
            continue;
        // Letters whose stroke is part of the letter itself and so has no decomposition.
        switch (c.unicode()) {
        case u'Ø': result += QLatin1Char('O'); break;
        case u'ø': result += QLatin1Char('o'); break;
        case u'Ł': result += QLatin1Char('L'); break;
        case u'ł': result += QLatin1Char('l'); break;
        case u'Đ': result += QLatin1Char('D'); break;
        case u'đ': result += QLatin1Char('d'); break;
        default: result += c;
        }
    }
    // Recompose what was not a diacritic (Hangul syllables and the like stay as they were).
    return result.normalized(QString::NormalizationForm_C);
}
