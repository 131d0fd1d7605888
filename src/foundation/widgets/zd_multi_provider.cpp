/*
 * Chains the given providers into a nest: only the first sits in this widget's layout, each
 * provider's child is the next one, and the last one holds the child.
 */
#include "zd_multi_provider.h"

#include "zd_provider.h"

#include <QVBoxLayout>

namespace {
// The placeholder value of an empty provider list.
struct NullProvider {};
}  // namespace

ZDMultiProvider::ZDMultiProvider(std::vector<ZDProviderScope *> providers, QWidget *child, QWidget *parent)
    : QWidget(parent), m_providers(std::move(providers))
{
    if (m_providers.empty())
        m_providers.push_back(new ZDProvider<NullProvider>([](QWidget *) { return std::make_shared<NullProvider>(); }, true));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_providers.front());
    // For three providers this links 0 to 1 and 1 to 2; provider 2 then receives the child.
    for (std::size_t i = 0; i + 1 < m_providers.size(); ++i)
        m_providers[i]->setChild(m_providers[i + 1]);
    m_providers.back()->setChild(child);
}
