#pragma once

#include <QHash>
#include <QString>

// Row and column keys of a sheet: the first cell of each row and each cell of the first row,
// mapped to their positions. A text that occurs more than once keeps its last position.
class Index {
public:
    QHash<QString, int> rowKeys;
    QHash<QString, int> columnKeys;

    void clear();
};
