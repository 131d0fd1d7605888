#pragma once

#include "manifest/manifest_value.h"

#include <QString>

// Reads YAML text as one document. Scalars are typed by the YAML 1.2 core schema: a quoted or
// block scalar is a text; a plain one is none, a truth value, an integer or a real number when it
// has that form, else a text. A repeated key in a mapping, a second document, an unknown tag, a
// mapping or sequence as a key, and documents nested or expanded (through aliases) beyond fixed
// limits are errors (YamlReadException). An empty text reads as none.
class YamlDocumentReader {
public:
    static constexpr int maxDepth = 200;
    static constexpr int maxNodes = 20000;

    static ManifestValue read(const QString &text);

    // The core-schema reading of a plain scalar.
    static ManifestValue typedPlainScalar(const QString &text);
};
