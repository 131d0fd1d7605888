#pragma once

#include <functional>

class QWidget;

// The host application's slot in the header: one item built for the asking place in the window.
// The shell's own builder gives an empty item.
struct HeaderWidgetsBuilder {
    using Builder = std::function<QWidget *(QWidget *context)>;
    Builder builder;

    // An empty, zero-sized item.
    static HeaderWidgetsBuilder empty();
};
