#pragma once

#include "foundation/state/zd_change_notifier.h"

// The runner page's progress numbers, each 1 when made. Totals are never below 1; positions are
// stored as given. A setter notifies only when the value changes.
class SimpleRunnerPageModel : public ZDChangeNotifier {
public:
    int current() const { return m_current; }
    int total() const { return m_total; }
    int currentSecondary() const { return m_currentSecondary; }
    int totalSecondary() const { return m_totalSecondary; }

    void setCurrent(int value);
    void setTotal(int value);
    void setCurrentSecondary(int value);
    void setTotalSecondary(int value);

private:
    void store(int &field, int value);

    int m_current = 1;
    int m_total = 1;
    int m_currentSecondary = 1;
    int m_totalSecondary = 1;
};
