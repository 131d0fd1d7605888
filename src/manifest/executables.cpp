/*
 * Lists and writes the executables section. An unset list has no keys and writes nothing.
 */
#include "executables.h"

QStringList Executables::keys() const
{
    QStringList names;
    if (value)
        for (const Executable &e : *value)
            names << e.key;
    return names;
}

void Executables::toJson(ManifestValue &map) const
{
    if (!value)
        return;
    ManifestValue section = ManifestValue::map();
    for (const Executable &e : *value)
        section.set(e.key, ManifestValue(e.value.value_or(QString())));
    map.set(key, std::move(section));
}
