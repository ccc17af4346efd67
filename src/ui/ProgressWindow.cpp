/*
 * Keeps the progress window's state while a concrete window draws it: open() picks texts and
 * Cancel for the mode, resets the bar and cancel flags and returns an Opening that can close the
 * window when it goes out of scope. Every setter changes the state and then calls shown(), so the
 * window always draws the latest values. Each opening is numbered, which lets an Opening tell
 * whether the window is still open from its own opening.
 */
#include "ProgressWindow.h"

#include "InterfaceTexts.h"

#include <algorithm>
#include <optional>

namespace {

struct ModeTexts
{
    Text text;
    bool cancel;
};

// The texts and cancel button of each operation code; other codes keep the window's own.
std::optional<ModeTexts> textsFor(ProgressMode mode)
{
    // Switches on the raw value, so codes with no enumerator, 2 and 7, still get texts; any other
    // code keeps the fallback texts that open() sets first.
    switch (static_cast<int32_t>(mode)) {
    case 0:
        return ModeTexts{Text::ProgressDownloading, false};
    case 1:
        return ModeTexts{Text::ProgressUploading, true};
    case 2:
        return ModeTexts{Text::ProgressUploading, false};
    case 3:
        return ModeTexts{Text::ProgressAdjustingZero, false};
    case 4:
        return ModeTexts{Text::ProgressAdjustingSpan, false};
    case 5:
    case 6:
    case 7:
        return ModeTexts{Text::ProgressDownloading, true};
    case 8:
        return ModeTexts{Text::ProgressWriting, false};
    default:
        return std::nullopt;
    }
}

} // namespace

ProgressWindow::Opening::Opening(Opening &&other) noexcept
    : m_window(other.m_window), m_opening(other.m_opening)
{
    // The moved-from Opening loses its window, so only one of the two can close it.
    other.m_window = nullptr;
}

ProgressWindow::Opening::~Opening()
{
    // A later close() and open() raise m_openings, so a stale Opening leaves the newer opening
    // alone.
    if (m_window && m_window->m_open && m_window->m_openings == m_opening)
        m_window->close();
}

ProgressWindow::Opening ProgressWindow::open(ProgressMode mode)
{
    // A step that opens the window while an enclosing operation holds it open keeps the
    // mode, texts, button and cancel of the first opening.
    if (m_open) {
        shown();
        // An Opening without a window never closes anything.
        return Opening(nullptr, 0);
    }
    m_mode = mode;
    m_caption = QStringLiteral("Now Upload");
    m_label = QStringLiteral("Now Uploading.");
    m_cancelCaption = QStringLiteral("Now Download");
    m_cancelShown = true;
    // A known mode uses one loaded text for both caption and label, and the Cancel caption is
    // loaded only when Cancel shows.
    if (const auto texts = textsFor(mode)) {
        m_caption = m_label = modMain::LoadText(texts->text);
        m_cancelShown = texts->cancel;
        if (texts->cancel)
            m_cancelCaption = modMain::LoadText(Text::ProgressCancel);
    }
    m_cancelEnabled = true;
    m_canceled = false;
    m_done = m_total = 0;
    m_open = true;
    // Counted before opened() and shown() run, so the Opening returned below carries this
    // opening's number.
    ++m_openings;
    opened();
    shown();
    return Opening(this, m_openings);
}

std::optional<ProgressMode> ProgressWindow::mode() const
{
    if (!m_open)
        return std::nullopt;
    return m_mode;
}

void ProgressWindow::close()
{
    if (!m_open)
        return;
    m_open = false;
    closed();
}

void ProgressWindow::setCaption(const QString &caption)
{
    m_caption = caption;
    shown();
}

void ProgressWindow::setLabel(const QString &label)
{
    m_label = label;
    shown();
}

void ProgressWindow::setProgress(int64_t done, int64_t total)
{
    m_done = done;
    m_total = total;
    shown();
}

int ProgressWindow::percent() const
{
    if (m_total <= 0)
        return 0;
    // Clamped so progress past the total shows 100 and a negative count shows 0; for example 250
    // of 1000 gives 25, with integer division rounding down.
    const int64_t done = std::clamp<int64_t>(m_done, 0, m_total);
    return static_cast<int>(done * 100 / m_total);
}

void ProgressWindow::pressCancel()
{
    if (!m_open || !m_cancelShown || !m_cancelEnabled)
        return;
    // The text changes and the button is disabled before the handler runs, so a second press
    // during the handler does nothing; canceled() turns true only after the handler returns.
    m_label = modMain::LoadText(Text::ProgressCancelling);
    m_cancelEnabled = false;
    shown();
    if (m_onCancel)
        m_onCancel();
    m_canceled = true;
}
