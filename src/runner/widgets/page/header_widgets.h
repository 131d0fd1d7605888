#pragma once

#include <vector>

class QWidget;

// The items at the end of a page's title bar, in this order:
//   1. a group rebuilt only when the busy flag changes (ZDSelector over BusyProvider): the host's
//      item (HeaderWidgetsBuilder, provided) and, 20 px after it, the language picker storing
//      "userlocale", which takes no input and is drawn grey while busy;
//   2. a gap of 20 px;
//   3. the dark-mode switch (24 px, 12 px of space on its right), usable also while busy.
// Building the group fails with "Provider not found: ..." without a BusyProvider or a
// HeaderWidgetsBuilder above it.
std::vector<QWidget *> headerWidgets();
