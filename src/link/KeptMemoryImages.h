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
// A copy is written as an unnamed file, put on the disk, and only then given the first
// kept name that no file has, never over one: a keeping broken off by a kill leaves nothing,
// neither a part of an image under a kept name nor a file of any other name.
//
// A file system that has no unnamed files (or a system without /proc, through which such a
// file is given its name) gets the copy under a scratch name of its own instead
// ("QUARDO.DAT.keeping-" and six letters or digits, which no kept name can be), moved to its
// kept name once it is on the disk. A kill there may leave that scratch file. A later keeping
// names each file it finds by such a name (a plain file) as a leftover of a copy broken off,
// and leaves it as it is: nothing tells it apart from a file of the user's or another
// program's that has that name, so it is not this program's to remove. A scratch file of the
// keeping under way is its own, and goes when the copy fails.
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
        // The files of the folder by the scratch name of a copy broken off, each a sentence that
        // names it and says that it is left as it is (for the serial log); whether or not this
        // keeping succeeded.
        QStringList leftovers;

        bool kept() const { return !path.isEmpty(); }
    };

    // The kept name of the image named `imageName` ("QUARDO.DAT"), the n-th of its second.
    static QString keptName(const QString &imageName, const QDateTime &when, int n = 1);

    // How a new copy is written until it has its kept name.
    enum class Writing {
        // As an unnamed file where the file system has them, else under a scratch name.
        Unnamed,
        // Under a scratch name on any file system, as on one without unnamed files (for tests
        // of that way).
        ScratchName,
    };

    // Keeps the image file at `imagePath` in its folder: finds the kept image that holds its
    // bytes already, or copies it under the first kept name of `when` that no file has, and
    // puts the copy and its name on the disk. Fails, with the reason in the system's words, when
    // the image cannot be read or the copy cannot be made, written whole or given its name (the
    // partial copy is then gone).
    static Keeping keep(const QString &imagePath, const QDateTime &when, Writing writing = Writing::Unnamed);

    // Names tried in one second before the keeping gives up.
    static constexpr int MaxPerSecond = 99;
};
