#pragma once

#include "DatabaseHome.h"

#include "AlarmTrendWriter.h"
#include "clsInstrument.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>

// A fresh database set as the program's database (DatabaseHome), an instrument whose ROM
// number goes into every head row, and helpers to build alarm trends for the image builder.
class AlarmDbFixture : public DatabaseHome
{
public:
    // A trend of serial "1234" with two gases (slot 0 "CH4" %LEL no decimals, slot 1 "O2"
    // vol% one decimal), its alarm moment `moment`, interval 1 s; slot 0 reads the sample
    // index (0 to 719) and slot 1 reads 20.9.
    static AlarmTrendData Trend(const QDateTime &moment);
    static QDateTime Moment(int n); // 2016-05-30 14:07:09 plus n hours

protected:
    void SetUp() override;

    clsInstrument instrument;
};
