#pragma once

#include "provider_not_found_exception.h"
#include "zd_provider.h"

class QWidget;

// Looking up provided values from a widget (the build context).
namespace ReadContext {

// The value of the nearest ZDProvider of exactly T above the context; the context hears of its
// replacement. Throws ProviderNotFoundException ("Provider not found: T") when there is none.
template <class T>
std::shared_ptr<T> read(QWidget *context)
{
    if (std::shared_ptr<T> value = ZDProvider<T>::maybeOf(context))
        return value;
    throw ProviderNotFoundException(typeid(T));
}

}  // namespace ReadContext
