/*
 * Gives each thread its own locator, made at that thread's first call.
 */
#include "service_locator.h"

ServiceLocator &ServiceLocator::instance()
{
    thread_local ServiceLocator locator;
    return locator;
}
