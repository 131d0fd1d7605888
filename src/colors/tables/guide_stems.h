#pragma once

#include <QStringList>

// The 2,140 stems shared by both guide lists, in creation order: eighteen named stems beginning
// with "Yellow 012", the 2,094 numbers ascending, then Warm Gray 1-11, Cool Gray 1-11 and
// Black 2-7. The data files list their codes in this order.
const QStringList &guideStems();
