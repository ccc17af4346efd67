#pragma once

#include "DatabaseHome.h"

#include "clsInstrument.h"

// A fresh database set as the program's database (DatabaseHome), and an instrument whose
// ROM number goes into every head row.
class IntervalDbFixture : public DatabaseHome
{
protected:
    void SetUp() override
    {
        DatabaseHome::SetUp();
        instrument.setRomNumber(4711);
    }

    clsInstrument instrument;
};
