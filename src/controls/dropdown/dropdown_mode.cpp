/*
 * Maps each DropdownMode to its printable name; any other value gives "Mode.?".
 */
#include "dropdown_mode.h"

QString toString(DropdownMode mode)
{
    switch (mode) {
    case DropdownMode::MENU:
        return QStringLiteral("Mode.MENU");
    }
    return QStringLiteral("Mode.?");
}
