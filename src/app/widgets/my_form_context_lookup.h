#pragma once

#include "app/form/my_form_parameters_provider.h"

// The order-limits form's view of the window: the MyFormIsValidProvider provided above the asking
// widget and the application's texts of its localisations. The program (app/main/) makes the
// form with
//   std::make_shared<MyFormParametersProvider>(MyFormContextLookup::fromWindow())
namespace MyFormContextLookup {

MyFormParametersProvider::ContextLookup fromWindow();

}  // namespace MyFormContextLookup
