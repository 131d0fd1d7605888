#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// A semantic version (major.minor.patch with optional pre-release and build parts).
// Ordering follows semver precedence: the build part is ignored, a pre-release sorts below its
// release, numeric identifiers compare as numbers and below alphanumeric ones. Equality compares
// every part, the build included, so two versions may be neither equal nor ordered.
class SemVersion {
public:
    SemVersion(quint64 major, quint64 minor, quint64 patch, QStringList preRelease = {}, QStringList build = {});

    // Throws std::invalid_argument for text that is not a semantic version.
    static SemVersion parse(const QString &text);
    static std::optional<SemVersion> tryParse(const QString &text);

    quint64 major() const { return m_major; }
    quint64 minor() const { return m_minor; }
    quint64 patch() const { return m_patch; }
    const QStringList &preRelease() const { return m_preRelease; }
    const QStringList &build() const { return m_build; }
    bool isPreRelease() const { return !m_preRelease.isEmpty(); }

    // The text the version was parsed from (build part included).
    const QString &toString() const { return m_text; }

    // The lowest version that a caret constraint on this version excludes.
    SemVersion nextBreaking() const;
    // Whether both have the same major, minor and patch numbers.
    bool sameRelease(const SemVersion &other) const;

    // Precedence: negative, zero or positive.
    static int compare(const SemVersion &a, const SemVersion &b);

    friend bool operator==(const SemVersion &a, const SemVersion &b);
    friend bool operator<(const SemVersion &a, const SemVersion &b) { return compare(a, b) < 0; }
    friend bool operator>(const SemVersion &a, const SemVersion &b) { return compare(a, b) > 0; }
    friend bool operator<=(const SemVersion &a, const SemVersion &b) { return compare(a, b) <= 0; }
    friend bool operator>=(const SemVersion &a, const SemVersion &b) { return compare(a, b) >= 0; }

private:
    quint64 m_major;
    quint64 m_minor;
    quint64 m_patch;
    QStringList m_preRelease;
    QStringList m_build;
    QString m_text;
};
