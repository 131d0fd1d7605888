/*
 * Hosts one rebuilt content widget in a margin-free layout and tracks when the provided values
 * must be read again. Subclasses build their content and then pass the result to setContent.
 */
#include "built_content_host.h"

#include <QVBoxLayout>

BuiltContentHost::BuiltContentHost(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    markNeedsBuild();
}

void BuiltContentHost::didChangeDependencies()
{
    // Set before the rebuild is requested so that the next build sees needsRead() and reads the
    // values afresh; markRead clears it again.
    m_dependenciesChanged = true;
    markNeedsBuild();
}

void BuiltContentHost::markRead()
{
    m_hasRead = true;
    m_dependenciesChanged = false;
}

void BuiltContentHost::setContent(QWidget *built)
{
    if (built == m_content)
        return;
    if (m_content) {
        // Not deleted at once: the old content may be in the middle of handling an event.
        m_content->hide();
        layout()->removeWidget(m_content);
        m_content->deleteLater();
    }
    m_content = built;
    if (built) {
        // Reparenting makes this host the owner, and the QPointer becomes null if the content is
        // deleted elsewhere.
        built->setParent(this);
        layout()->addWidget(built);
        built->show();
    }
}
