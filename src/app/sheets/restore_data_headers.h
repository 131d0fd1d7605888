#pragma once

#include <QList>
#include <QString>

// The columns of a restore sheet (a backup file read back) that the data parser looks for.
enum class RestoreDataHeaders { rid, articleNumber, orderAmount };

// "RestoreDataHeaders.<value>".
QString toString(RestoreDataHeaders value);
// Every value, in declaration order.
const QList<RestoreDataHeaders> &restoreDataHeadersValues();
