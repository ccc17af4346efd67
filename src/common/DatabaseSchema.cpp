#include "DatabaseSchema.h"

#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

const QString DatabaseSchema::LogHead = QStringLiteral("Log_head");
const QString DatabaseSchema::IntervalData = QStringLiteral("Interval_Data");
const QString DatabaseSchema::IntervalEvent = QStringLiteral("Interval_Event");
const QString DatabaseSchema::AlarmData = QStringLiteral("Alarm_Data");
const QString DatabaseSchema::CHistory = QStringLiteral("cHistory");
const QString DatabaseSchema::CLatestHist = QStringLiteral("cLatestHist");
const QString DatabaseSchema::AlarmEvent = QStringLiteral("Alarm_Event");
const QString DatabaseSchema::TroubleEvent = QStringLiteral("Trouble_Event");
const QString DatabaseSchema::PowerEvent = QStringLiteral("Power_Event");

namespace {

using Type = DatabaseSchema::ColumnType;
using Column = DatabaseSchema::Column;
using Table = DatabaseSchema::Table;

// One column of a gas group: the name after "Gas<n>", its type and width.
struct GasField {
    const char *suffix;
    Type type;
    int width;
};

// The twenty columns of every gas of Log_head.
const GasField LogHeadGas[] = {
    {"Name", Type::Varchar, 20}, {"Full", Type::Float, 0},      {"Desit", Type::Float, 0},
    {"Enable", Type::YesNo, 0},  {"Point", Type::Integer, 0},   {"Unit", Type::Varchar, 5},
    {"Avr", Type::Float, 0},     {"Max", Type::Float, 0},       {"Min", Type::Float, 0},
    {"Warning", Type::Float, 0}, {"Alarm", Type::Float, 0},     {"TWA", Type::Float, 0},
    {"STEL", Type::Float, 0},    {"MaxDate", Type::Date, 0},    {"MinDate", Type::Date, 0},
    {"Ratio", Type::Float, 0},   {"_IRHiFs", Type::Float, 0},   {"_IRHiChg", Type::Float, 0},
    {"_IRHiPnt", Type::Integer, 0}, {"_IRHiUnit", Type::Varchar, 5},
};

// The thirteen columns of every gas of cHistory.
const GasField HistoryGas[] = {
    {"Name", Type::Varchar, 20},  {"Full", Type::Float, 0},    {"Desit", Type::Float, 0},
    {"Point", Type::Integer, 0},  {"Unit", Type::Varchar, 5},  {"Ratio", Type::Float, 0},
    {"Enable", Type::YesNo, 0},   {"Before", Type::Float, 0},  {"After", Type::Float, 0},
    {"_IRHiFs", Type::Float, 0},  {"_IRHiChg", Type::Float, 0}, {"_IRHiPnt", Type::Integer, 0},
    {"_IRHiUnit", Type::Varchar, 5},
};

// The fifteen columns of every gas of cLatestHist.
const GasField LatestGas[] = {
    {"Name", Type::Varchar, 20},  {"Full", Type::Float, 0},      {"Desit", Type::Float, 0},
    {"Point", Type::Integer, 0},  {"Unit", Type::Varchar, 5},    {"Ratio", Type::Float, 0},
    {"Enable", Type::YesNo, 0},   {"AutoCal", Type::Float, 0},   {"CalDate", Type::Date, 0},
    {"Before", Type::Float, 0},   {"After", Type::Float, 0},     {"_IRHiFs", Type::Float, 0},
    {"_IRHiChg", Type::Float, 0}, {"_IRHiPnt", Type::Integer, 0}, {"_IRHiUnit", Type::Varchar, 5},
};

Column col(const char *name, Type type, int width = 0)
{
    return Column{QString::fromLatin1(name), type, width};
}

template <std::size_t N>
void addGases(QList<Column> &columns, const GasField (&fields)[N], int gases)
{
    for (int n = 1; n <= gases; ++n) {
        for (const GasField &f : fields)
            columns.append(Column{QStringLiteral("Gas%1%2").arg(n).arg(QLatin1String(f.suffix)), f.type,
                                  f.width});
    }
}

QList<Table> buildTables()
{
    QList<Table> tables;
    const Column seqNo = col("SeqNo", Type::Integer);

    Table head{DatabaseSchema::LogHead, {seqNo}};
    head.columns << col("Names", Type::Varchar, 40) << col("UserID", Type::Varchar, 20)
                 << col("StationID", Type::Varchar, 20) << col("SerialNo", Type::Varchar, 20)
                 << col("RomNum", Type::Integer) << col("Types", Type::Integer) << col("LogNo", Type::Integer)
                 << col("Dcount", Type::Integer) << col("FolderID", Type::Varchar, 10)
                 << col("Dates", Type::Date) << col("Last", Type::Date) << col("Interval", Type::Integer)
                 << col("Sampling", Type::Integer) << col("LunchBreak", Type::Integer)
                 << col("LEL_lo", Type::Integer) << col("LEL_hi", Type::Integer) << col("ppm_lo", Type::Integer)
                 << col("ppm_hi", Type::Integer) << col("vol_lo", Type::Integer) << col("vol_hi", Type::Integer);
    addGases(head.columns, LogHeadGas, DatabaseSchema::LogHeadGases);
    // The name of a trend log's value file when the usual one, made from Names, was taken by
    // another stored log; Null for every other log.
    head.columns << col("ValueFile", Type::Varchar, 200);
    // Where an interval or alarm trend's value file lies under "Data" ("yy/mm/name", as the
    // file-name rule makes it: TrendDatFile::FileKey), so that the stored log owning a file
    // is found through an index; Null for the other kinds.
    head.columns << col("ValueFileKey", Type::Varchar, 255);
    // The layout version under whose rule an interval trend's value file was written
    // (DatabaseSchema::LayoutVersion when this version stored it, the file ending after the
    // log's last gas); Null for a row that a version before it stored, whose file may end
    // inside its last record.
    head.columns << col("ValueFileLayout", Type::Integer);
    tables.append(head);

    Table intervalData{DatabaseSchema::IntervalData, {seqNo}};
    intervalData.columns << col("RelNo", Type::Integer) << col("Datetimes", Type::Date) << col("EvtTime", Type::Date);
    for (int n = 1; n <= 6; ++n) {
        intervalData.columns << Column{QStringLiteral("Gas%1Value").arg(n), Type::Float, 0}
                             << Column{QStringLiteral("Gas%1cnt").arg(n), Type::Integer, 0};
    }
    tables.append(intervalData);

    Table intervalEvent{DatabaseSchema::IntervalEvent, {seqNo}};
    intervalEvent.columns << col("RelNo", Type::Integer) << col("Datetimes", Type::Date)
                          << col("BaseDate", Type::Date);
    for (int n = 1; n <= 6; ++n)
        intervalEvent.columns << Column{QStringLiteral("Gas%1Event").arg(n), Type::Integer, 0};
    tables.append(intervalEvent);

    Table alarmData{DatabaseSchema::AlarmData, {seqNo}};
    alarmData.columns << col("RelNo", Type::Integer) << col("Datetimes", Type::Date);
    for (int n = 1; n <= 6; ++n)
        alarmData.columns << Column{QStringLiteral("Gas%1Value").arg(n), Type::Float, 0};
    tables.append(alarmData);

    Table history{DatabaseSchema::CHistory, {seqNo}};
    history.columns << col("RelNo", Type::Integer) << col("UserID", Type::Varchar, 20)
                    << col("StationID", Type::Varchar, 20) << col("SerialNo", Type::Varchar, 20)
                    << col("WriteDates", Type::Date) << col("Dates", Type::Date) << col("LunchBreak", Type::Integer);
    addGases(history.columns, HistoryGas, DatabaseSchema::HistoryGases);
    tables.append(history);

    Table latest{DatabaseSchema::CLatestHist, {seqNo}};
    latest.columns << col("UserID", Type::Varchar, 20) << col("StationID", Type::Varchar, 20)
                   << col("SerialNo", Type::Varchar, 20) << col("WriteDates", Type::Date)
                   << col("CalLimit", Type::Integer);
    addGases(latest.columns, LatestGas, DatabaseSchema::LatestHistGases);
    tables.append(latest);

    for (const QString &name : {DatabaseSchema::AlarmEvent, DatabaseSchema::TroubleEvent}) {
        Table events{name, {seqNo}};
        events.columns << col("RelNo", Type::Integer) << col("GasNo", Type::Integer)
                       << col("GasName", Type::Varchar, 20) << col("Alarm_Type", Type::Integer)
                       << col("Dates", Type::Date);
        tables.append(events);
    }

    Table power{DatabaseSchema::PowerEvent, {seqNo}};
    power.columns << col("RelNo", Type::Integer) << col("LogCnt", Type::Long) << col("Dates", Type::Date)
                  << col("Power_Type", Type::YesNo);
    tables.append(power);
    return tables;
}

QString quoted(const QString &identifier)
{
    return QLatin1Char('"') + identifier + QLatin1Char('"');
}

// `name` with its ASCII letters made small, so that names equal but for letter case fold
// alike; false for a name with a character outside ASCII.
bool foldAscii(QStringView name, std::string &folded)
{
    folded.resize(size_t(name.size()));
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t u = name[i].unicode();
        if (u >= 0x80)
            return false;
        folded[size_t(i)] = u >= u'A' && u <= u'Z' ? char(u + (u'a' - u'A')) : char(u);
    }
    return true;
}

