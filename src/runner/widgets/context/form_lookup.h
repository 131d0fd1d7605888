#pragma once

#include "runner/shell/form_parameters_provider.h"

#include "foundation/widgets/read_context.h"

#include <functional>
#include <memory>

class QWidget;

// The host's form state as the shell's views read it: the value of ZDProvider<T> above the
// context (the asking widget becomes its dependant), seen through its base.
using FormLookup = std::function<std::shared_ptr<FormParametersProvider>(QWidget *context)>;

template <class T>
FormLookup formLookupOf()
{
    return [](QWidget *context) -> std::shared_ptr<FormParametersProvider> { return ReadContext::read<T>(context); };
}
