/*
 * Names the restore sheet's three column keys as text and lists them, rid first, in declaration
 * order for the parser.
 */
#include "restore_data_headers.h"

QString toString(RestoreDataHeaders value)
{
    switch (value) {
    case RestoreDataHeaders::rid:
        return QStringLiteral("RestoreDataHeaders.rid");
    case RestoreDataHeaders::articleNumber:
        return QStringLiteral("RestoreDataHeaders.articleNumber");
    case RestoreDataHeaders::orderAmount:
        return QStringLiteral("RestoreDataHeaders.orderAmount");
    }
    // Only a value cast in from outside the three enumerators lands here, and it gets an empty
    // text.
    return {};
}

const QList<RestoreDataHeaders> &restoreDataHeadersValues()
{
    static const QList<RestoreDataHeaders> values{RestoreDataHeaders::rid, RestoreDataHeaders::articleNumber,
                                                  RestoreDataHeaders::orderAmount};
    return values;
}
