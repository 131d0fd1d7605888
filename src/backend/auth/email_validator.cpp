/*
 * Checks only the shape of an e-mail address, rejecting white space first.
 */
#include "email_validator.h"

bool EmailValidator::isValid(const QString &address)
{
    for (const QChar c : address)
        if (c.isSpace())
            return false;
    if (address.count(QLatin1Char('@')) != 1)
        return false;
    const qsizetype at = address.indexOf(QLatin1Char('@'));
    if (at == 0)
        return false;
    const QStringView domain = QStringView(address).mid(at + 1);
    const qsizetype dot = domain.indexOf(QLatin1Char('.'), 1);
    return dot > 0 && dot < domain.size() - 1;
}