// The positions of a table's columns by their folded names: a row of a head table sets some
// 160 columns and an insert names them all again, so the columns are not searched one by one.
// Only the first of names equal but for letter case is kept (the layout has no such pairs), as
// a search one by one finds the first. Empty when a name has a character outside ASCII: such a
// name may equal an ASCII one but for case, so that table is searched one by one.
using ColumnIndex = std::unordered_map<std::string, int>;

ColumnIndex makeColumnIndex(const QList<Column> &columns)
{
    ColumnIndex index;
    std::string folded;
    for (int i = 0; i < columns.size(); ++i) {
        if (!foldAscii(columns.at(i).name, folded))
            return {};
        index.emplace(folded, i); // keeps the first
    }
    return index;
}

// The tables with the index of each one's columns (the tables never change once made).
struct Layout {
    QList<Table> tables;
    std::vector<ColumnIndex> columns;
};

const Layout &layout()
{
    static const Layout all = [] {
        Layout l;
        l.tables = buildTables();
        for (const Table &t : l.tables)
            l.columns.push_back(makeColumnIndex(t.columns));
        return l;
    }();
    return all;
}

} // namespace

int DatabaseSchema::Table::indexOf(const QString &column) const
{
    const Layout &l = layout();
    for (qsizetype k = 0; k < l.tables.size(); ++k) {
        if (&l.tables.at(k) != this)
            continue;
        // A name of ASCII characters equals a column's name but for letter case exactly when
        // both are the same with their letters made small; any other name is searched below.
        const ColumnIndex &index = l.columns[size_t(k)];
        thread_local std::string folded; // kept from one look-up to the next: no allocation
        if (!index.empty() && foldAscii(column, folded)) {
            const auto found = index.find(folded);
            return found != index.end() ? found->second : -1;
        }
        break;
    }
    // A table of its own (a copy of the layout's, changed) is searched one by one.
    for (int i = 0; i < columns.size(); ++i) {
        if (columns.at(i).name.compare(column, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QStringList DatabaseSchema::Table::columnNames() const
{
    QStringList names;
    names.reserve(columns.size());
    for (const Column &c : columns)
        names.append(c.name);
    return names;
}

const QList<DatabaseSchema::Table> &DatabaseSchema::tables()
{
    return layout().tables;
}

const DatabaseSchema::Table *DatabaseSchema::table(const QString &name)
{
    for (const Table &t : tables()) {
        if (t.name.compare(name, Qt::CaseInsensitive) == 0)
            return &t;
    }
    return nullptr;
}

QStringList DatabaseSchema::gasColumns(const QString &tableName, int gas)
{
    QStringList names;
    const Table *t = table(tableName);
    if (t == nullptr || gas < 1)
        return names;
    const QString prefix = QStringLiteral("Gas%1").arg(gas);
    for (const Column &c : t->columns) {
        // "Gas1Name" belongs to gas 1, "Gas12..." would not (no table has ten gases).
        if (c.name.startsWith(prefix) && c.name.size() > prefix.size() && !c.name.at(prefix.size()).isDigit())
            names.append(c.name);
    }
    return names;
}

QString DatabaseSchema::sqlType(const Column &column)
{
    switch (column.type) {
    case ColumnType::Integer:
        return QStringLiteral("Integer");
    case ColumnType::Long:
        return QStringLiteral("Long");
    case ColumnType::Float:
        return QStringLiteral("Float");
    case ColumnType::Date:
        return QStringLiteral("Date");
    case ColumnType::YesNo:
        return QStringLiteral("YesNo");
    case ColumnType::Varchar:
        return QStringLiteral("Varchar(%1) COLLATE NOCASE").arg(column.width);
    }
    return QString();
}

QString DatabaseSchema::createStatement(const Table &t)
{
    QStringList parts;
    for (const Column &c : t.columns) {
        if (c.name == QLatin1String("SeqNo"))
            parts.append(QStringLiteral("SeqNo Integer CONSTRAINT SeqNoKey PRIMARY KEY"));
        else
            parts.append(quoted(c.name) + QLatin1Char(' ') + sqlType(c));
    }
    return QStringLiteral("Create Table %1 (%2);").arg(quoted(t.name), parts.join(QLatin1Char(',')));
}

QStringList DatabaseSchema::indexStatements()
{
    QStringList statements;
    // Head rows are looked up by instrument, kind and date (duplicate checks, tree queries).
    statements << QStringLiteral("Create Index If Not Exists Log_head_Instrument On Log_head (SerialNo, Types, Dates);");
    // The Data page's tree asks for the distinct serial numbers, stations, users, months and
    // kinds under a node: this index holds every column of those questions, so each is
    // answered from it alone instead of reading the wide head rows of every stored log.
    statements << QStringLiteral(
        "Create Index If Not Exists Log_head_Tree On Log_head (SerialNo, StationID, UserID, FolderID, Types);");
    // Without the grouping by instrument the tree's months come first: their kinds are found
    // by month.
    statements << QStringLiteral("Create Index If Not Exists Log_head_Month On Log_head (FolderID, Types);");
    // The Data page's list of a month's kind folder reads the name, identity, date and sampling
    // of every log of one month and kind, thousands for a fleet: this index holds them in the
    // order listed, so the list reads them from it alone instead of fetching each wide head row.
    statements << QStringLiteral("Create Index If Not Exists Log_head_List On Log_head (FolderID, Types, SeqNo, "
                                 "Sampling, Names, SerialNo, StationID, UserID, Dates);");
    // The owner of a value file is asked for whenever a log's file name is found taken: by
    // its key, or, for a trend row without one, among the trend rows without one (the kind
    // in the index keeps the event logs, which have no key either, out of that look-up).
    statements << QStringLiteral(
        "Create Index If Not Exists Log_head_ValueFileKey_Types On Log_head (ValueFileKey, Types);");
    // Detail rows are read and deleted by the head row they belong to.
    for (const QString &t : {IntervalData, IntervalEvent, AlarmData, CHistory, AlarmEvent, TroubleEvent, PowerEvent})
        statements << QStringLiteral("Create Index If Not Exists %1_RelNo On %1 (RelNo);").arg(t);
    // Calibration rows and events are checked for duplicates by head row and date before
    // they are stored: an instrument's event log holds tens of thousands of rows.
    for (const QString &t : {CHistory, AlarmEvent, TroubleEvent, PowerEvent})
        statements << QStringLiteral("Create Index If Not Exists %1_RelNo_Dates On %1 (RelNo, Dates);").arg(t);
    // The latest calibration row of an instrument is found by its three IDs.
    statements << QStringLiteral(
        "Create Index If Not Exists cLatestHist_Instrument On cLatestHist (SerialNo, UserID, StationID);");
    return statements;
}

QString DatabaseSchema::insertStatement(const QString &tableName, const QStringList &columns)
{
    const Table *t = table(tableName);
    if (t == nullptr)
        throw std::out_of_range("no such table: " + tableName.toStdString());
    if (columns.isEmpty())
        throw std::out_of_range("an insert needs at least one column");
    QStringList names;
    QStringList marks;
    for (const QString &c : columns) {
        const int i = t->indexOf(c);
        if (i < 0)
            throw std::out_of_range("no column " + c.toStdString() + " in " + t->name.toStdString());
        names.append(quoted(t->columns.at(i).name));
        marks.append(QStringLiteral("?"));
    }
    return QStringLiteral("Insert Into %1 (%2) Values (%3);")
        .arg(quoted(t->name), names.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
}
