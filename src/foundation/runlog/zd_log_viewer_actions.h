#pragma once

#include "foundation/state/zd_action.h"
#include "zd_log_info.h"

// The two operations on the run log; the run controller dispatches them, the store and the log
// viewer follow them.
struct ZDLogViewerActions {
    ZDAction<ZDLogInfo> add;
    ZDAction<> clear;
};
