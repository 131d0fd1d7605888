/*
 * Implements the type-independent half of a provider. It finds the nearest provider of a type by
 * walking up the parent widgets, hands out the type-erased value while recording who asked for it,
 * and holds one child in a margin-free layout.
 */
#include "zd_provider_scope.h"

#include <QVBoxLayout>

ZDProviderScope::ZDProviderScope(std::type_index type, QWidget *child, QWidget *parent)
    : QWidget(parent), m_type(type)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    setChild(child);
}

ZDProviderScope *ZDProviderScope::nearest(const QWidget *context, std::type_index type)
{
    for (QWidget *w = context ? context->parentWidget() : nullptr; w; w = w->parentWidget()) {
        auto *scope = dynamic_cast<ZDProviderScope *>(w);
        if (scope && scope->m_type == type)
            return scope;
    }
    return nullptr;
}

std::shared_ptr<void> ZDProviderScope::valueFor(QWidget *dependant)
{
    std::shared_ptr<void> value = erasedValue();
    if (dependant && !m_dependants.contains(dependant)) {
        // Dependants are weak pointers, and dead ones are pruned only when a new dependant is
        // added; each widget is recorded once.
        m_dependants.removeAll(nullptr);
        m_dependants.append(dependant);
    }
    return value;
}

void ZDProviderScope::setChild(QWidget *child)
{
    if (child == m_child)
        return;
    delete m_child.data();
    m_child = child;
    if (child)
        layout()->addWidget(child);
}

void ZDProviderScope::notifyDependants()
{
    // Iterates over a copy so the list may change during the calls; a deleted dependant reads as
    // null, and the cast skips it.
    const auto dependants = m_dependants;
    for (const QPointer<QWidget> &w : dependants)
        if (auto *element = dynamic_cast<FrameElement *>(w.data()))
            element->didChangeDependencies();
}

void ZDProviderScope::deleteChild()
{
    // Collected first, because each delete removes that widget from this widget's children.
    const auto children = findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (QWidget *w : children)
        delete w;
}
