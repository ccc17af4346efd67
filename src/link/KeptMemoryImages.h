#pragma once

#include <QDateTime>
#include <QString>

// The memory images kept beside "QUARDO.DAT" when an import skipped content of a download as
// damaged: the next download writes "QUARDO.DAT" again, and an instrument whose memory is then
// erased holds that content no more, so the image that still holds it is copied under a name
// of its own first: "QUARDO_yyyymmdd_hhnnss.DAT", the moment of the download, and
// "QUARDO_yyyymmdd_hhnnss_2.DAT" ... for a further one of the same second. A kept image is
// never written over, and nothing removes it.
class KeptMemoryImages
{
public:
    // The kept name of the image named `imageName` ("QUARDO.DAT"), the n-th of its second.
    static QString keptName(const QString &imageName, const QDateTime &when, int n = 1);

    // Copies the image file at `imagePath` into its folder under the first kept name of `when`
    // that no file has, and puts the copy and its name on the disk. True with the copy's path
    // in *keptPath; false, with the reason in the system's words in *error, when the image
    // cannot be read or the copy cannot be made or written whole (a partial copy is removed).
    static bool keep(const QString &imagePath, const QDateTime &when, QString *keptPath, QString *error);

    // Names tried in one second before the keeping gives up.
    static constexpr int MaxPerSecond = 99;
};
