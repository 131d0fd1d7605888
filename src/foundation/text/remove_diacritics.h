#pragma once

#include <QString>

// Letters with diacritics replaced by their base letters ("é" by "e", "Ø" by "O"); every other
// character stays.
QString removeDiacritics(const QString &text);
