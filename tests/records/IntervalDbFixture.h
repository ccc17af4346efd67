#pragma once

#include "TempHome.h"

#include "clsInstrument.h"

#include <QString>
#include <QVariant>

class Database;

// A fresh data folder with a new empty database of the program, set as the program's
// database, and an instrument whose ROM number goes into every head row.
class IntervalDbFixture : public TempHome
{
protected:
    void SetUp() override;
    void TearDown() override;

    QString dbPath() const { return m_dbPath; }
    // Number of rows of a table (optionally with a Where clause of bound values).
    int rowCount(const QString &table, const QString &where = QString(), const QVariantList &values = {}) const;
    // One value of the first row of a query.
    QVariant scalar(const QString &sql, const QVariantList &values = {}) const;
    // Runs one statement on the database.
    void exec(const QString &sql, const QVariantList &values = {}) const;

    clsInstrument instrument;

private:
    QString m_dbPath;
    QString m_previousDbPath;
};
