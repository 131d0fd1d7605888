/*
 * Names the patch sheet's column keys as text and lists them in declaration order for the parser.
 */
#include "patch_data_headers.h"

QString toString(PatchDataHeaders value)
{
    switch (value) {
    case PatchDataHeaders::articleNumber:
        return QStringLiteral("PatchDataHeaders.articleNumber");
    case PatchDataHeaders::orderAmount:
        return QStringLiteral("PatchDataHeaders.orderAmount");
    }
    // Reached only by a value outside the enum, which gets an empty text.
    return {};
}

const QList<PatchDataHeaders> &patchDataHeadersValues()
{
    static const QList<PatchDataHeaders> values{PatchDataHeaders::articleNumber, PatchDataHeaders::orderAmount};
    return values;
}
