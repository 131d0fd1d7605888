/*
 * Decides whether a previewer is present. It accepts mutool when the tool reports version 1.24.0
 * or later, or no readable version; otherwise it falls back to ImageMagick's convert. Each tool is
 * looked for on PATH first and then in the tool search folders, and both paths are cached along
 * with the answer.
 */
#include "file_to_preview_service.h"

#include "foundation/versions/sem_version.h"
#include "local_services/executable_lookup.h"
#include "local_services/local_service_not_present_exception.h"
#include "local_services/local_tool_environment.h"
#include "local_services/tool_process.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace {

// Falls back to the tool search folders, followed by PATH again, only when PATH alone has no
// match.
QString findPreferringProcessPath(const QString &name)
{
    QString path = ExecutableLookup::findOnProcessPath(name);
    if (path.isEmpty())
        path = ExecutableLookup::findOnSearchPath(name, LocalToolEnvironment::current().toolSearchPath);
    return path;
}

// The version a tool reports; a text that is not a full semantic version is read by its leading
// "major.minor[.patch]" numbers, and without those nothing can be said.
std::optional<SemVersion> readVersion(const QString &text)
{
    if (auto v = SemVersion::tryParse(text))
        return v;
    // Used only when full parsing fails. Each part may have up to nine digits. A missing patch
    // number captures empty text, which reads as 0, so "1.24 (build)" gives 1.24.0.
    static const QRegularExpression leading(QStringLiteral(R"(^(\d{1,9})\.(\d{1,9})(?:\.(\d{1,9}))?)"));
    const auto m = leading.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    return SemVersion(m.captured(1).toULongLong(), m.captured(2).toULongLong(), m.captured(3).toULongLong());
}

}  // namespace

FileToPreviewService &FileToPreviewService::instance()
{
    static FileToPreviewService singleton;
    return singleton;
}

// Clears both tool paths along with the base class's cached answer and path.
void FileToPreviewService::resetState()
{
    AbstractService::resetState();
    m_mutoolPath.clear();
    m_convertPath.clear();
}

bool FileToPreviewService::isUsableMutool(const QString &path)
{
    // Runs "mutool draw -v" with the tool time-out.
    const auto result = ToolProcess::run(path, {QStringLiteral("draw"), QStringLiteral("-v")},
                                         LocalToolEnvironment::current().toolTimeout);
    if (result.timedOut)
        return false;  // a mutool that cannot even tell its version is of no use
    // Standard output and standard error are searched together, since the version text may appear
    // in either.
    QString text = QString::fromLocal8Bit(result.standardOutput + result.standardError);
    // Line breaks become blanks so that the marker " version " can still match when a line break
    // sits next to it.
    text.replace(QLatin1String("\r\n"), QLatin1String(" ")).replace(u'\n', u' ').replace(u'\r', u' ');
    const QLatin1String marker(" version ");
    const qsizetype at = text.indexOf(marker);
    // With no marker at all, the mutool is taken as usable.
    if (at < 0)
        return true;
    const auto version = readVersion(text.mid(at + marker.size()).trimmed());
    // An unreadable version also passes. For example, "mutool version 1.23.0" reads as 1.23.0,
    // which is below 1.24.0, so the result is false.
    return !version || *version >= SemVersion(1, 24, 0);
}

bool FileToPreviewService::isPresent()
{
    if (m_present)
        return *m_present;
    // Both tools are looked up on every first call, so convertPath is filled even when mutool
    // qualifies.
    m_mutoolPath = findPreferringProcessPath(QStringLiteral("mutool"));
    m_convertPath = findPreferringProcessPath(QStringLiteral("convert"));
    // A timed-out or too-old mutool is dropped, which leaves convert as the only candidate.
    if (!m_mutoolPath.isEmpty() && !isUsableMutool(m_mutoolPath))
        m_mutoolPath.clear();
    // Throws only when neither tool is found; nothing is cached in that case, so the next call
    // searches again.
    if (m_mutoolPath.isEmpty() && m_convertPath.isEmpty())
        throw LocalServiceNotPresentException(QStringLiteral(
            "Use 'brew install mupdf-tools ffmpeg imagemagick' to install MuPDF, ffmpeg and ImageMagick."));
    // Found paths are checked for existence again; if a path vanished in between, false is cached
    // without any hint.
    m_present = (!m_mutoolPath.isEmpty() && QFileInfo::exists(m_mutoolPath))
        || (!m_convertPath.isEmpty() && QFileInfo::exists(m_convertPath));
    return *m_present;
}
