#pragma once

#include <QList>

#include <initializer_list>
#include <memory>

class JsonValue;

// A JSON list with reference semantics: copies share one list, so a change through one copy
// is seen through all (as the records and lists inside a JsonObject are shared, not copied).
class JsonArray {
public:
    JsonArray();  // a new empty list
    JsonArray(std::initializer_list<JsonValue> values);

    qsizetype size() const;
    bool isEmpty() const;
    // Throws std::out_of_range for an index outside the list.
    JsonValue at(qsizetype index) const;
    JsonValue operator[](qsizetype index) const;
    void set(qsizetype index, const JsonValue &value);
    void append(const JsonValue &value);
    void append(JsonValue &&value);
    void insert(qsizetype index, const JsonValue &value);
    void removeAt(qsizetype index);
    void clear();

    // Iteration over the shared list; a change of the list invalidates the iterators.
    QList<JsonValue>::const_iterator begin() const;
    QList<JsonValue>::const_iterator end() const;

    // Same list (identity), not same contents.
    bool sameAs(const JsonArray &other) const { return d == other.d; }

private:
    std::shared_ptr<QList<JsonValue>> d;
};

#include "json_value.h"
