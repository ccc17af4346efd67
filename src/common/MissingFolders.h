#pragma once

#include <QString>
#include <QStringList>

// The folders missing on the way to a folder, made one level at a time from the uppermost, so
// that a failure names the folder that could not be made and the system's reason. A folder
// that another hand makes meanwhile is as good as one made here; anything else with a
// folder's name (a plain file of the user's) is in the way, and stays: the folder below it is
// the one the system refuses ("Not a directory"), or, when it has the name of the folder asked
// for, that folder ("File exists").
class MissingFolders
{
public:
    // Makes `folder` and each folder above it that is not a folder yet; nothing when the
    // folder is there.
    static MissingFolders make(const QString &folder);

    // True when every folder was made (or was there).
    bool madeAll() const { return m_failed.isEmpty(); }
    // The folders made (here or meanwhile by another hand), the uppermost first, up to a
    // failure.
    const QStringList &made() const { return m_made; }
    // The folder that could not be made, as the path asked for names it; empty when none.
    const QString &failed() const { return m_failed; }
    // The system's reason ("Not a directory"); empty when none.
    const QString &reason() const { return m_reason; }
    // "The folder ... cannot be created: <reason>".
    QString failure() const;

private:
    QStringList m_made;
    QString m_failed;
    QString m_reason;
};
