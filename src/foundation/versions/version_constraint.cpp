/*
 * Builds, parses, prints and tests version constraints, each stored as optional lower and upper
 * SemVersion bounds with inclusive flags and a kind. exact uses one version as both inclusive
 * bounds. caret spans from a version up to its nextBreaking, excluded. range checks explicit
 * bounds and collapses equal ones to exact. parse maps text onto these factories, toString writes
 * a constraint back according to its kind, and allows tests a version against the bounds plus one
 * extra rule for pre-releases.
 */
#include "version_constraint.h"

#include <stdexcept>

namespace {

// Every parse error message quotes the input as given, before trimming.
[[noreturn]] void fail(const QString &text, const QString &why)
{
    throw std::invalid_argument(
        QStringLiteral("Could not parse version constraint \"%1\": %2.").arg(text, why).toStdString());
}

// Only space and tab separate tokens; other white space becomes part of a version token and makes
// it fail.
bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

}  // namespace

VersionConstraint VersionConstraint::any()
{
    return VersionConstraint();
}

VersionConstraint VersionConstraint::exact(const SemVersion &version)
{
    VersionConstraint c;
    c.m_kind = Kind::Exact;
    c.m_min = version;
    c.m_max = version;
    c.m_includeMin = c.m_includeMax = true;
    return c;
}

VersionConstraint VersionConstraint::caret(const SemVersion &version)
{
    VersionConstraint c;
    c.m_kind = Kind::Caret;
    c.m_min = version;
    c.m_includeMin = true;
    c.m_max = version.nextBreaking();
    c.m_includeMax = false;
    return c;
}

VersionConstraint VersionConstraint::range(std::optional<SemVersion> min, bool includeMin,
                                           std::optional<SemVersion> max, bool includeMax)
{
    if (!min && !max)
        throw std::invalid_argument("A version range needs at least one bound.");
    if (min && max) {
        const int c = SemVersion::compare(*min, *max);
        // A bound pair holds nothing when min > max, or when they are equal and either side is
        // exclusive, as in ">=1.0.0 <1.0.0".
        if (c > 0 || (c == 0 && !(includeMin && includeMax)))
            throw std::invalid_argument(QStringLiteral("The version range from %1 to %2 holds no version.")
                                            .arg(min->toString(), max->toString())
                                            .toStdString());
        // Equal inclusive bounds become an exact constraint, so kind, toString and equality follow
        // the exact form.
        if (c == 0)
            return exact(*min);
    }
    VersionConstraint r;
    r.m_kind = Kind::Range;
    r.m_min = std::move(min);
    // An absent bound always gets a false flag, so operator== does not depend on the flag passed
    // for it.
    r.m_includeMin = r.m_min && includeMin;
    r.m_max = std::move(max);
    r.m_includeMax = r.m_max && includeMax;
    return r;
}

