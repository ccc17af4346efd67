#pragma once

#include "StagedFiles.h"

#include <functional>

class Database;

// Logs stored together: their rows in one open transaction of the database, their value files
// staged beside their places (StagedFiles). commit() first puts every file on disk and in
// place, then commits the rows, so that a power cut never leaves a stored head row whose value
// file is missing or short, whatever moment it strikes; and the files of a whole batch cost one
// wait for the disk instead of one per file.
//
// A batch left without commit() (an error on the way) rolls its rows back and removes its
// staged files. The same object serves batch after batch.
class LogBatch
{
public:
    explicit LogBatch(Database &db);
    ~LogBatch();
    LogBatch(const LogBatch &) = delete;
    LogBatch &operator=(const LogBatch &) = delete;

    // Begins a batch (a transaction on the open database) unless one is open.
    void begin();
    bool isOpen() const;
    Database &database() { return m_db; }
    StagedFiles &files() { return m_files; }

    // Files first, then rows. Nothing happens without an open batch. Throws when either
    // fails: std::runtime_error for the files, a DatabaseError for the commit. Either way the
    // rows are rolled back, and the files the commit moved into place that no stored log
    // names are removed again (a file of a stored log, written again, stays).
    void commit();
    // Rolls the rows back and removes the staged files.
    void rollback();

    // The moments of a commit, told to an observer: the files are durable and in place but
    // the rows not committed yet; the rows are committed and the next batch not begun. Tests
    // stop a process there to see what a power cut at that moment leaves.
    enum class Step { FilesInPlace, RowsCommitted };
    // Set for the whole process; an empty function removes it.
    static void setStepObserver(std::function<void(Step)> observer);

private:
    void removeUnnamedFiles();

    Database &m_db;
    StagedFiles m_files;
};
