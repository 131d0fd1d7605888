#pragma once

#include "change_notifier.h"

// Base of the models: notifyListeners never notifies synchronously. Each call schedules one
// microtask that notifies all listeners (calls are not merged), so listeners run after the code
// that changed the model has returned. Nothing is scheduled after dispose(); a microtask that
// was scheduled before finds no listeners.
class ZDChangeNotifier : public ChangeNotifier {
public:
    void notifyListeners() override;
};
