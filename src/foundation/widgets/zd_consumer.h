#pragma once

#include "zd_consumer_state.h"

// Shows one provided value and rebuilds in the next frame when one of them notifies or is replaced.
// builder(context, values in type order, child = nullptr) returns the content widget.
template <class T>
class ZDConsumer : public ZDConsumerState<T> {
public:
    using ZDConsumerState<T>::ZDConsumerState;
};
