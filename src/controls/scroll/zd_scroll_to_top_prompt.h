#pragma once

// Whether the scroll container shows its scroll-to-top prompt. It appears when the user, more
// than 500 pixels below the top, has scrolled upwards by more than 200 pixels, and goes when the
// user has scrolled downwards by more than 200 pixels or the view is back within 500 pixels of
// the top. Fed with every new scroll offset (pixels from the top).
class ZDScrollToTopPrompt {
public:
    static constexpr double kDepth = 500;
    static constexpr double kDistance = 200;
    static constexpr int kAnimationMs = 500;  // the prompt grows and shrinks, the scroll to the top takes as long

    // Takes the new offset and gives whether the prompt shows.
    bool scrolledTo(double offset);
    bool visible() const { return m_visible; }

private:
    double m_offset = 0;
    double m_turn = 0;  // where the current scroll direction began
    int m_direction = 0;
    bool m_visible = false;
};
