/*
 * Extends the customer-name setter so that it also switches the window's theme.
 */
#include "zd_user_model.h"

#include "i_customer_theme_selector.h"

#include "foundation/platform/service_locator.h"

void ZDUserModel::setCustomerName(const QString &value)
{
    ZDApiUserModel::setCustomerName(value);
    // The name is stored and the listeners are notified before the theme changes; an empty name
    // selects the firm's own theme.
    if (auto themes = ServiceLocator::instance().maybeGet<ICustomerThemeSelector>()) {
        if (value.isEmpty())
            themes->selectOwnTheme();
        else
            themes->selectCustomerTheme(value);
    }
}
