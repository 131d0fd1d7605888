#pragma once

#include "abort_send_port.h"

// The worker's first message of a run: where Abort can reach it.
struct RegisterEvent {
    AbortSendPort sendPort;

    friend bool operator==(const RegisterEvent &, const RegisterEvent &) = default;
};
