#pragma once

#include "local_services/local_service.h"

#include <QList>

// The check of every local tool that a host application requires.
class LocalServices {
public:
    // Runs each check in list order and answers true when none failed (a check answering false
    // counts as passed). Otherwise throws one LocalServiceNotPresentException with the hints of all
    // missing tools, each distinct line once in order of first appearance. Any other failure of a
    // check passes through at once.
    static bool require(const QList<LocalService> &services);

    // The instance that runs the check of the value.
    static class AbstractService &serviceOf(LocalService service);
};
