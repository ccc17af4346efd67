#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

// The long operation a progress window shows, given by the operation when it opens the window;
// it chooses the window's texts and whether the Cancel button shows.
enum class ProgressMode : int32_t {
    Download = 0,          // "Now Downloading" without Cancel: instrument information, uploads
    LogCopy = 1,           // the memory download, which can be cancelled
    ZeroCalibration = 3,
    SpanCalibration = 4,
    CompleteDownload = 5,  // settings and memory in one command, which can be cancelled
    AutomaticDownload = 6, // the download of an instrument put in front of the adapter
    Export = 8,            // writing an export file
};

// The progress window shown while a long operation runs. The operation opens it with its mode,
// sets its texts and bar as it goes, reads canceled() between its steps and closes it at the end
// (or lets the Opening that open() returns close it, however the operation ends). Pressing
// Cancel shows the cancelling text, runs the opener's cancel handler once and sets canceled(),
// which stays set after close() until the next open().
//
// Opening it again while it is open changes nothing: the mode and texts of the first opening
// stay, and the Opening of the second leaves the window to the first.
//
// This class keeps that state; a window (or a test's scripted one) shows it.
class ProgressWindow
{
public:
    virtual ~ProgressWindow() = default;

    // Closes the window at its end if the window is still open from the opening that made it,
    // unless told to leave it open.
    class [[nodiscard]] Opening
    {
    public:
        Opening(Opening &&other) noexcept;
        Opening(const Opening &) = delete;
        Opening &operator=(const Opening &) = delete;
        Opening &operator=(Opening &&) = delete;
        ~Opening();
        void leaveOpen() { m_window = nullptr; }

    private:
        friend class ProgressWindow;
        Opening(ProgressWindow *window, uint64_t opening) : m_window(window), m_opening(opening) {}
        ProgressWindow *m_window;
        uint64_t m_opening;
    };

    Opening open(ProgressMode mode);
    void close();
    bool isOpen() const { return m_open; }
    // The mode of the present opening; none while closed.
    std::optional<ProgressMode> mode() const;

    QString caption() const { return m_caption; }
    void setCaption(const QString &caption);
    QString label() const { return m_label; }
    void setLabel(const QString &label);

    // The bar: `done` of `total`; a total of 0 or less shows no bar.
    void setProgress(int64_t done, int64_t total);
    int64_t done() const { return m_done; }
    int64_t total() const { return m_total; }
    // Percent shown, 0..100 (0 without a total).
    int percent() const;

    bool cancelShown() const { return m_cancelShown; }
    QString cancelCaption() const { return m_cancelCaption; }
    bool cancelEnabled() const { return m_cancelEnabled; }
    // What the opener does on Cancel (stop its link operation, log the cancel).
    void setCancelHandler(std::function<void()> handler) { m_onCancel = std::move(handler); }
    // The Cancel button: does nothing unless shown and enabled; then once only.
    void pressCancel();
    bool canceled() const { return m_canceled; }

protected:
    // The window shows the present state (texts, bar, button) after each change.
    virtual void shown() = 0;
    virtual void opened() {}
    virtual void closed() {}

private:
    bool m_open = false;
    ProgressMode m_mode = ProgressMode::Download;
    uint64_t m_openings = 0;
    QString m_caption;
    QString m_label;
    int64_t m_done = 0;
    int64_t m_total = 0;
    bool m_cancelShown = false;
    QString m_cancelCaption;
    bool m_cancelEnabled = true;
    bool m_canceled = false;
    std::function<void()> m_onCancel;
};
