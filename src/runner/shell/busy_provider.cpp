/*
 * Stores the run flag and notifies listeners only when it flips.
 */
#include "busy_provider.h"

void BusyProvider::setBusy(bool busy)
{
    if (busy == m_busy)
        return;
    m_busy = busy;
    notifyListeners();
}
