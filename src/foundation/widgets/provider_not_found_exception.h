#pragma once

#include <stdexcept>
#include <string>
#include <typeinfo>

// read() found no provider of the asked type above the context.
// Message: "Provider not found: " and the type's readable (demangled) name.
class ProviderNotFoundException : public std::runtime_error {
public:
    explicit ProviderNotFoundException(const std::type_info &type);

    static std::string readableName(const std::type_info &type);
};
