#include "AlarmTestSupport.h"

#include "Database.h"
#include "DatabaseCreation.h"
#include "DataFolder.h"
#include "ProgramValues.h"
#include "RunTime.h"

void AlarmDbFixture::SetUp()
{
    TempHome::SetUp();
    m_previousDbPath = modMain::DatabasePath;
    m_dbPath = DataFolder::filePath(QStringLiteral("QUARDO.mdb"));
    modMain::CreateNewDatabase(m_dbPath);
    modMain::DatabasePath = m_dbPath;
    instrument.setRomNumber(815);
}

void AlarmDbFixture::TearDown()
{
    modMain::DatabasePath = m_previousDbPath;
    TempHome::TearDown();
}

int AlarmDbFixture::rowCount(const QString &table, const QString &where, const QVariantList &values) const
{
    QString sql = QStringLiteral("Select Count(*) From %1").arg(table);
    if (!where.isEmpty())
        sql += QStringLiteral(" Where ") + where;
    return scalar(sql + QLatin1Char(';'), values).toInt();
}

QVariant AlarmDbFixture::scalar(const QString &sql, const QVariantList &values) const
{
    const QVariantList all = column(sql, values);
    return all.isEmpty() ? QVariant() : all.first();
}

QVariantList AlarmDbFixture::column(const QString &sql, const QVariantList &values) const
{
    Database db;
    db.open(m_dbPath);
    Recordset rs = db.openRecordset(sql, values);
    QVariantList out;
    while (!rs.eof()) {
        out.append(rs.field(0));
        rs.moveNext();
    }
    return out;
}

void AlarmDbFixture::exec(const QString &sql, const QVariantList &values) const
{
    Database db;
    db.open(m_dbPath);
    db.execute(sql, values);
}

QDateTime AlarmDbFixture::Moment(int n)
{
    return RunTime::makeDate(2016, 5, 30, 14, 7, 9).addSecs(qint64(n) * 3600);
}

AlarmTrendData AlarmDbFixture::Trend(const QDateTime &moment)
{
    AlarmTrendData t;
    t.header.userId = QStringLiteral("USER01");
    t.header.stationId = QStringLiteral("ST-1");
    t.header.serialNo = QStringLiteral("1234");
    t.header.interval = 1;
    t.header.gases = {LogHeaderWriter::Gas(0, QStringLiteral("CH4"), 100, 0, 1, 10, 20),
                      LogHeaderWriter::Gas(1, QStringLiteral("O2"), 25.0, 1, 0, 19.5, 23.5)};
    t.header.dumpDate = LogHeaderWriter::DateBytes(moment);
    QList<uint16_t> counts;
    for (int k = 0; k < AlarmTrendWriter::SampleCount; ++k)
        counts.append(uint16_t(k));
    t.samples = AlarmTrendWriter::Samples(counts);
    for (AlarmSampleData &s : t.samples)
        s.words[1] = 209;
    return t;
}
