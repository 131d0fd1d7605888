#pragma once

#include "zd_consumer_state.h"

// Shows three provided values and rebuilds in the next frame when one of them notifies or is replaced.
// builder(context, values in type order, child = nullptr) returns the content widget.
template <class T1, class T2, class T3>
class ZDConsumer3 : public ZDConsumerState<T1, T2, T3> {
public:
    using ZDConsumerState<T1, T2, T3>::ZDConsumerState;
};
