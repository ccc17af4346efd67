#pragma once

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>
#include <sys/types.h>

// Files that become durable together: each is written beside its place under a scratch name
// ("<path>.staged"); commit() puts all of them on disk with one sync of their file system,
// moves each into place in one step, and makes the moves durable with a sync of each folder
// that changed. After commit() every file is whole at its path and on disk; a file it
// replaced is either the old one or the whole new one at any moment, also after a power cut.
// A caller that records the files somewhere (a database row naming each) does so after
// commit(), so that no record is ever on disk before its file; a batch of files then costs
// one wait for the disk instead of one for each file.
//
// Until commit() the files at the paths are untouched: exists() and contents() tell what a
// path will hold, a staged file or the one on disk. Files not committed are removed when the
// object goes (or by discard()).
//
// A scratch file that a run killed before its commit left behind is removed when a file of its
// kind is next staged into its folder: a plain file named exactly "<name>.<ext>.staged" when a
// file "*.<ext>" is staged. Any other file, a link or a name in another letter case is the
// user's and stays. The folders are written this way by one writer at a time (the data
// folder's lock).
class StagedFiles
{
public:
    StagedFiles() = default;
    ~StagedFiles();
    StagedFiles(const StagedFiles &) = delete;
    StagedFiles &operator=(const StagedFiles &) = delete;

    // Writes `bytes` as the coming content of the file at `path`, making its folder when
    // missing; a second stage of the same path replaces the first. False with the reason in
    // *error when the folder or the scratch file cannot be made or written (a full disk): the
    // file is then not staged, and when a first stage of the path is lost with it, commit()
    // refuses until discard().
    bool stage(const QString &path, const QByteArray &bytes, QString *error = nullptr);

    bool isEmpty() const { return m_files.isEmpty(); }
    int count() const { return int(m_files.size()); }
    bool isStaged(const QString &path) const { return m_files.contains(path); }

    // Whether a file will be at the path: staged, or on disk (a symbolic link counts).
    bool exists(const QString &path) const;
    // What the file at the path will hold: the staged bytes, else the file on disk; nullopt
    // when neither can be read (no file, or a read error, in *error).
    std::optional<QByteArray> contents(const QString &path, QString *error = nullptr) const;

    // Makes every staged file durable and moves it into place, then makes the folders durable.
    // True when all of that succeeded (also with nothing staged). On a failure (the reason in
    // *error) some files may be in place already and the rest are removed; the caller must not
    // record any of them.
    bool commit(QString *error = nullptr);
    // The paths whose files the last commit() moved into place, whether it succeeded or not
    // (a caller whose records of them then fail removes those that nothing else names).
    // Emptied by the next stage() or commit().
    const QStringList &placed() const { return m_placed; }

    // Forgets one staged file / every staged file and removes their scratch files.
    void discard(const QString &path);
    void discard();

    // The scratch name of a path.
    static QString scratchPath(const QString &path);

    // Puts a folder's entries on disk (a sync of the folder), as commit() does for each folder
    // that got a file or a folder. False, with the reason in *error, when it cannot.
    static bool syncFolder(const QString &folder, QString *error = nullptr);
    // Writes every byte to the open file, going on after a write the system took only in
    // part, so that its refusal of the rest gives the reason: false with errno then (EIO for a
    // write that took nothing without an error).
    static bool writeAll(int fd, const QByteArray &bytes);
    // Makes the folder and each missing folder above it, each durable at once: the folder
    // above a made one is synced (syncFolder), so that a power cut does not lose the folder
    // with what is later stored in it. True also when the folder was there. False, with the
    // reason in *error, when a folder cannot be made or synced: the system's words alone
    // ("Permission denied", or "File exists" for a plain file of its name) when the folder
    // itself cannot be made, else with the folder that could not be ("The folder ... above
    // it cannot be created: Not a directory" below a plain file: MissingFolders).
    static bool makeFolder(const QString &folder, QString *error = nullptr);

private:
    bool prepareFolder(const QString &folder, const QString &suffix, QString *error);

    QHash<QString, QString> m_files;   // path -> scratch path
    QSet<QString> m_folders;           // folders of the staged files
    QHash<dev_t, int> m_fileSystems;   // an open folder of each file system written to
    QSet<QString> m_swept;             // folder and extension whose leftover scratch files are gone
    QStringList m_placed;              // moved into place by the last commit
    QSet<QString> m_newFolderParents;  // folders that got a new folder since the last commit
    QString m_lost;                    // why a file staged before cannot be committed
};
