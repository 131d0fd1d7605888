#pragma once

#include <vector>

class FrameElement;

// The frame pass of the UI thread. It runs at the end of every microtask drain (so after the
// microtasks of each event) when elements are dirty: each dirty element is rebuilt once,
// shallowest in the widget tree first, so a parent's rebuild comes before its children's and
// children dirtied by it are rebuilt in the same pass. An element dirtied again after its
// rebuild waits for the next frame. A failing rebuild is reported to UncaughtErrorHandler.
// Tests run a frame with MicrotaskQueue::current().drain() or runFrame().
class FrameScheduler {
public:
    static FrameScheduler &instance();  // the UI thread's

    void schedule(FrameElement *element);
    void unschedule(FrameElement *element);
    bool hasDirty() const { return !m_dirty.empty(); }
    void runFrame();
    int frameCount() const { return m_frames; }

private:
    FrameScheduler();

    std::vector<FrameElement *> m_dirty;
    bool m_inFrame = false;
    int m_frames = 0;
};
