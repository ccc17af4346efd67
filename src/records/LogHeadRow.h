#pragma once

#include "LogHeadSource.h"
#include "TableRow.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <optional>

class Database;

// The Log_head row of a stored log: one place that knows which head field and which gas
// field goes into which of the 140 columns (Names .. vol_hi and twenty columns for each of
// gases 1 to 6), for every kind of log. The interval trend, alarm trend, calibration
// history and event records all build their head rows here; every value is bound.
//
// Texts as stored: Names, FolderID, a gas Name and Unit hold one blank when empty; UserID
// and StationID are padded to 16 blanks and SerialNo to 20 when blank (PadIfBlank);
// IRHiUnit is stored as it stands. Last and the columns of gas 7 are not set by Build.
class LogHeadRow
{
public:
    static constexpr int GasCount = 6;

    // How a value is written into its column.
    enum class Form {
        Value,      // as the index table gives it
        BlankText,  // text; an empty text is stored as one blank
        Id16,       // text padded to 16 blanks when blank
        Id20,       // text padded to 20 blanks when blank
    };

    // One column of the row and the index of the field it holds.
    struct Column {
        QString name;   // for gas columns the part after "Gas<n>" ("Name", "_IRHiFs")
        int32_t index;  // GasBaseInfo index, or GasListInfo index for gas columns
        Form form;
    };

    // The head columns (Names .. vol_hi, without SeqNo, Types, RomNum and Last) and the
    // twenty columns of one gas, in the order of the insert.
    static const QList<Column> &HeadColumns();
    static const QList<Column> &GasColumns();
    // The full column name of a gas column: GasColumnName(2, "Max") = "Gas2Max".
    static QString GasColumnName(int gas, const Column &column);

    // The row of a record: every head column and gases 1 to 6 (slots 0 to 5) from the
    // record's index tables, with Types and RomNum as given. The caller overrides what its
    // kind stores differently (row.set("Names", ...), "Last", "Dcount") before Insert.
    static TableRow Build(const LogHeadSource &record, int16_t types, int32_t romNumber);

    // Inserts the row; when it has no SeqNo yet it takes the next key of Log_head. Must run
    // inside a transaction (the key stays free until commit). Answers the row's SeqNo.
    static int32_t Insert(Database &db, TableRow &row);

    // A stored head row found by the identity of its log.
    struct Stored {
        int32_t seqNo = 0;
        QVariant last;     // RunTime::Null() when the column is empty
        int32_t dcount = 0;
        QString valueFile; // the value file's own name; empty for the usual name
    };
    // The first head row of this kind with these padded IDs and, when given, this start
    // date (to the second); nullopt when there is none.
    static std::optional<Stored> Find(Database &db, int16_t types, const QString &userId,
                                      const QString &stationId, const QString &serialNo,
                                      const std::optional<QDateTime> &dates);
    // Every such head row, in key order: trend logs that share their instrument and start
    // second (an instrument whose clock was set back) are stored side by side.
    static QList<Stored> FindAll(Database &db, int16_t types, const QString &userId,
                                 const QString &stationId, const QString &serialNo,
                                 const std::optional<QDateTime> &dates);

    // Deletes a head row and the detail rows of one detail table that point at it.
    static void Delete(Database &db, int32_t seqNo, const QString &detailTable);

    // The stored form of a value of the given form.
    static QVariant StoredValue(const QVariant &value, Form form);
};
