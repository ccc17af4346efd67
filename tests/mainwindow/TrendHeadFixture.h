#pragma once

// A Log_head row of a stored trend for the detail-grid tests, built column by column: six
// gases that together take every path of the grid's cells (the combustible channel in %LEL,
// a plain gas, one with a high range, an enabled gas without maximum, a disabled one and one
// without decimals), each test changing only what it needs.

#include "ColumnReader.h"
#include "Recordset.h"
#include "RunTime.h"

#include <QMap>
#include <QString>
#include <QVariant>

class TrendHeadFixture
{
public:
    TrendHeadFixture()
    {
        set("SeqNo", 12);
        set("Names", "T0305A");
        set("FolderID", "03/16");
        set("Dates", RunTime::makeDate(2016, 3, 5, 8, 0, 0));
        set("Last", RunTime::makeDate(2016, 3, 5, 17, 30, 0));
        set("LunchBreak", 1);
        set("SerialNo", "   ");
        set("StationID", "ST1");
        set("UserID", "");
        set("Dcount", 480);
        set("Interval", 60);
        //     name   unit    full  point ratio  hiChg hiFs hiPnt hiUnit  enable
        gas(1, "CH4", "%LEL", 100, 0, 50000, -101, -101, -101, "", true);
        gas(2, "O2", "vol%", 25, 1, 0, -101, -101, -101, "", true);
        gas(3, "CO2", "ppm", 5000, 0, -101, 0.5, 5, 2, "vol%", true);
        gas(4, "CO", "ppm", 500, 0, 0, -101, -101, -101, "", true);
        gas(5, "---", "ppm", 100, 0, 0, -101, -101, -101, "", false);
        gas(6, "NH3", "ppm", 200, -101, 0, -101, -101, -101, "", true);
        //        avr     max     min     warning alarm  stel  twa
        values(1, 2500, 2499.6, 1250, 10, 20, -101, -121);
        values(2, 20.9, 21, 19.5, 19.5, 23.5, 0, -118);
        values(3, 2000, 10000, -118, 8000, 5000, 400, 100);
        values(4, 3, -101, 1, 35, 200, 100, 25);
        values(5, 1, 2, 0, 5, 10, 15, 20);
        values(6, 50, 250, -121, 25, 50, 35, 30);
        for (int n = 1; n <= 6; ++n) {
            set(ColumnReader::gasColumn(n, "MaxDate"), RunTime::makeDate(2016, 3, 5, 14, 7, 9));
            set(ColumnReader::gasColumn(n, "MinDate"), RunTime::makeDate(2016, 3, 5, 0, 2, 3));
        }
        set("Gas2MinDate", RunTime::missingDate());
        set("Gas1MinDate", RunTime::missingDate().addSecs(12 * 3600));
    }

    TrendHeadFixture &set(const QString &column, const QVariant &value)
    {
        m_columns[column] = value;
        return *this;
    }
    TrendHeadFixture &set(const char *column, const QVariant &value) { return set(QString::fromLatin1(column), value); }

    // The row as a one-row recordset, as the stored-log query gives it back.
    Recordset recordset() const
    {
        return Recordset(m_columns.keys(), {m_columns.values()});
    }

    // Every column of the fixture Null.
    Recordset nullRecordset() const
    {
        QVariantList nulls;
        for (qsizetype i = 0; i < m_columns.size(); ++i)
            nulls << RunTime::Null();
        return Recordset(m_columns.keys(), {nulls});
    }

private:
    void gas(int n, const char *name, const char *unit, double full, int point, double ratio, double hiChange,
             double hiFull, int hiPoint, const char *hiUnit, bool enable)
    {
        const auto c = [n](const char *suffix) { return ColumnReader::gasColumn(n, suffix); };
        set(c("Name"), name);
        set(c("Unit"), unit);
        set(c("Full"), full);
        set(c("Point"), point);
        set(c("Ratio"), ratio);
        set(c("_IRHiChg"), hiChange);
        set(c("_IRHiFs"), hiFull);
        set(c("_IRHiPnt"), hiPoint);
        set(c("_IRHiUnit"), hiUnit);
        set(c("Enable"), int16_t(enable ? -1 : 0));
    }

    void values(int n, double avr, double max, double min, double warning, double alarm, double stel, double twa)
    {
        const auto c = [n](const char *suffix) { return ColumnReader::gasColumn(n, suffix); };
        set(c("Avr"), avr);
        set(c("Max"), max);
        set(c("Min"), min);
        set(c("Warning"), warning);
        set(c("Alarm"), alarm);
        set(c("STEL"), stel);
        set(c("TWA"), twa);
    }

    QMap<QString, QVariant> m_columns;
};
