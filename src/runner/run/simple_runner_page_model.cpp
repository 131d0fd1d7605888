#include "simple_runner_page_model.h"

#include <algorithm>

void SimpleRunnerPageModel::store(int &field, int value)
{
    if (field == value)
        return;
    field = value;
    notifyListeners();
}

void SimpleRunnerPageModel::setCurrent(int value) { store(m_current, value); }

void SimpleRunnerPageModel::setCurrentSecondary(int value) { store(m_currentSecondary, value); }

// Compared before the lower limit is applied: a total of 0 while 1 is stored still notifies.
void SimpleRunnerPageModel::setTotal(int value)
{
    if (value == m_total)
        return;
    m_total = std::max(value, 1);
    notifyListeners();
}

void SimpleRunnerPageModel::setTotalSecondary(int value)
{
    if (value == m_totalSecondary)
        return;
    m_totalSecondary = std::max(value, 1);
    notifyListeners();
}
