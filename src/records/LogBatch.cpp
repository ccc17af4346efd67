#include "LogBatch.h"

#include "Database.h"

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
        throw std::runtime_error(error.toStdString());
    }
    tell(Step::FilesInPlace);
    m_db.commit();
    tell(Step::RowsCommitted);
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
