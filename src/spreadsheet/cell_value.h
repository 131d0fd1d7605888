#pragma once

#include <QString>

#include <cstdint>
#include <variant>

// A decoded cell value: absent, a text, a whole number, a real number or a boolean.
class CellValue {
public:
    CellValue() = default;  // absent
    explicit CellValue(QString text) : m_value(std::move(text)) {}
    explicit CellValue(std::int64_t number) : m_value(number) {}
    explicit CellValue(double number) : m_value(number) {}
    explicit CellValue(bool flag) : m_value(flag) {}

    bool isPresent() const { return m_value.index() != 0; }
    bool isText() const { return std::holds_alternative<QString>(m_value); }
    bool isInteger() const { return std::holds_alternative<std::int64_t>(m_value); }
    bool isReal() const { return std::holds_alternative<double>(m_value); }
    bool isBool() const { return std::holds_alternative<bool>(m_value); }
    const QString &text() const { return std::get<QString>(m_value); }
    std::int64_t integer() const { return std::get<std::int64_t>(m_value); }
    double real() const { return std::get<double>(m_value); }
    bool boolean() const { return std::get<bool>(m_value); }

    // The cell text: a text unchanged, absent as "", whole numbers in decimal digits, booleans as
    // "true"/"false", real numbers by doubleToString (shortest round-trip text).
    QString toText() const;
    // Moves a text value out instead of copying it.
    QString takeText();

    bool operator==(const CellValue &other) const { return m_value == other.m_value; }

private:
    std::variant<std::monostate, QString, std::int64_t, double, bool> m_value;
};
