/*
 * A dependency section keyed "dev_dependencies"; its behaviour comes from DependencyList.
 */
#pragma once

#include "manifest/dependency_list.h"

// The section "dev_dependencies".
class DevDependencies : public DependencyList {
public:
    DevDependencies() : DependencyList(QStringLiteral("dev_dependencies")) {}
};
