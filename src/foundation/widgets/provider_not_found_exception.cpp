/*
 * Builds the not-found message from the demangled name of a type, falling back to the raw name.
 */
#include "provider_not_found_exception.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

ProviderNotFoundException::ProviderNotFoundException(const std::type_info &type)
    : std::runtime_error("Provider not found: " + readableName(type))
{
}

std::string ProviderNotFoundException::readableName(const std::type_info &type)
{
    int status = 0;
    // The demangled buffer is malloc-allocated, so it is freed with std::free; any status other
    // than 0 keeps the raw type.name().
    std::unique_ptr<char, void (*)(void *)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}
