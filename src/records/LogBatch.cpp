#include "LogBatch.h"

#include "Database.h"
#include "ValueFileOwner.h"

#include <QFile>

#include <stdexcept>

namespace {

std::function<void(LogBatch::Step)> &StepObserver()
{
    static std::function<void(LogBatch::Step)> observer;
    return observer;
}

void tell(LogBatch::Step step)
{
    if (StepObserver())
        StepObserver()(step);
}

} // namespace

LogBatch::LogBatch(Database &db) : m_db(db)
{
}

LogBatch::~LogBatch()
{
    try {
        rollback();
    } catch (...) {
        // Closing the database rolls back what is left; nothing more can be done here.
    }
}

void LogBatch::begin()
{
    if (!m_db.inTransaction())
        m_db.beginTransaction();
}

bool LogBatch::isOpen() const
{
    return m_db.isOpen() && m_db.inTransaction();
}

void LogBatch::commit()
{
    if (!isOpen()) {
        m_files.discard();
        return;
    }
    QString error;
    if (!m_files.commit(&error)) {
        m_db.rollback();
        removeUnnamedFiles();
        throw std::runtime_error(error.toStdString());
    }
    tell(Step::FilesInPlace);
    try {
        m_db.commit();
    } catch (...) {
        // A full disk: the rows are lost, and the files moved in for them would stay behind
        // with no row naming them.
        try {
            m_db.rollback();
            removeUnnamedFiles();
        } catch (...) {
            // The rows' state is unknown: every file stays, none is taken from a stored log.
        }
        throw;
    }
    tell(Step::RowsCommitted);
}

void LogBatch::removeUnnamedFiles()
{
    if (m_db.inTransaction())
        return; // the batch's own rows would still name its files
    for (const QString &path : m_files.placed()) {
        if (!ValueFileOwner::NamedByStoredLog(m_db, path))
            QFile::remove(path);
    }
}

void LogBatch::rollback()
{
    m_files.discard();
    if (isOpen())
        m_db.rollback();
}

void LogBatch::setStepObserver(std::function<void(Step)> observer)
{
    StepObserver() = std::move(observer);
}
