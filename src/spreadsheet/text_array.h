#pragma once

#include <QString>

#include <cstddef>
#include <span>
#include <utility>

// A growable array of texts in memory of its own, for the cells of a large sheet. A large array
// is mapped from the system at a huge-page boundary with room to spare (HugePages), and grows in
// place or by remapping, which copies no text and touches no memory it does not yet use. (A
// QList takes its memory from the heap, where a large one is copied as it grows and faulted in
// 4 KiB at a time.) QString is relocatable, so texts may move as raw bytes.
class TextArray {
public:
    TextArray() = default;
    ~TextArray();
    TextArray(TextArray &&other) noexcept { swap(other); }
    TextArray &operator=(TextArray &&other) noexcept
    {
        TextArray moved(std::move(other));
        swap(moved);
        return *this;
    }
    // A copy holds copies of the texts (which share their characters).
    TextArray(const TextArray &other);
    TextArray &operator=(const TextArray &other)
    {
        TextArray copy(other);
        swap(copy);
        return *this;
    }

    qsizetype size() const { return m_size; }
    qsizetype capacity() const { return m_capacity; }
    bool isEmpty() const { return m_size == 0; }
    const QString *data() const { return m_data; }
    QString *data() { return m_data; }
    const QString &operator[](qsizetype i) const { return m_data[i]; }
    QString &operator[](qsizetype i) { return m_data[i]; }
    std::span<const QString> span(qsizetype from, qsizetype count) const { return {m_data + from, std::size_t(count)}; }

    void reserve(qsizetype capacity)
    {
        if (capacity > m_capacity)
            reallocate(capacity);
    }
    void append(QString text)
    {
        if (m_size == m_capacity)
            reallocate(m_capacity < 256 ? 256 : 2 * m_capacity);
        new (m_data + m_size) QString(std::move(text));
        ++m_size;
    }
    // Gives back room far beyond the texts held (whole huge pages of it).
    void squeeze();
    // `count` more texts, each null.
    void appendNull(qsizetype count);
    // Drops the texts from `size` on.
    void truncate(qsizetype size);

    void swap(TextArray &other) noexcept
    {
        std::swap(m_data, other.m_data);
        std::swap(m_size, other.m_size);
        std::swap(m_capacity, other.m_capacity);
        std::swap(m_mapped, other.m_mapped);
    }

private:
    void reallocate(qsizetype capacity);

    QString *m_data = nullptr;
    qsizetype m_size = 0;
    qsizetype m_capacity = 0;
    bool m_mapped = false;  // mapped from the system, not from the heap
};
