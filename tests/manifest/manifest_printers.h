/*
 * Gives gtest readable output on failure: a QString in double quotes, a ManifestValue as its text
 * form, and a ZDManifest as written text on a fresh line.
 */
#pragma once

#include "manifest/manifest_value.h"
#include "manifest/yaml_text_writer.h"
#include "manifest/zd_manifest.h"

#include <QString>

#include <ostream>

inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

inline void PrintTo(const ManifestValue &value, std::ostream *os)
{
    *os << value.textForm().toStdString();
}

inline void PrintTo(const ZDManifest &manifest, std::ostream *os)
{
    *os << "\n" << manifest.toString().toStdString();
}
