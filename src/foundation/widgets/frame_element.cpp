/*
 * Queues an element with the scheduler only once while it is dirty, and removes it from the queue
 * if it dies while still dirty.
 */
#include "frame_element.h"

#include "frame_scheduler.h"

FrameElement::~FrameElement()
{
    if (m_dirty)
        FrameScheduler::instance().unschedule(this);
}

void FrameElement::markNeedsBuild()
{
    if (m_dirty)
        return;
    m_dirty = true;
    FrameScheduler::instance().schedule(this);
}
