#pragma once

#include "color_table.h"

#include <QList>
#include <QString>

// The six colour tables and the lookup of a colour's code by its exact name. Every table is built
// once per process, at the first lookup or colorsInit, whichever comes first, and is read-only
// afterwards; lookups are safe from any thread.

// The search order: named screen colours, guide coated, guide uncoated, process coated, process
// uncoated, RAL.
const QList<const ColorTable *> &aCOLORS();

// The first table of aCOLORS that holds exactly this name (case and blanks count); nullptr if none.
const ColorTable *name2table(const QString &name);

// The code of the name in the table found by name2table; the empty text when no table holds it.
QString name2hex(const QString &name);

// Builds every table (codes upper-cased) now, so that the first lookup costs nothing extra.
void colorsInit();
