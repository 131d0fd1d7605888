/*
 * Tracks the scroll direction and the offset where it last turned, and shows or hides the prompt
 * by the distance travelled since that turn.
 */
#include "zd_scroll_to_top_prompt.h"

bool ZDScrollToTopPrompt::scrolledTo(double offset)
{
    const int direction = offset > m_offset ? 1 : offset < m_offset ? -1 : 0;
    if (direction != 0 && direction != m_direction) {
        // For example, down to 1000 and then up to 750: the turn is kept at 1000, and 1000 − 750 =
        // 250 > 200, so the prompt shows.
        m_turn = m_offset;
        m_direction = direction;
    }
    m_offset = offset;
    if (offset <= kDepth)
        m_visible = false;
    else if (direction < 0 && m_turn - offset > kDistance)
        m_visible = true;
    else if (direction > 0 && offset - m_turn > kDistance)
        m_visible = false;
    return m_visible;
}
