/*
 * Forwards theme choices to the held ZDThemeModel, and registers an instance as the locator's
 * ICustomerThemeSelector.
 */
#include "customer_theme_selector.h"

#include "controls/theme/zd_theme_model.h"
#include "foundation/platform/service_locator.h"

#include <stdexcept>

CustomerThemeSelector::CustomerThemeSelector(std::shared_ptr<ZDThemeModel> themes) : m_themes(std::move(themes))
{
    // Rejecting a null model here lets both select methods use m_themes without a check.
    if (!m_themes)
        throw std::invalid_argument("CustomerThemeSelector: no theme model");
}

void CustomerThemeSelector::selectCustomerTheme(const QString &customerName)
{
    m_themes->setTheme(ZDThemes::forCustomer(customerName));
}

void CustomerThemeSelector::selectOwnTheme()
{
    m_themes->setTheme(ZDTheme::Oskeldam);
}

void CustomerThemeSelector::registerFor(std::shared_ptr<ZDThemeModel> themes)
{
    // Registered as a singleton under the interface type, which is the type ZDUserModel looks up.
    ServiceLocator::instance().registerSingleton<ICustomerThemeSelector>(
        std::make_shared<CustomerThemeSelector>(std::move(themes)));
}
