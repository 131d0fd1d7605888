#pragma once

#include "foundation/state/zd_change_notifier.h"

// Whether a run is going on. The runner page sets it from BusyEvent and ReadyEvent; the form's
// controls, the language picker and the Start button follow it.
class BusyProvider : public ZDChangeNotifier {
public:
    bool isBusy() const { return m_busy; }
    bool isNotBusy() const { return !m_busy; }
    // Notifies only when the flag changes.
    void setBusy(bool busy);

private:
    bool m_busy = false;
};
