#pragma once

#include "backend/users/i_customer_theme_selector.h"

#include <memory>

class ZDThemeModel;

// The user model's way to the window's theme: selects the customer's theme (ZDTheme forCustomer)
// or the firm's own (Oskeldam) in the theme model. The back end owns the interface and knows no
// widgets; this adapter joins it to the control kit's model.
class CustomerThemeSelector : public ICustomerThemeSelector {
public:
    explicit CustomerThemeSelector(std::shared_ptr<ZDThemeModel> themes);

    void selectCustomerTheme(const QString &customerName) override;
    void selectOwnTheme() override;

    // Registers a selector over the theme model in the calling (user-interface) thread's
    // locator; the entry point calls it right after registering the ZDThemeModel.
    static void registerFor(std::shared_ptr<ZDThemeModel> themes);

private:
    std::shared_ptr<ZDThemeModel> m_themes;
};
