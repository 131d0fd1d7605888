/*
 * Implements JsonArray as a handle to one shared QList of JsonValue. Every operation goes through
 * the shared pointer, so each copy of the handle sees the change. Indexed reads, writes and
 * removals check bounds first and throw std::out_of_range; iteration hands out the list's own
 * const iterators.
 */
#include "json_array.h"

#include <stdexcept>
#include <string>
#include <utility>

namespace {
// Example: index 3 in a list of 3 throws "index 3 outside 0..2", and any index into an empty list
// reports 0..-1.
void checkIndex(qsizetype index, qsizetype size)
{
    if (index < 0 || index >= size)
        throw std::out_of_range("JsonArray: index " + std::to_string(index) + " outside 0.." + std::to_string(size - 1));
}
}  // namespace

// Each default-constructed array gets its own list, so two of them are never sameAs each other.
JsonArray::JsonArray() : d(std::make_shared<QList<JsonValue>>()) {}

JsonArray::JsonArray(std::initializer_list<JsonValue> values) : d(std::make_shared<QList<JsonValue>>(values)) {}

qsizetype JsonArray::size() const { return d->size(); }
bool JsonArray::isEmpty() const { return d->isEmpty(); }

JsonValue JsonArray::at(qsizetype index) const
{
    checkIndex(index, d->size());
    return d->at(index);
}

JsonValue JsonArray::operator[](qsizetype index) const { return at(index); }

void JsonArray::set(qsizetype index, const JsonValue &value)
{
    checkIndex(index, d->size());
    (*d)[index] = value;
}

void JsonArray::append(const JsonValue &value) { d->append(value); }
void JsonArray::append(JsonValue &&value) { d->append(std::move(value)); }

void JsonArray::insert(qsizetype index, const JsonValue &value)
{
    // Insert also accepts an index equal to the size, which appends.
    if (index < 0 || index > d->size())
        throw std::out_of_range("JsonArray: insert position " + std::to_string(index) + " outside 0.." + std::to_string(d->size()));
    d->insert(index, value);
}

void JsonArray::removeAt(qsizetype index)
{
    checkIndex(index, d->size());
    d->removeAt(index);
}

void JsonArray::clear() { d->clear(); }

QList<JsonValue>::const_iterator JsonArray::begin() const { return d->cbegin(); }
QList<JsonValue>::const_iterator JsonArray::end() const { return d->cend(); }
