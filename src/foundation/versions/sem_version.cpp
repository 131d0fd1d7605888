/*
 * Parses, prints and orders semantic versions. tryParse matches the whole text against one pattern
 * and converts the three core numbers. It also rejects numeric pre-release identifiers with
 * leading zeros, which the pattern itself lets through; parse wraps tryParse with an exception.
 * The constructor builds m_text from the parts. compare ranks by precedence using
 * compareIdentifiers for pre-release parts and never looks at build identifiers, while operator==
 * does.
 */
#include "sem_version.h"

#include <QRegularExpression>

#include <stdexcept>

namespace {

// The pattern is built once, and the anchors force a match of the whole text, so "01.0.0" or "1.0"
// fails.
const QRegularExpression &versionPattern()
{
    // Identifiers are ASCII alphanumerics and hyphens; numeric core parts without leading zeros.
    static const QRegularExpression re(
        QStringLiteral(R"(^(0|[1-9][0-9]*)\.(0|[1-9][0-9]*)\.(0|[1-9][0-9]*))"
                       R"((?:-([0-9A-Za-z-]+(?:\.[0-9A-Za-z-]+)*))?)"
                       R"((?:\+([0-9A-Za-z-]+(?:\.[0-9A-Za-z-]+)*))?$)"));
    return re;
}

bool isNumeric(const QString &id)
{
    for (QChar c : id)
        if (c < u'0' || c > u'9')
            return false;
    return !id.isEmpty();
}

// Numeric identifiers sort below alphanumeric ones: "1" < "alpha". Alphanumeric ones compare by
// code unit, so "Beta" < "alpha".
int compareIdentifiers(const QString &a, const QString &b)
{
    const bool an = isNumeric(a), bn = isNumeric(b);
    if (an && bn) {
        // No leading zeros, so the longer number is the larger one.
        if (a.size() != b.size())
            return a.size() < b.size() ? -1 : 1;
        return QString::compare(a, b) < 0 ? -1 : (a == b ? 0 : 1);
    }
    if (an != bn)
        return an ? -1 : 1;
    const int c = QString::compare(a, b, Qt::CaseSensitive);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

QString buildText(quint64 major, quint64 minor, quint64 patch, const QStringList &pre, const QStringList &build)
{
    QString t = QStringLiteral("%1.%2.%3").arg(major).arg(minor).arg(patch);
    if (!pre.isEmpty())
        t += u'-' + pre.join(u'.');
    if (!build.isEmpty())
        t += u'+' + build.join(u'.');
    return t;
}

}  // namespace

SemVersion::SemVersion(quint64 major, quint64 minor, quint64 patch, QStringList preRelease, QStringList build)
    : m_major(major), m_minor(minor), m_patch(patch), m_preRelease(std::move(preRelease)), m_build(std::move(build)),
      m_text(buildText(m_major, m_minor, m_patch, m_preRelease, m_build))
{
}

std::optional<SemVersion> SemVersion::tryParse(const QString &text)
{
    const auto m = versionPattern().match(text);
    if (!m.hasMatch())
        return std::nullopt;
    bool ok1 = false, ok2 = false, ok3 = false;
    const quint64 major = m.captured(1).toULongLong(&ok1);
    const quint64 minor = m.captured(2).toULongLong(&ok2);
    const quint64 patch = m.captured(3).toULongLong(&ok3);
    // The pattern admits any count of digits, so a core number beyond 2^64-1 fails here in
    // toULongLong.
    if (!ok1 || !ok2 || !ok3)
        return std::nullopt;  // out of range
    // The pattern forbids empty identifiers, so an empty capture means the part is absent.
    QStringList pre = m.captured(4).isEmpty() ? QStringList() : m.captured(4).split(u'.');
    for (const QString &id : pre)
        if (isNumeric(id) && id.size() > 1 && id.startsWith(u'0'))
            return std::nullopt;
    QStringList build = m.captured(5).isEmpty() ? QStringList() : m.captured(5).split(u'.');
    return SemVersion(major, minor, patch, std::move(pre), std::move(build));
}

SemVersion SemVersion::parse(const QString &text)
{
    if (auto v = tryParse(text))
        return *v;
    throw std::invalid_argument(QStringLiteral("Could not parse \"%1\" as a semantic version.").arg(text).toStdString());
}

// The first non-zero component is bumped and pre-release and build parts are dropped: 1.2.3 gives
// 2.0.0, 0.2.3 gives 0.3.0, and 0.0.3 gives 0.0.4.
SemVersion SemVersion::nextBreaking() const
{
    if (m_major > 0)
        return SemVersion(m_major + 1, 0, 0);
    if (m_minor > 0)
        return SemVersion(0, m_minor + 1, 0);
    return SemVersion(0, 0, m_patch + 1);
}

bool SemVersion::sameRelease(const SemVersion &other) const
{
    return m_major == other.m_major && m_minor == other.m_minor && m_patch == other.m_patch;
}

int SemVersion::compare(const SemVersion &a, const SemVersion &b)
{
    if (a.m_major != b.m_major)
        return a.m_major < b.m_major ? -1 : 1;
    if (a.m_minor != b.m_minor)
        return a.m_minor < b.m_minor ? -1 : 1;
    if (a.m_patch != b.m_patch)
        return a.m_patch < b.m_patch ? -1 : 1;
    // A release outranks its pre-releases: 1.0.0-alpha < 1.0.0.
    if (a.m_preRelease.isEmpty() || b.m_preRelease.isEmpty()) {
        if (a.m_preRelease.isEmpty() == b.m_preRelease.isEmpty())
            return 0;
        return a.m_preRelease.isEmpty() ? 1 : -1;
    }
    const qsizetype n = std::min(a.m_preRelease.size(), b.m_preRelease.size());
    for (qsizetype i = 0; i < n; ++i)
        if (const int c = compareIdentifiers(a.m_preRelease[i], b.m_preRelease[i]))
            return c;
    if (a.m_preRelease.size() == b.m_preRelease.size())
        return 0;
    // With an equal prefix, more identifiers rank higher: 1.0.0-alpha < 1.0.0-alpha.1.
    return a.m_preRelease.size() < b.m_preRelease.size() ? -1 : 1;
}

bool operator==(const SemVersion &a, const SemVersion &b)
{
    // Build parts count here, so 1.0.0+a != 1.0.0+b although compare gives 0.
    return a.m_major == b.m_major && a.m_minor == b.m_minor && a.m_patch == b.m_patch
        && a.m_preRelease == b.m_preRelease && a.m_build == b.m_build;
}
