#pragma once

#include <QString>

// How DropdownSelection presents its list; MENU, a popup menu under the field, is the only one.
enum class DropdownMode { MENU };

// "Mode." and the value's name.
QString toString(DropdownMode mode);
