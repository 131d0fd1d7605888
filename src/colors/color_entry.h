#pragma once

#include <QList>
#include <QString>

#include <utility>

// One named colour of a colour table.
class ColorEntry {
public:
    ColorEntry(QString hex, QString sortName, QString colorName)
        : hex(std::move(hex)), colorName(std::move(colorName)), sortName(std::move(sortName)) {}

    QString hex;        // six hexadecimal digits without "#"
    QString colorName;  // the lookup key, unique within its table
    QString sortName;   // orders the table's list
};

// Sort names lower-cased (A-Z and the Latin-1 capitals) and compared code unit by code unit;
// -1, 0 or 1. Numbers inside names sort as text.
int compareBySortName(const ColorEntry &a, const ColorEntry &b);

// The list of a table from its entries in creation order: sorted by compareBySortName, with every
// code upper-cased. Tables build their list once, before any lookup can read it.
QList<ColorEntry> sortedColorList(QList<ColorEntry> created);

// printf for the tables' ASCII names and sort names (at most 63 characters): one allocation,
// where QString::asprintf grows its text step by step.
QString latin1Printf(const char *format, ...) __attribute__((format(printf, 1, 2)));
