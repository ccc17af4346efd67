#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

// The memory images kept beside "QUARDO.DAT" when an import skipped content of a download as
// damaged: the next download writes "QUARDO.DAT" again, and an instrument whose memory is then
// erased holds that content no more, so the image that still holds it is copied under a name
// of its own first: "QUARDO_yyyymmdd_hhnnss.DAT", the moment of the download, and
// "QUARDO_yyyymmdd_hhnnss_2.DAT" ... for a further one of the same second. A kept image is
// never written over, and nothing removes it.
//
// An instrument that is not erased gives the same memory at each download, damaged block and
// all: an image whose bytes a kept image of its folder holds already is not copied again, and
// that kept image is named instead. Only plain files of a kept name are compared (never through
// a link, never waiting on a pipe), by their size first.
//
// A copy is written under a scratch name of its own ("QUARDO.DAT.keeping-" and six letters or
// digits, which no kept name can be), put on the disk, and only then moved to the first kept
// name that no file has, never over one: a keeping broken off by a kill leaves that scratch
// file, never a part of an image under a kept name. The next keeping in the folder removes
// such a leftover and names it. A file is taken for one only by that exact name and when it
// is a plain file: nothing else makes such names, and one program at a time writes the folder
// (the data folder's lock), so that no keeping is under way there meanwhile.
class KeptMemoryImages
{
public:
    // What a keeping did.
    struct Keeping {
        // The kept image that holds the image's bytes, on the disk: the copy made now, or an
        // earlier one (`earlier`). Empty when the image could not be kept, for `error`.
        QString path;
        bool earlier = false;
        QString error;
        // The scratch files of keepings broken off that were removed, each a sentence that
        // names it (for the serial log); whether or not this keeping succeeded.
        QStringList removed;

        bool kept() const { return !path.isEmpty(); }
    };

    // The kept name of the image named `imageName` ("QUARDO.DAT"), the n-th of its second.
    static QString keptName(const QString &imageName, const QDateTime &when, int n = 1);

    // Keeps the image file at `imagePath` in its folder: finds the kept image that holds its
    // bytes already, or copies it under the first kept name of `when` that no file has, and
    // puts the copy and its name on the disk. Fails, with the reason in the system's words, when
    // the image cannot be read or the copy cannot be made, written whole or given its name (the
    // partial copy is then removed).
    static Keeping keep(const QString &imagePath, const QDateTime &when);

    // Names tried in one second before the keeping gives up.
    static constexpr int MaxPerSecond = 99;
};
