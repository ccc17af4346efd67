#pragma once

#include <QString>

#include <cstdint>
#include <functional>

// The progress window shown while a long operation runs. The operation opens it (after setting
// ProgressMode), sets its texts and bar as it goes, reads canceled() between its steps and
// closes it at the end. Opening reads ProgressMode once and chooses the texts and whether
// the cancel button shows; pressing Cancel shows the cancelling text, runs the opener's
// cancel handler once and sets canceled(), which stays set after close() until the next open().
//
// Opening it again while it is open changes nothing: the texts of the first opening stay.
//
// This class keeps that state; a window (or a test's scripted one) shows it.
class ProgressWindow
{
public:
    virtual ~ProgressWindow() = default;

    void open();
    void close();
    bool isOpen() const { return m_open; }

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
