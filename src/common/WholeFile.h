#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QSaveFile>
#include <QString>

// A file written whole or not at all: written beside the file of that name and put in its
// place only when every byte of it was written, so that a failure at any point leaves an
// earlier file as it was. A failure always carries the system's reason ("No space left on
// device" when the disk fills up on the way, "File too large" past a file-size limit).
//
// The toolkit's save file alone is not enough: when the disk fills up, the system takes part
// of a write without an error, and the save file then either reports an "Unknown error" or,
// for a file small enough to wait in its buffer, puts the cut-short file in place as if it
// were whole. Here every piece goes to the system unbuffered, and a piece taken only in part
// is followed by the rest, whose refusal gives the reason. Writes are gathered in memory and
// handed on in large pieces; commit() hands on the rest and puts the file on the disk before
// it takes the earlier one's place: a failed sync fails the commit too.
class WholeFile : public QIODevice
{
public:
    explicit WholeFile(const QString &path);
    // Without a commit the earlier file stays and the partial copy is removed.
    ~WholeFile() override;
    WholeFile(const WholeFile &) = delete;
    WholeFile &operator=(const WholeFile &) = delete;

    QString fileName() const { return m_file.fileName(); }

    // For writing only: false, with errorString() telling why, when the copy cannot be made.
    bool open(OpenMode mode) override;
    bool isSequential() const override { return true; }
    // True once the system refused a write: errorString() tells why, and commit() will fail.
    bool failed() const { return m_failed; }

    // Writes what is still held and puts the file in place of the earlier one; false, with
    // errorString() telling why, when any part of it failed (nothing then changes).
    bool commit();

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *data, qint64 length) override;

private:
    // Hands everything held on to the file; false after a failure.
    bool drain();

    QSaveFile m_file;
    QByteArray m_held;
    bool m_failed = false;
};
