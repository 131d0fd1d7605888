#pragma once

#include "manifest/manifest_value.h"

#include <QString>

// Writes a map as block-style YAML with an indentation of two blanks, then drops the quotes of
// single-line values that need none. Every choice is made so that reading the text back gives the
// same values: a text that would read as another kind (true, 1.0, null) or that YAML could not
// hold bare keeps its quotes, and the lines inside a multi-line text are never touched.
class YamlTextWriter {
public:
    // Longer keys are written in the explicit form ("? key" and ": value" on the next line).
    static constexpr int maxImplicitKeyBytes = 1024;

    static QString write(const ManifestValue &map);

    // Shortest decimal text that reads back as the same number (".0" for whole numbers); the
    // non-finite numbers in their YAML form.
    static QString realText(double value);
    // Whether the text, written bare as a value or key, reads back as that same text.
    static bool isPlainSafe(const QString &text);

private:
    struct Line {
        QString text;
        bool literal = false;  // a line of a multi-line text: written as it is
    };
    using Lines = std::vector<Line>;

    static Lines valueLines(const ManifestValue &value);
    static Lines textLines(const QString &text);
    static QString scalarText(const QString &text);
    static QString keyText(const ManifestValue &key);
    static QString quoted(const QString &text);
    static QString applyQuoteRule(const QString &line);
};
