#pragma once

#include "zd_api_user_model.h"

// The user model of the window: setting the customer name also selects the customer's theme
// through the ICustomerThemeSelector registered in the calling thread's service locator
// (nothing is selected while none is registered).
class ZDUserModel : public ZDApiUserModel {
public:
    void setCustomerName(const QString &value) override;
};
