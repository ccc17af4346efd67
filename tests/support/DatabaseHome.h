#pragma once

// Fixture of the tests that store and reload: a fresh data folder (TempHome) with a new
// empty database of the program (dbPath), which the test hands to what it tests, and
// helpers that read and change that database directly. Header only: the test programs
// that include it link the database layer themselves.

#include "TempHome.h"

#include "DataFolder.h"
#include "Database.h"
#include "DatabaseCreation.h"
#include "Recordset.h"

#include <QString>
#include <QVariant>
#include <QVariantList>

class DatabaseHome : public TempHome
{
protected:
    void SetUp() override
    {
        TempHome::SetUp();
        modMain::CreateNewDatabase(dbPath());
    }

    // The test's database, known from the fixture's construction on (members given it are
    // made before SetUp creates the file).
    QString dbPath() const { return file(QStringLiteral("QUARDO.mdb")); }

    // Every row of a query (values bound).
    // These read and change the database of the data folder the test runs in, which is the
    // test's database (dbPath) unless the test points the data folder elsewhere.
    static Recordset query(const QString &sql, const QVariantList &values = {})
    {
        Database db;
        db.open(DataFolder::databasePath());
        return db.openRecordset(sql, values);
    }
    // Runs one statement.
    static void exec(const QString &sql, const QVariantList &values = {})
    {
        Database db;
        db.open(DataFolder::databasePath());
        db.execute(sql, values);
    }
    // The values of the first column over all rows of a query, in its order.
    static QVariantList column(const QString &sql, const QVariantList &values = {})
    {
        Recordset rs = query(sql, values);
        QVariantList out;
        while (!rs.eof()) {
            out.append(rs.field(0));
            rs.moveNext();
        }
        return out;
    }
    // The first value of a query; Empty when it returns no row.
    static QVariant scalar(const QString &sql, const QVariantList &values = {})
    {
        Recordset rs = query(sql, values);
        return rs.isEmpty() ? QVariant() : rs.field(0);
    }
    // Number of rows of a table, optionally with a Where clause of bound values.
    static int rowCount(const QString &table, const QString &where = QString(), const QVariantList &values = {})
    {
        QString sql = QStringLiteral("Select Count(*) From \"%1\"").arg(table);
        if (!where.isEmpty())
            sql += QStringLiteral(" Where ") + where;
        return scalar(sql + QLatin1Char(';'), values).toInt();
    }
};
