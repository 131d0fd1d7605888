#pragma once

class QWidget;

// A widget that takes part in frame passes (a consumer, a provider, a controller). It marks
// itself dirty; the next frame pass, which follows the microtasks, rebuilds it once, parents
// before children. A provider whose value it read tells it through didChangeDependencies().
class FrameElement {
public:
    virtual ~FrameElement();

    void markNeedsBuild();
    bool needsBuild() const { return m_dirty; }

    // A provided value that this element looked up was replaced. By default: rebuild.
    virtual void didChangeDependencies() { markNeedsBuild(); }

    virtual QWidget *frameWidget() = 0;  // where the element stands in the widget tree
    virtual void performRebuild() = 0;

private:
    friend class FrameScheduler;
    bool m_dirty = false;
};
