#include "frame_scheduler.h"

#include "foundation/logging/uncaught_error_handler.h"
#include "foundation/ordering/microtask_queue.h"
#include "frame_element.h"

#include <QWidget>

#include <algorithm>
#include <unordered_set>

namespace {
int depthOf(FrameElement *element)
{
    int depth = 0;
    for (const QWidget *w = element->frameWidget(); w; w = w->parentWidget())
        ++depth;
    return depth;
}
}  // namespace

FrameScheduler &FrameScheduler::instance()
{
    static FrameScheduler scheduler;
    return scheduler;
}

FrameScheduler::FrameScheduler()
{
    MicrotaskQueue::current().addDrainObserver([this] {
        if (!m_dirty.empty())
            runFrame();
    });
}

void FrameScheduler::schedule(FrameElement *element)
{
    m_dirty.push_back(element);
    MicrotaskQueue::current().requestDrain();  // without any event coming, the fallback timer frames
}

void FrameScheduler::unschedule(FrameElement *element) { std::erase(m_dirty, element); }

void FrameScheduler::runFrame()
{
    if (m_inFrame)
        return;  // a build ran a nested event loop: this pass goes on when it returns
    m_inFrame = true;
    ++m_frames;
    std::unordered_set<FrameElement *> built;
    for (;;) {
        // Pick the shallowest dirty element not yet rebuilt in this pass; depths are taken
        // afresh because rebuilds move and delete widgets.
        FrameElement *next = nullptr;
        int nextDepth = 0;
        for (FrameElement *e : m_dirty) {
            if (built.contains(e))
                continue;
            const int d = depthOf(e);
            if (!next || d < nextDepth) {
                next = e;
                nextDepth = d;
            }
        }
        if (!next)
            break;
        std::erase(m_dirty, next);
        next->m_dirty = false;
        built.insert(next);
        try {
            next->performRebuild();
        } catch (...) {
            UncaughtErrorHandler::report(std::current_exception());
        }
    }
    m_inFrame = false;
    if (!m_dirty.empty())
        MicrotaskQueue::current().requestDrain();
}
