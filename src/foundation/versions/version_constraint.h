#pragma once

#include "sem_version.h"

#include <QString>

#include <optional>

// A set of allowed versions: "any", one exact version ("1.2.3"), a caret form ("^1.2.3": from the
// version up to the next breaking one) or a range of comparisons (">=1.0.0 <2.0.0"; several
// comparisons intersect). Matching uses precedence, so build parts are ignored. An exclusive upper
// bound that is a release ("<2.0.0") does not admit that release's pre-releases ("2.0.0-beta"),
// unless the lower bound is itself a pre-release of it.
class VersionConstraint {
public:
    enum class Kind { Any, Exact, Caret, Range };

    // Throws std::invalid_argument for text that is none of the forms, or a range that holds nothing.
    static VersionConstraint parse(const QString &text);

    static VersionConstraint any();
    static VersionConstraint exact(const SemVersion &version);
    static VersionConstraint caret(const SemVersion &version);
    // At least one bound; throws std::invalid_argument when no version lies between them.
    static VersionConstraint range(std::optional<SemVersion> min, bool includeMin, std::optional<SemVersion> max,
                                   bool includeMax);

    Kind kind() const { return m_kind; }
    const std::optional<SemVersion> &min() const { return m_min; }
    const std::optional<SemVersion> &max() const { return m_max; }
    bool includeMin() const { return m_includeMin; }
    bool includeMax() const { return m_includeMax; }

    bool allows(const SemVersion &version) const;

    // Canonical text: "any", the version, "^" and the version, or the bounds as ">=a <b".
    QString toString() const;

    friend bool operator==(const VersionConstraint &a, const VersionConstraint &b);

private:
    VersionConstraint() = default;

    Kind m_kind = Kind::Any;
    std::optional<SemVersion> m_min;  // for Exact and Caret: the version itself
    std::optional<SemVersion> m_max;
    bool m_includeMin = false;
    bool m_includeMax = false;
};
