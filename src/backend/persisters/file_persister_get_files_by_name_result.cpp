/*
 * Reads the "ids" list out of the reply json, checking each entry's type.
 */
#include "file_persister_get_files_by_name_result.h"

std::optional<QStringList> FilePersisterGetFilesByNameResult::ids() const
{
    const JsonValue value = json[QStringLiteral("ids")];
    if (value.isNull())
        return QStringList();
    if (!value.isArray())
        return std::nullopt;
    QStringList ids;
    for (const JsonValue &item : value.asArray()) {
        // One entry that is not a text, as in ["a", 3], makes the whole answer none.
        if (!item.isString())
            return std::nullopt;
        ids.append(item.asString());
    }
    return ids;
}
