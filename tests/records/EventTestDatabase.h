#pragma once

// Fixture of the event record tests: a fresh data folder with a new database, which
// modMain::DatabasePath names while the test runs; and helpers to read what was stored.

#include "Database.h"
#include "DatabaseCreation.h"
#include "ProgramValues.h"
#include "Recordset.h"
#include "TempHome.h"

#include <QString>
#include <QVariantList>

class EventTestDatabase : public TempHome
{
protected:
    void SetUp() override
    {
        TempHome::SetUp();
        modMain::DatabasePath = file(QStringLiteral("QUARDO.mdb"));
        modMain::CreateNewDatabase(modMain::DatabasePath);
    }
    void TearDown() override
    {
        modMain::DatabasePath.clear();
        TempHome::TearDown();
    }

    static Recordset query(const QString &sql, const QVariantList &values = {})
    {
        Database db;
        db.open(modMain::DatabasePath);
        return db.openRecordset(sql, values);
    }
    static void execute(const QString &sql, const QVariantList &values = {})
    {
        Database db;
        db.open(modMain::DatabasePath);
        db.execute(sql, values);
    }
    static int rowCount(const QString &table)
    {
        Recordset rs = query(QStringLiteral("Select Count(*) From \"%1\";").arg(table));
        return rs.field(0).toInt();
    }
};
