#pragma once

#include <stdexcept>

// A secret that the platform's credential store did not take (none reachable, locked, refused).
class CredentialStoreException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
