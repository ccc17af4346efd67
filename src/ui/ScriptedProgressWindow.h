#pragma once

#include "ProgressWindow.h"

#include <QStringList>

// A progress window for tests: records every caption and label it showed, and presses Cancel
// by itself the first time a caption or label contains the text given to cancelAt().
class ScriptedProgressWindow : public ProgressWindow
{
public:
    void cancelAt(const QString &text) { m_cancelAt = text; }

    // Captions and labels in the order shown (a repeat of the same text is not recorded).
    const QStringList &captions() const { return m_captions; }
    const QStringList &labels() const { return m_labels; }
    int openCount() const { return m_opens; }
    int closeCount() const { return m_closes; }

protected:
    void shown() override;
    void opened() override { ++m_opens; }
    void closed() override { ++m_closes; }

private:
    QString m_cancelAt;
    QStringList m_captions;
    QStringList m_labels;
    int m_opens = 0;
    int m_closes = 0;
};
