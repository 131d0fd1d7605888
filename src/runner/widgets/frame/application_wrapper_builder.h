#pragma once

#include <functional>

class QWidget;

// Wraps the root view before it is started; the shell's gives its argument unchanged.
struct ApplicationWrapperBuilder {
    std::function<QWidget *(QWidget *root)> wrap;

    static ApplicationWrapperBuilder identity()
    {
        return {[](QWidget *root) { return root; }};
    }
};
