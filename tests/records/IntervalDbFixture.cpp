/*
 * Gives each test a new database in a temporary home and makes it the program's database until
 * TearDown restores the previous path. rowCount, scalar and exec each open that file anew, so they
 * see what the code under test stored.
 */
#include "IntervalDbFixture.h"

#include "Database.h"
#include "DatabaseCreation.h"
#include "DataFolder.h"
#include "ProgramValues.h"

void IntervalDbFixture::SetUp()
{
    TempHome::SetUp();
    // Kept so TearDown can restore the path the program had before this test.
    m_previousDbPath = modMain::DatabasePath;
    m_dbPath = DataFolder::filePath(QStringLiteral("QUARDO.mdb"));
    modMain::CreateNewDatabase(m_dbPath);
    modMain::DatabasePath = m_dbPath;
    instrument.setRomNumber(4711);
}

void IntervalDbFixture::TearDown()
{
    modMain::DatabasePath = m_previousDbPath;
    TempHome::TearDown();
}

int IntervalDbFixture::rowCount(const QString &table, const QString &where, const QVariantList &values) const
{
    QString sql = QStringLiteral("Select Count(*) From %1").arg(table);
    if (!where.isEmpty())
        sql += QStringLiteral(" Where ") + where;
    return scalar(sql + QLatin1Char(';'), values).toInt();
}

QVariant IntervalDbFixture::scalar(const QString &sql, const QVariantList &values) const
{
    Database db;
    db.open(m_dbPath);
    Recordset rs = db.openRecordset(sql, values);
    // An empty result gives a null QVariant, which rowCount turns into 0.
    return rs.isEmpty() ? QVariant() : rs.field(0);
}

void IntervalDbFixture::exec(const QString &sql, const QVariantList &values) const
{
    Database db;
    db.open(m_dbPath);
    db.execute(sql, values);
}
