#pragma once

#include <QString>

// Where the back end is.
class IConfiguration {
public:
    virtual ~IConfiguration() = default;
    virtual QString restUrl() const = 0;      // base address of the REST gateway
    virtual QString socketUrl() const = 0;    // message socket, the session id as its query
    virtual QString servername() const = 0;   // host name of restUrl
    virtual bool useRestForSocket() const = 0;
};
