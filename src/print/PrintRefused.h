#pragma once

#include <QString>

#include <stdexcept>

// A print job that cannot go on for a reason the user should read (a log no longer stored):
// the job is cancelled and the text shown as it stands.
class PrintRefused : public std::runtime_error
{
public:
    explicit PrintRefused(const QString &text) : std::runtime_error(text.toStdString()), m_text(text) {}
    const QString &text() const { return m_text; }

private:
    QString m_text;
};
