#include "color_entry.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <utility>

namespace {

// A-Z and the Latin-1 capitals to lower case; every other code unit stays.
char16_t lowerForSort(char16_t u)
{
    return (u >= u'A' && u <= u'Z') || (u >= 0xC0 && u <= 0xD6) || (u >= 0xD8 && u <= 0xDE) ? char16_t(u + 0x20) : u;
}

}  // namespace

int compareBySortName(const ColorEntry &a, const ColorEntry &b)
{
    // Code unit by code unit, lowered on the way: no lowered copy of either name.
    const QString &x = a.sortName, &y = b.sortName;
    const qsizetype n = std::min(x.size(), y.size());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t p = lowerForSort(x.at(i).unicode()), q = lowerForSort(y.at(i).unicode());
        if (p != q)
            return p < q ? -1 : 1;
    }
    return x.size() == y.size() ? 0 : (x.size() < y.size() ? -1 : 1);
}

QString latin1Printf(const char *format, ...)
{
    char text[64];
    va_list arguments;
    va_start(arguments, format);
    const int length = std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    return QString::fromLatin1(text, std::clamp(length, 0, int(sizeof text) - 1));
}

QList<ColorEntry> sortedColorList(QList<ColorEntry> created)
{
    // Sorted where it stands: the list that was built is the list that is kept.
    std::sort(created.begin(), created.end(),
              [](const ColorEntry &x, const ColorEntry &y) { return compareBySortName(x, y) < 0; });
    // Codes that are upper case already (the generated lists) stay shared, uncopied.
    for (ColorEntry &e : created)
        e.hex = std::as_const(e.hex).toUpper();
    return created;
}
