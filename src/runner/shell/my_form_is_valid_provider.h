#pragma once

#include "foundation/state/zd_change_notifier.h"

// Whether the host's form holds everything a run needs; enables Start.
class MyFormIsValidProvider : public ZDChangeNotifier {
public:
    bool isValid() const { return m_valid; }
    // Notifies only when the flag changes.
    void setValid(bool valid);

private:
    bool m_valid = false;
};
