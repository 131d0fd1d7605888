#include "spreadsheet/cell_text_arena.h"

#include "spreadsheet/utf8.h"

#include <cstring>
#include <utility>

namespace {

// An empty text that is not null, as QString gives for an empty, non-null source.
QString emptyText()
{
    static const QChar nothing;
    return QString(&nothing, 0);
}

}  // namespace

CellTextArena::CellTextArena() = default;

CellTextArena::~CellTextArena()
{
    // The references not handed out go back; a block none of whose texts is left goes with them.
    for (const BlockReferences &references : m_blocks) {
        if (references.block->ref_.fetchAndSubOrdered(references.held) == references.held)
            Block::deallocate(references.block);
    }
}

char16_t *CellTextArena::startElsewhere(qsizetype maxLength)
{
    if (maxLength >= kLongText) {
        m_alone = QString(maxLength, Qt::Uninitialized);
        m_writingAlone = true;
        return reinterpret_cast<char16_t *>(m_alone.data());
    }
    // The rest of the current block is left unused.
    if (!m_recent)
        m_recent = std::make_unique<Recent[]>(size_t(1) << kRecentBits);
    QString block(kBlockCharacters, Qt::Uninitialized);
    QString::DataPointer &data = block.data_ptr();
    data.d_ptr()->ref_.fetchAndAddRelaxed(kReferenceBatch);  // the string's own goes with it below
    m_blocks.push_back(BlockReferences{data.d_ptr(), kReferenceBatch});
    m_next = data.data();
    m_end = m_next + kBlockCharacters + 1;  // Qt allocates room for a terminator after the size
    m_writingAlone = false;
    return m_next;
}

QString CellTextArena::finishElsewhere(qsizetype length)
{
    if (length == 0) {
        m_alone = QString();
        m_writingAlone = false;
        return emptyText();
    }
    m_alone.truncate(length);  // as QString::fromUtf8 does, the room stays
    m_writingAlone = false;
    return std::exchange(m_alone, QString());
}

QString CellTextArena::addElsewhere(QStringView text)
{
    if (text.isEmpty())
        return text.toString();
    if (text.size() >= kLongText)
        return text.toString();
    copyShort(text.utf16(), text.size(), start(text.size()));
    return finish(text.size());
}

QString CellTextArena::addLatin1(std::string_view text)
{
    if (text.empty())
        return QString::fromLatin1(text.data(), qsizetype(text.size()));
    char16_t *out = start(qsizetype(text.size()));
    for (const char c : text)
        *out++ = static_cast<unsigned char>(c);
    return finish(qsizetype(text.size()));
}

QString CellTextArena::addUtf8(std::string_view utf8)
{
    const QByteArrayView bytes(utf8.data(), qsizetype(utf8.size()));
    if (bytes.isEmpty())
        return QString::fromUtf8(bytes);
    // A UTF-16 text has at most as many units as its UTF-8 form has bytes. QString::fromUtf8
    // drops a byte-order mark at the start: such a text, like a malformed one, is left to it.
    char16_t *const out = start(bytes.size());
    const qsizetype length = Utf8::bomLength(bytes) == 0 ? Utf8::decodeTo(bytes, out) : -1;
    if (length >= 0)
        return finish(length);
    finish(0);
    const QString decoded = QString::fromUtf8(bytes);
    return decoded.isEmpty() || decoded.size() >= kLongText ? decoded : add(decoded);
}
