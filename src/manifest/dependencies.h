/*
 * A dependency section keyed "dependencies"; all of its behaviour comes from DependencyList.
 */
#pragma once

#include "manifest/dependency_list.h"

// The section "dependencies".
class Dependencies : public DependencyList {
public:
    Dependencies() : DependencyList(QStringLiteral("dependencies")) {}
};
