#pragma once

#include "KeptMemoryImages.h"
#include "LogDownloadControls.h"

#include <QString>

// The image file of a test for the Download page's log controls, kept as the program keeps it;
// no serial log to move aside.
class ImageFile : public LogDownloadControls::Files
{
public:
    explicit ImageFile(const QString &path) : m_path(path) {}
    QString imagePath() const override { return m_path; }
    bool backupSerialLog(QString *) override { return true; }
    KeptMemoryImages::Keeping keepImage(const QString &imagePath, const QDateTime &when) override
    {
        return KeptMemoryImages::keep(imagePath, when);
    }

private:
    const QString &m_path;
};
