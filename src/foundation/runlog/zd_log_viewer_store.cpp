#include "zd_log_viewer_store.h"

#include "foundation/state/zd_flux_store_trigger_extension.h"
#include "foundation/state/zd_throttler.h"

#include <QSaveFile>
#include <QStringEncoder>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <stdexcept>

using namespace std::chrono_literals;

ZDLogViewerStore::ZDLogViewerStore(SingleShotTimer::Starter startTimer)
    : ZDStore([throttler = ZDThrottler<ZDStore *>(100ms, true, true, std::move(startTimer))](ZDStream<ZDStore *> s) {
          return throttler.bind(std::move(s));
      })
{
    m_onAdd = ZDFluxStoreTriggerExtension::triggerOnActionV2(*this, actions.add,
                                                             [this](const ZDLogInfo &entry) { doAdd(entry); });
    m_onClear = ZDFluxStoreTriggerExtension::triggerOnActionV2(*this, actions.clear, [this] { doClear(); });
}

ZDLogViewerStore::~ZDLogViewerStore()
{
    // Dispatches still waiting in the microtask queue must not reach a destroyed store.
    m_onAdd.cancel();
    m_onClear.cancel();
}

void ZDLogViewerStore::doAdd(const ZDLogInfo &entry)
{
    // Entries are made on several threads and handled later, and the wall clock may be set back:
    // a line never shows an earlier time than the one above it.
    const qint64 previous = m_size > 0 ? at(m_size - 1).millisecondsSinceEpoch() : 0;
    if (m_blocks.isEmpty() || m_blocks.constLast().size() == kBlockEntries) {
        m_blocks.append(QList<ZDLogInfo>());
        m_blocks.last().reserve(kBlockEntries);
    }
    m_blocks.last().append(entry.notEarlierThan(previous));
    ++m_size;
}

void ZDLogViewerStore::doClear()
{
    m_blocks.clear();
    m_size = 0;
}

QList<ZDLogInfo> ZDLogViewerStore::fetchAll(double maximum) const
{
    qsizetype count = m_size;  // either infinity, like not a number, means no limit
    if (!std::isnan(maximum) && !std::isinf(maximum)) {
        if (maximum < 0)
            throw std::out_of_range("fetchAll: the maximum must not be negative");
        // Compared as a double first: a huge maximum does not fit the size type.
        if (maximum < static_cast<double>(m_size))
            count = static_cast<qsizetype>(std::floor(maximum));
    }
    if (count == m_size && m_blocks.size() == 1)
        return m_blocks.constFirst();  // shared, not copied
    QList<ZDLogInfo> result;
    result.reserve(count);
    for (qsizetype position = m_size - count; position < m_size; ++position)
        result.append(at(position));
    return result;
}

QList<ZDLogInfo> ZDLogViewerStore::withSeverity(ErrorSeverity severity) const
{
    QList<ZDLogInfo> result;
    for (const QList<ZDLogInfo> &block : m_blocks)
        for (const ZDLogInfo &e : block)
            if (e.severity() == severity)
                result.append(e);
    return result;
}

QList<ZDLogInfo> ZDLogViewerStore::errors() const { return withSeverity(ErrorSeverity::error); }

QList<ZDLogInfo> ZDLogViewerStore::warnings() const { return withSeverity(ErrorSeverity::warning); }

bool ZDLogViewerStore::hasSeverity(ErrorSeverity severity) const
{
    return std::any_of(m_blocks.begin(), m_blocks.end(), [severity](const QList<ZDLogInfo> &block) {
        return std::any_of(block.begin(), block.end(), [severity](const ZDLogInfo &e) { return e.severity() == severity; });
    });
}

bool ZDLogViewerStore::hasErrors() const { return hasSeverity(ErrorSeverity::error); }

bool ZDLogViewerStore::hasWarnings() const { return hasSeverity(ErrorSeverity::warning); }

bool ZDLogViewerStore::writeToFile(const QString &file, QString *error) const
{
    return writeFileText(file, fileTextOfBlocks(m_blocks), error);
}

QByteArray ZDLogViewerStore::fileText(const QList<ZDLogInfo> &entries, const QList<ZDLogInfo> &more)
{
    return fileTextOfBlocks(EntryBlocks{entries}, more);
}

QByteArray ZDLogViewerStore::fileTextOfBlocks(const EntryBlocks &entries, const QList<ZDLogInfo> &more)
{
    QList<const QList<ZDLogInfo> *> parts;
    for (const QList<ZDLogInfo> &block : entries)
        parts.append(&block);
    parts.append(&more);
    qsizetype characters = 0;
    for (const QList<ZDLogInfo> *part : parts)
        for (const ZDLogInfo &entry : *part)
            characters += entry.time().size() + 3 + entry.message().size();
    // Each text on its own, as ZDLogInfo::toString().toUtf8() would encode it. The encoder writes
    // a half of a surrogate pair as U+FFFD where toUtf8() writes "?": a text with any half takes
    // toUtf8() (such texts are rare).
    QStringEncoder utf8(QStringEncoder::Utf8, QStringConverter::Flag::Stateless);
    const auto append = [&utf8](char *end, const QString &text) {
        const bool halves = std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.isSurrogate(); });
        if (!halves)
            return utf8.appendToBuffer(end, text);
        const QByteArray encoded = text.toUtf8();
        return std::copy(encoded.cbegin(), encoded.cend(), end);
    };
    QByteArray bytes(utf8.requiredSpace(characters), Qt::Uninitialized);
    char *end = bytes.data();
    for (const QList<ZDLogInfo> *part : parts) {
        for (const ZDLogInfo &entry : *part) {  // the time text, two blanks, the message
            end = append(end, entry.time());
            *end++ = ' ';
            *end++ = ' ';
            end = append(end, entry.message());
            *end++ = '\n';
        }
    }
    bytes.truncate(end - bytes.constData());
    return bytes;
}

bool ZDLogViewerStore::writeFileText(const QString &file, const QByteArray &text, QString *error)
{
    QSaveFile out(file);
    const auto fail = [&](const QString &reason) {
        if (error)
            *error = QStringLiteral("The run log could not be written to %1: %2").arg(file, reason);
        out.cancelWriting();
        return false;
    };
    if (!out.open(QIODevice::WriteOnly))
        return fail(out.errorString());
    if (out.write(text) != text.size())
        return fail(out.errorString());
    if (!out.commit())
        return fail(out.errorString());
    return true;
}
