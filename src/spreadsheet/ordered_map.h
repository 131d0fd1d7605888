/*
 * Keeps the pairs in a list in insertion order, plus a hash from each key to its index in that
 * list. Lookups go through the hash, while iteration, keys and values walk the list. The two stay
 * in step because entries are only appended or cleared together, never removed one at a time.
 */
#pragma once

#include <QHash>
#include <QList>

#include <stdexcept>
#include <utility>

// A map that keeps its keys in insertion order. Putting a key that is already there replaces its
// value and leaves it at its place. Lookups go through a hash, so large maps stay fast.
template <typename K, typename V>
class OrderedMap {
public:
    OrderedMap() = default;
    OrderedMap(std::initializer_list<std::pair<K, V>> entries)
    {
        for (const auto &entry : entries)
            insert(entry.first, entry.second);
    }

    // Inserting ("a",1), ("b",2), ("a",3) leaves the entries [a:3, b:2].
    void insert(const K &key, V value)
    {
        const auto it = m_positions.constFind(key);
        if (it != m_positions.constEnd()) {
            m_entries[*it].second = std::move(value);
            return;
        }
        // The index is taken before the append, so it equals the new entry's position: 0 for the
        // first key.
        m_positions.insert(key, m_entries.size());
        m_entries.append({key, std::move(value)});
    }

    bool contains(const K &key) const { return m_positions.contains(key); }
    qsizetype size() const { return m_entries.size(); }
    bool isEmpty() const { return m_entries.isEmpty(); }
    // -1 marks an absent key, since real positions start at 0.
    qsizetype indexOf(const K &key) const { return m_positions.value(key, -1); }

    // Throws std::out_of_range for a key that is not there.
    const V &value(const K &key) const
    {
        const auto it = m_positions.constFind(key);
        if (it == m_positions.constEnd())
            throw std::out_of_range("key not found");
        return m_entries[*it].second;
    }
    // The pointer points into the list, so a later insert of a new key may reallocate the list and
    // leave it dangling.
    V *find(const K &key)
    {
        const auto it = m_positions.constFind(key);
        return it == m_positions.constEnd() ? nullptr : &m_entries[*it].second;
    }
    const V *find(const K &key) const
    {
        const auto it = m_positions.constFind(key);
        return it == m_positions.constEnd() ? nullptr : &m_entries[*it].second;
    }

    QList<K> keys() const
    {
        QList<K> result;
        result.reserve(m_entries.size());
        for (const auto &entry : m_entries)
            result.append(entry.first);
        return result;
    }
    QList<V> values() const
    {
        QList<V> result;
        result.reserve(m_entries.size());
        for (const auto &entry : m_entries)
            result.append(entry.second);
        return result;
    }
    void clear()
    {
        m_entries.clear();
        m_positions.clear();
    }

    auto begin() const { return m_entries.cbegin(); }
    auto end() const { return m_entries.cend(); }
    auto begin() { return m_entries.begin(); }
    auto end() { return m_entries.end(); }

    // Compares the pairs in order, so the same pairs inserted in a different order are unequal.
    // The hash follows from the list and is not compared.
    bool operator==(const OrderedMap &other) const { return m_entries == other.m_entries; }

private:
    QList<std::pair<K, V>> m_entries;
    QHash<K, qsizetype> m_positions;
};
