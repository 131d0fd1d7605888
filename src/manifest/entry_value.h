/*
 * Gives each entry value type a text form and a ManifestValue form. Strings and booleans keep
 * their own type in the map, while URI references, versions and constraints are stored as their
 * text.
 */
#pragma once

#include "foundation/versions/sem_version.h"
#include "foundation/versions/version_constraint.h"
#include "manifest/manifest_value.h"
#include "manifest/uri_reference.h"

#include <QString>

#include <optional>

// The value types of manifest entries: their text forms and how they are written into a map.
namespace EntryValue {

inline QString text(const QString &value) { return value; }
// Booleans read as lowercase "true" or "false".
inline QString text(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }
inline QString text(const UriReference &value) { return value.text(); }
inline QString text(const SemVersion &value) { return value.toString(); }
inline QString text(const VersionConstraint &value) { return value.toString(); }

inline ManifestValue toValue(const QString &value) { return ManifestValue(value); }
inline ManifestValue toValue(bool value) { return ManifestValue(value); }
// Stored as a string through text(), so the map holds exactly the text form.
inline ManifestValue toValue(const UriReference &value) { return ManifestValue(text(value)); }
inline ManifestValue toValue(const SemVersion &value) { return ManifestValue(text(value)); }
inline ManifestValue toValue(const VersionConstraint &value) { return ManifestValue(text(value)); }

}  // namespace EntryValue
