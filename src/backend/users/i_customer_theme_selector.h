#pragma once

#include <QString>

// Where the user model hands the logged-in customer to the window's theme. The theme model
// registers an implementation in the user-interface thread's service locator.
class ICustomerThemeSelector {
public:
    virtual ~ICustomerThemeSelector() = default;
    virtual void selectCustomerTheme(const QString &customerName) = 0;  // the customer's own theme
    virtual void selectOwnTheme() = 0;                                   // the firm's theme
};