VersionConstraint VersionConstraint::parse(const QString &input)
{
    // QString::trimmed strips a wider set of white space than isBlank. The checks that follow
    // dispatch in this order: "any", then caret, then a leading digit for a bare version, then
    // comparisons.
    const QString text = input.trimmed();
    if (text.isEmpty())
        fail(input, QStringLiteral("it is empty"));
    if (text == QLatin1String("any"))
        return any();
    if (text.startsWith(u'^')) {
        const auto v = SemVersion::tryParse(text.mid(1));
        if (!v)
            fail(input, QStringLiteral("\"^\" must be followed by a version"));
        return caret(*v);
    }
    // A leading digit means a bare version, so "1.2.3 <2.0.0" fails as not a version instead of
    // being read as a range.
    if (text[0].isDigit()) {
        const auto v = SemVersion::tryParse(text);
        if (!v)
            fail(input, QStringLiteral("not a version"));
        return exact(*v);
    }

    std::optional<SemVersion> min, max;
    bool includeMin = false, includeMax = false;
    qsizetype i = 0;
    while (i < text.size()) {
        while (i < text.size() && isBlank(text[i]))
            ++i;
        if (i == text.size())
            break;
        QString op;
        // ">=" and "<=" are tried before ">" and "<"; otherwise ">=1.0.0" would take ">" and leave
        // "=1.0.0". There is no "=" operator.
        for (const char *candidate : {">=", "<=", ">", "<"}) {
            if (text.mid(i).startsWith(QLatin1String(candidate))) {
                op = QLatin1String(candidate);
                break;
            }
        }
        if (op.isEmpty())
            fail(input, QStringLiteral("expected \">=\", \">\", \"<=\" or \"<\" at position %1").arg(i));
        i += op.size();
        while (i < text.size() && isBlank(text[i]))
            ++i;
        const qsizetype start = i;
        // The version token runs to the next blank, so ">=1.0.0<2.0.0" reads "1.0.0<2.0.0" as one
        // token and fails.
        while (i < text.size() && !isBlank(text[i]))
            ++i;
        const auto v = SemVersion::tryParse(text.mid(start, i - start));
        if (!v)
            fail(input, QStringLiteral("\"%1\" must be followed by a version").arg(op));
        // Several comparisons intersect: keep the tighter bound; on a tie the exclusive one wins.
        if (op.startsWith(u'>')) {
            const bool inclusive = op == QLatin1String(">=");
            // With no lower bound yet, c is 1 so the first one is always taken. ">=1.0.0 >1.0.0"
            // ends with an exclusive 1.0.0, and so does ">1.0.0 >=1.0.0".
            const int c = min ? SemVersion::compare(*v, *min) : 1;
            if (c > 0 || (c == 0 && !inclusive)) {
                min = *v;
                includeMin = inclusive;
            }
        } else {
            const bool inclusive = op == QLatin1String("<=");
            const int c = max ? SemVersion::compare(*v, *max) : -1;
            if (c < 0 || (c == 0 && !inclusive)) {
                max = *v;
                includeMax = inclusive;
            }
        }
    }
    try {
        // Errors from range are raised again through fail so that the message names the input.
        return range(min, includeMin, max, includeMax);
    } catch (const std::invalid_argument &e) {
        fail(input, QString::fromUtf8(e.what()));
    }
}

bool VersionConstraint::allows(const SemVersion &version) const
{
    // Any accepts every version, pre-releases included.
    if (m_kind == Kind::Any)
        return true;
    if (m_min) {
        const int c = SemVersion::compare(version, *m_min);
        if (c < 0 || (c == 0 && !m_includeMin))
            return false;
    }
    if (m_max) {
        const int c = SemVersion::compare(version, *m_max);
        if (c > 0 || (c == 0 && !m_includeMax))
            return false;
        // Below an exclusive upper bound that is a release, pre-releases of that same release are
        // excluded: ^1.2.3 rejects 2.0.0-beta even though it ranks below 2.0.0. The exception is a
        // lower bound that is itself a pre-release of that release, so ">=2.0.0-alpha <2.0.0"
        // still allows 2.0.0-beta.
        if (!m_includeMax && !m_max->isPreRelease() && version.isPreRelease() && version.sameRelease(*m_max)
            && !(m_min && m_min->isPreRelease() && m_min->sameRelease(*m_max)))
            return false;
    }
    return true;
}

QString VersionConstraint::toString() const
{
    // Exact and Caret print from the lower bound alone; a range collapsed to exact prints as a
    // bare version.
    switch (m_kind) {
    case Kind::Any:
        return QStringLiteral("any");
    case Kind::Exact:
        return m_min->toString();
    case Kind::Caret:
        return u'^' + m_min->toString();
    case Kind::Range:
        break;
    }
    QString t;
    if (m_min)
        t += (m_includeMin ? QStringLiteral(">=") : QStringLiteral(">")) + m_min->toString();
    if (m_max) {
        if (!t.isEmpty())
            t += u' ';
        t += (m_includeMax ? QStringLiteral("<=") : QStringLiteral("<")) + m_max->toString();
    }
    return t;
}

bool operator==(const VersionConstraint &a, const VersionConstraint &b)
{
    // Kinds must match and bounds compare with SemVersion == (build parts included), so ^1.0.0 and
    // ">=1.0.0 <2.0.0" are unequal.
    return a.m_kind == b.m_kind && a.m_min == b.m_min && a.m_max == b.m_max && a.m_includeMin == b.m_includeMin
        && a.m_includeMax == b.m_includeMax;
}
