#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>

// The layout of the database file "QUARDO.mdb": nine tables, every column in its order,
// with the type word each column is declared with. It is pure data: the database layer
// creates the tables from it, and the record classes take their column lists from it
// instead of writing them out again.
//
// How the types are stored in the SQLite file:
// - Integer and Long: 32-bit whole numbers; YesNo: -1 (True) or 0 (False).
// - Float: a double.
// - Date: the text "yyyy-MM-dd HH:mm:ss" (RunTime::sqlDateText), so that equal dates compare
//   equal to the second and dates sort in time order.
// - Varchar(n): text of at most n characters, declared COLLATE NOCASE: every comparison
//   and sort of a text ignores letter case.
// Every table's key is SeqNo; a column that an insert leaves out holds Null.
class DatabaseSchema
{
public:
    enum class ColumnType { Integer, Long, Float, Date, YesNo, Varchar };

    struct Column {
        QString name;
        ColumnType type = ColumnType::Integer;
        int width = 0; // characters, for Varchar only
    };

    struct Table {
        QString name;
        QList<Column> columns;
        // Position of a column, letter case ignored; -1 when the table has no such column.
        int indexOf(const QString &column) const;
        bool hasColumn(const QString &column) const { return indexOf(column) >= 0; }
        QStringList columnNames() const;
    };

    // Table names as they are created (the log head table is created as "Log_head";
    // statements may name it "Log_Head", since table names ignore letter case).
    static const QString LogHead;
    static const QString IntervalData;
    static const QString IntervalEvent;
    static const QString AlarmData;
    static const QString CHistory;
    static const QString CLatestHist;
    static const QString AlarmEvent;
    static const QString TroubleEvent;
    static const QString PowerEvent;

    // Number of gas column groups: seven in Log_head and cLatestHist, six in cHistory.
    static constexpr int LogHeadGases = 7;
    static constexpr int HistoryGases = 6;
    static constexpr int LatestHistGases = 7;

    // Marks a file as a database of this program (SQLite's application id, "QRDO"), and the
    // layout version (SQLite's user version) a new file gets. Version 2: every interval
    // trend's value file ends after the log's last gas (version 1 folders may hold files whose
    // last record ends before it, which the records' ValueFileUpgrade completes). A file of a
    // higher version than this is refused.
    static constexpr int32_t ApplicationId = 0x5152444F;
    static constexpr int32_t LayoutVersion = 2;

    // The nine tables in the order they are created.
    static const QList<Table> &tables();
    // A table by name, letter case ignored; nullptr when there is none.
    static const Table *table(const QString &name);

    // The column names of gas n (1-based) of a table with gas groups, in their order:
    // "Gas<n>Name", "Gas<n>Full", ... Empty for a gas outside the table's groups.
    static QStringList gasColumns(const QString &table, int gas);

    // SQL text that creates a table, and the indexes for the look-ups the program makes
    // (they change no result, only the speed; each is made only when missing, so that they
    // can be run on a file of an older edition too).
    static QString createStatement(const Table &table);
    static QStringList indexStatements();

    // "Insert Into <table> (<c1>,<c2>,...) Values (?,?,...);" for the given columns, each
    // value a bound parameter. Throws std::out_of_range for an unknown table or column.
    static QString insertStatement(const QString &table, const QStringList &columns);

    // The SQLite type text of a column as created.
    static QString sqlType(const Column &column);
};
