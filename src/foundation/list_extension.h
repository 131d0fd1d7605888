#pragma once

#include <QList>

#include <algorithm>

namespace ListExtension {

// The values that occur more than once, each once, in the order of their second occurrence.
template <class T>
QList<T> duplicates(const QList<T> &list)
{
    QList<T> result;
    QList<T> seen;
    for (const T &value : list) {
        if (seen.contains(value)) {
            if (!result.contains(value))
                result.append(value);
        } else {
            seen.append(value);
        }
    }
    return result;
}

}  // namespace ListExtension
