#pragma once

#include "manifest/executable.h"
#include "manifest/key_list.h"

// The section "executables": written as a map of name to script, in list order.
class Executables : public KeyList<Executable> {
public:
    Executables() : KeyList(QStringLiteral("executables")) {}

    QStringList keys() const;
    void toJson(ManifestValue &map) const;
};
