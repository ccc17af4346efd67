#pragma once

#include <QString>

#include <cstdint>

// What the progress window shows and whether it was cancelled, without the window: the
// texts chosen by the long operation's code when the window opens, the texts callers set
// afterwards, the bar, and the one cancel the user may make while it is open.
class ProgressWindowState
{
public:
    struct Texts {
        QString caption;
        QString label;
        QString button;
        bool buttonShown = true;
    };

    // The texts for an operation code: the caption and label alike, and whether the cancel
    // button shows ("Cancel" when it does). A code of no known operation keeps the window's
    // own texts, button shown.
    static Texts textsFor(int32_t mode);

    // Opens the window for the operation code. Opening it again while it is open changes
    // nothing: the texts of the first opening stay, and so does a cancel already made.
    void open(int32_t mode);
    // Closes it; only canceled() outlives the close, until the next open.
    void close();
    bool isOpen() const { return m_open; }

    const QString &caption() const { return m_texts.caption; }
    const QString &label() const { return m_texts.label; }
    const QString &buttonCaption() const { return m_texts.button; }
    bool buttonShown() const { return m_texts.buttonShown; }
    bool buttonEnabled() const { return m_buttonEnabled; }
    // Callers may put texts of their own into the caption and label while it is open.
    void setCaption(const QString &text) { m_texts.caption = text; }
    void setLabel(const QString &text) { m_texts.label = text; }

    // The bar shows from the first progress report of the operation on.
    void setProgress(int64_t done, int64_t total);
    bool barShown() const { return m_barShown; }
    // The part done, 0 to 1000.
    int barPermille() const { return m_permille; }

    // The cancel button (or Esc): acts only while the window is open and the button shown
    // and enabled. Then the label says the cancel is being processed, canceled() turns true
    // and the button is disabled, so it acts at most once per opening. Answers whether it
    // acted: then the opener's link must be cancelled.
    bool cancel();
    bool canceled() const { return m_canceled; }

private:
    Texts m_texts = textsFor(-1);
    bool m_open = false;
    bool m_buttonEnabled = true;
    bool m_canceled = false;
    bool m_barShown = false;
    int m_permille = 0;
};
