#pragma once

#include "zd_consumer_state.h"

// Shows two provided values and rebuilds in the next frame when one of them notifies or is replaced.
// builder(context, values in type order, child = nullptr) returns the content widget.
template <class T1, class T2>
class ZDConsumer2 : public ZDConsumerState<T1, T2> {
public:
    using ZDConsumerState<T1, T2>::ZDConsumerState;
};
