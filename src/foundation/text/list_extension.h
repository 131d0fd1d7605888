#pragma once

#include <QList>
#include <QSet>

#include <algorithm>

namespace ListExtension {

// The values that occur more than once, each once, in the order of their second occurrence.
// Linear in the list's length (hashed), so a huge header row from a hostile file stays cheap.
template <class T>
QList<T> duplicates(const QList<T> &list)
{
    QList<T> result;
    QSet<T> seen;
    QSet<T> reported;
    seen.reserve(list.size());
    for (const T &value : list) {
        if (seen.contains(value)) {
            if (!reported.contains(value)) {
                reported.insert(value);
                result.append(value);
            }
        } else {
            seen.insert(value);
        }
    }
    return result;
}

}  // namespace ListExtension
