#pragma once

#include <QString>

// On the local bus: an information for the user.
class SimpleInfoEvent {
public:
    QString message;
};
