/*
 * Holds the progress window's texts, bar and cancel state without any widget. open() takes the
 * texts for an operation code from textsFor() and resets the bar and the cancel, setProgress()
 * fills the bar while the window is open, and cancel() acts at most once per opening.
 */
#include "ProgressWindowState.h"

#include "InterfaceTexts.h"

#include <algorithm>

ProgressWindowState::Texts ProgressWindowState::textsFor(int32_t mode)
{
    int16_t text = 0;
    bool cancellable = false;
    // Only codes 1, 5, 6 and 7 show the cancel button; the other known codes hide it but still
    // carry a button text.
    switch (mode) {
    case 0:
        text = 6004;
        break;
    case 1:
        text = 6001;
        cancellable = true;
        break;
    case 2:
        text = 6001;
        break;
    case 3:
        text = 6002;
        break;
    case 4:
        text = 6003;
        break;
    case 5:
    case 6:
    case 7:
        text = 6004;
        cancellable = true;
        break;
    case 8:
        text = 6058;
        break;
    default:
        return Texts{QStringLiteral("Now Upload"), QStringLiteral("Now Uploading."), QStringLiteral("Now Download"),
                     true};
    }
    const QString words = modMain::LoadText(text);
    return Texts{words, words, cancellable ? modMain::LoadText(6005) : QStringLiteral("Now Download"), cancellable};
}

void ProgressWindowState::open(int32_t mode)
{
    // A second open keeps the first opening's texts and any cancel already made.
    if (m_open)
        return;
    m_open = true;
    m_texts = textsFor(mode);
    m_buttonEnabled = true;
    m_canceled = false;
    m_barShown = false;
    m_permille = 0;
}

void ProgressWindowState::close()
{
    m_open = false;
}

void ProgressWindowState::setProgress(int64_t done, int64_t total)
{
    if (!m_open)
        return;
    m_barShown = true;
    // A total of zero or less shows the bar empty and avoids dividing by zero.
    if (total <= 0) {
        m_permille = 0;
        return;
    }
    // Example: done 30 of 120 gives 30 * 1000 / 120 = 250; a done past the total counts as the
    // total (1000), a negative one as 0.
    const int64_t clamped = std::clamp<int64_t>(done, 0, total);
    m_permille = static_cast<int>(clamped * 1000 / total);
}

bool ProgressWindowState::cancel()
{
    if (!m_open || !m_texts.buttonShown || !m_buttonEnabled)
        return false;
    m_texts.label = modMain::LoadText(6006);
    m_canceled = true;
    m_buttonEnabled = false;
    return true;
}
