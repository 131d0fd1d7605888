#pragma once

#include "foundation/state/zd_change_notifier.h"

// The page frame's shared state: the scaffold rebuilds when it notifies; it holds nothing that
// changes what the frame shows.
class ZDScaffoldModel : public ZDChangeNotifier {
};
