#pragma once

#include "EventLogSource.h"

#include <QString>

// The event logs as the stored-log queries give them: the head row by key, the alarm,
// trouble and power event rows (and the sensor change rows of a database that holds them) by
// the head row's key, newest first. A database made by this program has no sensor change
// table, so a sensor change history (kind 8) ends with a DatabaseError there. A Null in a
// shown column is flagged on the row, which shows that cell empty.
class StoredEventLogSource : public EventLogSource
{
public:
    // The logs of the database at the path.
    explicit StoredEventLogSource(QString databasePath);

    std::optional<Head> head(int32_t seqNo) override;
    std::vector<Row> rows(int32_t kind, int32_t relNo) override;

private:
    QString m_path;
};
