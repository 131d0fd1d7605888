#pragma once

#include <QString>

// A version-1 (time-based) UUID in its lower-case 36-character text form.
QString timeBasedUuid();
