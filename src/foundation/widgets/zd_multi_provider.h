#pragma once

#include "zd_provider_scope.h"

#include <QWidget>

#include <vector>

// Nests several providers around one child: the first outermost, each later one inside the
// one before, so a provider's create can read the values of those listed before it. An empty
// list stands for one provider of an empty placeholder value.
class ZDMultiProvider : public QWidget {
public:
    ZDMultiProvider(std::vector<ZDProviderScope *> providers, QWidget *child, QWidget *parent = nullptr);

    const std::vector<ZDProviderScope *> &providers() const { return m_providers; }

private:
    std::vector<ZDProviderScope *> m_providers;
};
