#pragma once

#include <functional>

class QWidget;

// The host application's slot in the footer: one item built for the asking place in the window
// (the order-limits application gives the back end's endpoint icon).
struct FooterWidgetsBuilder {
    using Builder = std::function<QWidget *(QWidget *context)>;
    Builder builder;
};
