#pragma once

#include <QList>
#include <QString>

// The columns of a patch sheet that the data parser looks for.
enum class PatchDataHeaders { articleNumber, orderAmount };

// "PatchDataHeaders.<value>": the form in which the parser's failures name missing columns.
QString toString(PatchDataHeaders value);
// Every value, in declaration order.
const QList<PatchDataHeaders> &patchDataHeadersValues();
