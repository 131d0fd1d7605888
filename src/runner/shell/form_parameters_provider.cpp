/*
 * Keeps a form's file and its form-state file beside it. Choosing a file reads the JSON there into
 * the host's values, and writing turns toJson() into indented text saved through QSaveFile. The
 * login name becomes "<username>" on write and turns back on read, one whole path segment at a
 * time. Read failures are caught in setFile and reported as a form error line, while write
 * failures throw FormStateFileException.
 */
#include "form_parameters_provider.h"

#include "runner/events/form_error_event.h"
#include "runner/failure/failure.h"

#include "foundation/ordering/event_bus.h"
#include "foundation/platform/platform_util.h"
#include "foundation/platform/service_locator.h"
#include "foundation/platform/time_based_uuid.h"
#include "foundation/text/file_extension.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <nlohmann/json.hpp>

namespace {

const QString usernamePlaceholder = QStringLiteral("<username>");

// Replaces `segment` wherever it stands between two "/" by `by`. Neighbouring segments share
// their "/", so "/u1/u1/" has two of them; a plain replace of "/u1/" would skip the second.
QString replaceSegment(const QString &text, const QString &segment, const QString &by)
{
    QString result;
    qsizetype copied = 0;
    // Example: "/u1/u1/" with segment "u1" and by "X" matches at 1 and then at 4, giving "/X/X/".
    for (qsizetype at = text.indexOf(segment); at >= 0; at = text.indexOf(segment, at + 1)) {
        const qsizetype end = at + segment.size();
        // Only whole segments count: a match at the very start or end of the text, or inside
        // "/u1x/", is left as it stands.
        if (at == 0 || text[at - 1] != u'/' || end >= text.size() || text[end] != u'/')
            continue;
        result += QStringView(text).mid(copied, at - copied);
        result += by;
        copied = end;
        // The next search starts at end, so this match's closing "/" can open the next one.
        at = end - 1;
    }
    result += QStringView(text).mid(copied);
    return result;
}

}  // namespace

FormParametersProvider::FormParametersProvider() : m_uuid(timeBasedUuid()) {}

QString FormParametersProvider::guiFileOf(const QString &file)
{
    return FileExtension::changeExtension(file, QStringLiteral("gui"));
}

std::optional<QString> FormParametersProvider::loginName() const
{
    const std::optional<QString> name = PlatformUtil::username();
    if (!name || name->isEmpty())
        return std::nullopt;
    return name;
}

void FormParametersProvider::setFile(FormFile file)
{
    // Files are compared by pointer, so a new FormFile for the same path still rereads the state
    // file.
    if (file == m_file)
        return;
    m_file = std::move(file);
    // A failed read is reported, and listeners are still notified so they see the new file.
    try {
        readFromGuiJson();
    } catch (...) {
        reportReadFailure(Failure::capture(std::current_exception()).text);
    }
    notifyListeners();
}

void FormParametersProvider::clear()
{
    // The identity is renewed even when no file is held, but listeners only hear of it when a file
    // is dropped.
    m_uuid = timeBasedUuid();
    if (!m_file)
        return;
    m_file.reset();
    notifyListeners();
}

void FormParametersProvider::doPrepareStart(QWidget *, std::function<void(bool)> proceed) { proceed(true); }

void FormParametersProvider::doWriteToGuiJson()
{
    if (!m_file)
        return;
    const QString target = guiFileOf(*m_file);
    const JsonObject map = toJson();
    // A map with fewer than two members writes nothing and leaves any earlier file untouched.
    if (map.size() < 2)
        return;
    QString text = map.toIndentedString();
    // For example, "/home/u1/data" is stored as "/home/<username>/data".
    if (const auto name = loginName())
        text = replaceSegment(text, *name, usernamePlaceholder);

    const auto fail = [&](const QString &reason) {
        throw FormStateFileException(
            QStringLiteral("The form state could not be written to %1: %2").arg(target, reason).toStdString());
    };
    const QString folder = QFileInfo(target).absolutePath();
    if (!QDir().mkpath(folder))
        fail(QStringLiteral("cannot create the folder %1").arg(folder));
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        fail(out.errorString());
    const QByteArray bytes = text.toUtf8();
    if (out.write(bytes) != bytes.size()) {
        const QString reason = out.errorString();
        out.cancelWriting();
        fail(reason);
    }
    // The target is replaced only on commit, so every earlier failure leaves the old file as it
    // was.
    if (!out.commit())
        fail(out.errorString());
}

void FormParametersProvider::readFromGuiJson()
{
    if (!m_file)
        return;
    const QString source = guiFileOf(*m_file);
    // A missing state file is not an error, and the form keeps its current values.
    if (!QFileInfo::exists(source))
        return;
    const auto fail = [&](const QString &reason) {
        throw std::runtime_error(
            QStringLiteral("The form state could not be read from %1: %2").arg(source, reason).toStdString());
    };
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        fail(in.errorString());
    const QByteArray bytes = in.readAll();
    if (in.error() != QFileDevice::NoError)
        fail(in.errorString());
    QString text = QString::fromUtf8(bytes);
    // The placeholder is restored before parsing, so fromJson sees real paths.
    if (const auto name = loginName())
        text = replaceSegment(text, usernamePlaceholder, *name);
    const QByteArray utf8 = text.toUtf8();
    // Checking the JSON and the leading "{" first gives a reason that names the file.
    if (!nlohmann::json::accept(utf8.begin(), utf8.end()))
        fail(QStringLiteral("not valid JSON"));
    if (!text.trimmed().startsWith(QLatin1Char('{')))
        fail(QStringLiteral("not a JSON object"));
    try {
        fromJson(JsonObject::fromJsonString(text));
    } catch (const std::exception &e) {
        fail(QString::fromUtf8(e.what()));
    }
}

void FormParametersProvider::reportReadFailure(const QString &message)
{
    if (auto bus = ServiceLocator::instance().maybeGet<EventBus>()) {
        bus->fire(FormErrorEvent{message});
        return;
    }
    // Without an event bus, the failure only goes to the warning output.
    qWarning().noquote() << message;
}
