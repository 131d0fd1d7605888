#include "zd_change_notifier.h"

#include "foundation/ordering/microtask_queue.h"

void ZDChangeNotifier::notifyListeners()
{
    if (isDisposed())
        return;
    scheduleMicrotask([alive = lifeToken()] {
        ChangeNotifier *self = nullptr;
        if (auto locked = alive.lock())
            self = *locked;
        // No strong reference is held while the listeners run, so that the notifier can see
        // that a listener destroyed it.
        if (self)
            self->ChangeNotifier::notifyListeners();
    });
}
