/*
 * Stores the flag and notifies listeners only on a real change.
 */
#include "my_form_is_valid_provider.h"

void MyFormIsValidProvider::setValid(bool valid)
{
    if (valid == m_valid)
        return;
    m_valid = valid;
    notifyListeners();
}
