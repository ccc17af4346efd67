/*
 * Records each newly shown caption and label, skipping repeats, and presses Cancel once when a
 * shown text contains the cancelAt() text.
 */
#include "ScriptedProgressWindow.h"

void ScriptedProgressWindow::shown()
{
    if (m_captions.isEmpty() || m_captions.last() != caption())
        m_captions << caption();
    if (m_labels.isEmpty() || m_labels.last() != label())
        m_labels << label();
    if (m_cancelAt.isEmpty() || !isOpen())
        return;
    if (caption().contains(m_cancelAt) || label().contains(m_cancelAt)) {
        // Cleared first, so no later caption or label presses Cancel again.
        m_cancelAt.clear();
        pressCancel();
    }
}
