/*
 * A dependency section keyed "dependency_overrides"; its behaviour comes from DependencyList.
 */
#pragma once

#include "manifest/dependency_list.h"

// The section "dependency_overrides".
class DependencyOverrides : public DependencyList {
public:
    DependencyOverrides() : DependencyList(QStringLiteral("dependency_overrides")) {}
};
