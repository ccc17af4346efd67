/*
 * The simulated instrument's state lives in a map from read-command text to reply fields.
 * Construction seeds it with a four-gas default set, and writes overwrite entries so that reads
 * return what was written. Station and user lists, the combined gas table and the clock reply are
 * built when read. The clock is either an offset from host time or a frozen value. The 4 MiB
 * logger memory backs memory reads, image loads and log erases. A snapshot taken at construction,
 * or later by keepAsFactorySettings, is what restoreFactorySettings returns to, while identity and
 * memory-describing entries keep their current values.
 */
#include "InstrumentState.h"

#include "LoggerDirectory.h"

#include <QFile>

namespace sim
{

namespace
{

// Logger memory areas that a data erase clears.
struct Area {
    // Byte offset into m_memory where the area begins.
    qint64 start;
    // One past the last byte, so 0x2F0000 to 0x310000 and everything from 0x3F0000 to the end of
    // memory are never touched by eraseLogs.
    qint64 end; // exclusive
};
// Every range ends within MemorySize (0x3F0000 is below 0x400000), so the fills in eraseLogs stay
// inside m_memory.
constexpr Area ErasedAreas[] = {
    {0x000000, 0x2F0000}, // interval trends
    {0x310000, 0x3B0000}, // alarm trend pages
    {0x3B0000, 0x3D0000}, // alarm events
    {0x3D0000, 0x3F0000}, // trouble events
};

// Fields of the logger pointer reply that describe the erased areas.
constexpr int ErasedPointers[] = {0, 2, 3, 4, 7, 8, 9, 12, 13};

// Settings that describe the unit itself or its memory; a factory reset keeps them.
const QStringList KeptByFactoryReset = {"VP,R,", "VS,R,", "IN,R,", "HN,R,", "HA,R,",
                                        "H2,R,", "UA,R,", "DN,R,", "SO,R,0"};

// Truncation is on, so text longer than width is cut and shorter text is padded with spaces:
// "QD1234567" at width 20 becomes nine characters plus eleven blanks.
QString padded(const QString &text, int width)
{
    return text.leftJustified(width, QLatin1Char(' '), true);
}

// Uppercase hex of at least two digits: 10 gives "0A" and 255 gives "FF". Values of 256 and above
// give three digits, because rightJustified does not truncate here.
QString hex2(int n)
{
    return QString::number(n, 16).toUpper().rightJustified(2, QLatin1Char('0'));
}

// No padding: 10 gives "A" and 16 gives "10". This is why the G1 and LO keys for entries 0 to 5
// stay one character.
QString hex1(int n)
{
    return QString::number(n, 16).toUpper();
}

// The local date and time are relabelled as UTC without conversion. Times written through "HC" are
// built the same way, so clock offsets compare naive times and no zone shift enters.
QDateTime wallClockNow()
{
    const QDateTime local = QDateTime::currentDateTime();
    return QDateTime(local.date(), local.time(), Qt::UTC);
}

// Surrounding spaces are ignored. A non-hex or empty string sets *ok to false.
int hexValue(const QString &text, bool *ok)
{
    return text.trimmed().toInt(ok, 16);
}

} // namespace

// Memory starts at 0xFF throughout, the erased state. The defaults must be in place before the
// snapshot, so that a factory restore returns to them.
InstrumentState::InstrumentState() : m_memory(MemorySize, char(0xFF))
{
    setDefaults();
    keepAsFactorySettings();
}

void InstrumentState::setDefaults()
{
    // The map is cleared first so that a repeated call leaves only the defaults.
    m_reads.clear();
    auto set = [this](const QString &cmd, const QStringList &f) { m_reads.insert(cmd, f); };

    // Identity and status values.
    set("VP,R,", {"1203"});
    set("VS,R,", {"A5C3"});
    set("IN,R,", {padded("QD1234567", 20)});
    set("HN,R,", {padded("", 20)});
    // Fourteen fields, "0200" through "020D".
    QStringList analog;
    for (int k = 0; k < 14; ++k)
        analog << QString::number(0x200 + k, 16).toUpper().rightJustified(4, QLatin1Char('0'));
    set("HA,R,", analog);
    // Twelve fields, "0300" through "030B".
    QStringList analog2;
    for (int k = 0; k < 12; ++k)
        analog2 << QString::number(0x300 + k, 16).toUpper().rightJustified(4, QLatin1Char('0'));
    set("H2,R,", analog2);
    set("SZ,R,", {"0100", "0101", "0102", "0103", "0104", "0105", "0106", "0107", "0108"});
    set("S1,R,", {"0200", "0201", "0202", "0203", "0204", "0205", "0206"});

    // Channels: 0 combustible (%LEL), 1 oxygen (vol%), 2 H2S (ppm), 3 CO (ppm), 4-6 none.
    set("IT,R,", {"0", "1", "2", "3", "@", "@", "@"});
    set("US,R,", {"1", "@", "1", "1", "@", "@", "@"});
    set("UG,R,", {"1", "1", "1", "1", "0", "0", "0"});
    set("GP,R,", {"0", "1", "1", "0", "0", "0", "0"});
    // The oxygen sensor goes by the name the instrument gives it, which the program's alarm
    // order check knows it by.
    set("GN,R,", {"HC ", "CH4", "OXY", "H2S", "CO ", "   ", "   ", "   ", "   "});
    set("GF,R,", {"0064", "00FA", "012C", "01F4", "FFFF", "FFFF", "FFFF"});
    set("GD,R,", {"0001", "0001", "0001", "0001", "FFFF", "FFFF", "FFFF"});
    set("GU,R,", {"1", "0", "2", "2", "2", "2", "2"});
    set("A1,R,", {"000A", "00C3", "0032", "0019", "FFFF", "FFFF", "FFFF"});
    set("A2,R,", {"0014", "00BE", "00C8", "0032", "FFFF", "FFFF", "FFFF"});
    set("AS,R,", {"FFFF", "FFFF", "0032", "00C8", "FFFF", "FFFF", "FFFF"});
    set("AW,R,", {"FFFF", "FFFF", "000A", "0019", "FFFF", "FFFF", "FFFF"});
    // Auto calibration values the alarm levels allow (oxygen none: below its alarm).
    set("SA,R,", {"0032", "0000", "00FA", "0064", "FFFF", "FFFF", "FFFF"});
    set("UZ,R,", {"0F"});
    set("FL,R,", {"0064", "0064", "0064", "0064"});
    set("AC,R,", {"1388", "2710", "0005", "000A"});
    set("FF,R,", {"0", "0", "FFFF", "FFFF", "0", "0", "FFFF", "FFFF", "0", "0", "FFFF", "FFFF", "0"});

    // Scalar settings.
    set("AP,R,", {"0"});
    set("XP,R,", {"4"});
    set("XI,R,", {"1"});
    set("SD,R,", {"0"});
    set("SM,R,", {"1"});
    set("SC,R,", {"005A"});
    set("XL,R,", {"0"});
    set("XA,R,", {"0"});
    set("XB,R,", {"0"});
    set("XW,R,", {"0"});
    set("XT,R,", {"0C"});
    set("UL,R,", {"C"});
    set("WB,R,", {"0", "1E", "1"});
    // The oxygen alarm pattern whose warning lies above its alarm, as the oxygen levels below say.
    set("AT,R,", {"1"});
    set("UJ,R,", {"0"});
    set("LP,R,", {"0", "0"});
    set("XC,R,", {"0"});
    set("HH,R,", {"01", "02"});
    set("HE,R,", {"01", "02", "03"});
    set("RP,R,", {"00", "00"});
    set("SI,R,", {"0", "0", "0", "0"});
    set("SJ,R,", {"1"});
    set("LF,R,", {"0"});
    set("LR,R,", {"0"});
    set("AL,R,", {"0"});
    set("AQ,R,", {"0000"});
    set("HB,R,", {"1"});
    set("FH,R,", {"0"});
    set("UV,R,", {"1"});
    set("SG,R,", {"1", "0"});
    set("XE,R,", {"1", "1"});
    set("XD,R,", {"1"});
    set("AF,R,", {"1"});
    set("UI,R,", {"1"});
    set("UW,R,", {"1"});
    set("BN,R,", {padded("QUARDO", 20)});
    set("IF,R,", {"0"});
    set("I1,R,", {"0000"});
    set("I2,R,", {"0000"});
    set("LN,R,", {"00"});
    set("XV,R,", {"01", "01"});

    // Lists and tables.
    const QStringList longNames = {"Combustible", "Oxygen", "Hydrogen sulphide", "Carbon monoxide", "", ""};
    // Keys "G1,R,0" to "G1,R,5". Entries 4 and 5 have a long name of twenty blanks.
    for (int i = 0; i < 6; ++i)
        set("G1,R," + hex1(i), {hex1(i), padded(longNames[i], 20)});
    // User conversion entries 0 to 2 in use; 3 and 4 unused, as the instrument reports an
    // entry nobody defined: a name and long name of blanks and no factor (entry 3 with no
    // alarm points either, entry 4 keeping the ones it had).
    for (int i = 0; i < 5; ++i) {
        // Entry 1, for example, reads {"1", "User gas 1" padded to 20, "U1 ", "0064"}.
        const bool used = i < 3;
        set("LO,R," + hex1(i), {hex1(i), padded(used ? QString("User gas %1").arg(i) : QString(), 20),
                                padded(used ? QString("U%1").arg(i) : QString(), 3), used ? "0064" : "0000"});
    }
    // Seventeen entries, keyed "00" through "10", since hex2(16) is "10".
    for (int i = 0; i <= 16; ++i) {
        const QString e = hex2(i);
        set("LS,R," + e, {e, padded("PID gas " + e, 20), padded("P" + e, 3)});
        // Each range as an instrument holds it: the resolution its full scale goes with and a
        // factor (times 100) within that full scale's limits. Low: 100.0 ppm in steps of 0.1,
        // factor 2.00; high: 10000 ppm in steps of 10, factor 5.00.
        set("LI,R," + e, {e, "03E8", "1", "2", "0001", "0032", "0064", "0032", "0019", "0064", "00C8"});
        set("LJ,R," + e, {e, "2710", "0", "2", "000A", "0064", "00C8", "0064", "0032", "0064", "01F4"});
    }
    // Thirty entries, keyed "00" through "1D".
    for (int i = 0; i < 30; ++i) {
        const QString e = hex2(i);
        set("LB,R," + e, {e, padded("Conversion gas " + e, 20), padded("C" + e, 3), "0064"});
    }
    // Thirty-five entries, "00" through "22". Afterwards the entry keyed "21" is overwritten with
    // zeros.
    for (int i = 0; i < 35; ++i)
        set("LA,R," + hex2(i), {hex2(i), "000A", "0014", "0064", "0"});
    set("LA,R,21", {"21", "0000", "0000", "0000", "0"});

    // The station and user lists are rebuilt whole. Only the first entry of each is named, and
    // each name is padded to 16 characters.
    m_stations.clear();
    for (int i = 0; i < StationCount; ++i)
        m_stations << padded(i == 0 ? "STATION A" : "", 16);
    m_users.clear();
    for (int i = 0; i < UserCount; ++i)
        m_users << padded(i == 0 ? "OPERATOR A" : "", 16);

    // Live readings, latest calibration and logger pointers of an empty logger.
    set("DN,R,", {"0000", "00D1", "0000", "0000", "0000", "0000", "0000"});
    set("SO,R,0",
        {"0",    "240115093000", "0000", "0032", "240115093000", "00D0", "00D1", "240115093000", "0000",
         "00FA", "240115093000", "0000", "0064", "000000000000", "FFFF", "FFFF", "000000000000", "FFFF",
         "FFFF", "000000000000", "FFFF", "FFFF"});
    set("UA,R,",
        {"0000", "0000", "00", "0000", "00", "0000", "00", "00", "00", "00", "00", "00", "00", "00"});

    // One digit per channel: "1" for channels 0 to 3, "0" for the empty channels 4 to 6.
    m_zeroResult = {"1", "1", "1", "1", "0", "0", "0"};
    m_spanResult = {"1", "1", "1", "1", "0", "0", "0"};
}

std::optional<QStringList> InstrumentState::readReply(const QString &command) const
{
    // The argument after the five-character prefix is hexadecimal. An empty or non-hex argument
    // gets no answer.
    if (command.startsWith("XS,R,") || command.startsWith("XZ,R,")) {
        const bool stations = command.startsWith("XS");
        const QString arg = command.mid(5);
        bool ok = false;
        const int n = hexValue(arg, &ok);
        if (!ok || arg.isEmpty())
            return std::nullopt;
        const QStringList &list = stations ? m_stations : m_users;
        // Argument 0 returns the first 64 stations or all 32 users. For stations only, 255 ("FF")
        // returns stations 64 to 127. For users, 255 exceeds the list size and gets no answer.
        if (n == 0 || (stations && n == 255)) {
            const int first = n == 0 ? 0 : 64;
            const int count = stations ? 64 : UserCount;
            // The argument is echoed exactly as sent, so "XS,R,1" answers with "1" in front, not
            // "01".
            QStringList f{arg};
            f += list.mid(first, count);
            return f;
        }
        // One-based: "XZ,R,01" returns {"01", the first user}.
        if (n >= 1 && n <= list.size())
            return QStringList{arg, list[n - 1]};
        return std::nullopt;
    }
    // Rebuilt on every read, so writes to GN, GF, GD or GU show up at once.
    if (command == "GJ,R,")
        return gasTable();
    // An entry stored through setFields stands in for a broken clock. Without one, the clock is
    // formatted as twelve digits, for example "240115093000".
    if (command == "HC,R,") {
        const auto fixed = m_reads.constFind(command);
        if (fixed != m_reads.constEnd())
            return *fixed;
        return QStringList{clock().toString("yyMMddHHmmss")};
    }
    const auto it = m_reads.constFind(command);
    if (it == m_reads.constEnd())
        return std::nullopt;
    return *it;
}

// Seven channels of four fields each: name, full scale, resolution, unit, giving 28 fields in all.
QStringList InstrumentState::gasTable() const
{
    const QStringList names = m_reads.value("GN,R,");
    const QStringList fs = m_reads.value("GF,R,");
    const QStringList desit = m_reads.value("GD,R,");
    const QStringList units = m_reads.value("GU,R,");
    QStringList f;
    for (int ch = 0; ch < 7; ++ch) {
        // Channel 0 takes name 0; channel n takes name n+1, so name 1 (the combustible's other
        // name) is skipped. With the defaults, channel 1 is "OXY" and channel 2 is "H2S". Missing
        // fields read as "FFFF", or "2" for the unit.
        f << names.value(ch == 0 ? 0 : ch + 1) << fs.value(ch, "FFFF") << desit.value(ch, "FFFF")
          << units.value(ch, "2");
    }
    return f;
}

void InstrumentState::setFields(const QString &command, const QStringList &fields)
{
    // Replaces any existing entry wholesale, whatever its field count.
    m_reads.insert(command, fields);
}

void InstrumentState::setStation(int index, const QString &name)
{
    // Out-of-range indices are ignored silently.
    if (index >= 0 && index < m_stations.size())
        m_stations[index] = name;
}

void InstrumentState::setUser(int index, const QString &name)
{
    if (index >= 0 && index < m_users.size())
        m_users[index] = name;
}

bool InstrumentState::applyWrite(const QString &code, const QStringList &fields)
{
    bool ok = false;
    if (code == "XS" || code == "XZ") {
        if (fields.size() < 2)
            return false;
        // The first field is a one-based hex index, so {"01", name} replaces index 0. Fields after
        // the second are ignored.
        const int n = hexValue(fields[0], &ok);
        QStringList &list = code == "XS" ? m_stations : m_users;
        if (!ok || n < 1 || n > list.size())
            return false;
        list[n - 1] = fields[1];
        return true;
    }
    if (code == "GF" || code == "GD" || code == "GU") {
        // Written for channels 0, 4, 5 and 6 only.
        if (fields.size() != 4)
            return false;
        // operator[] creates the entry if it is missing. It is then filled out to seven fields so
        // that index 6 exists. Channels 1 to 3 keep their values.
        QStringList &f = m_reads[code + ",R,"];
        while (f.size() < 7)
            f << "FFFF";
        const int channels[] = {0, 4, 5, 6};
        for (int k = 0; k < 4; ++k)
            f[channels[k]] = code == "GD" ? fields[k].rightJustified(4, QLatin1Char('0')) : fields[k];
        return true;
    }
    if (code == "GN") {
        // Written: combustible name, its other name, names of channels 4 to 6, TC name.
        if (fields.size() != 6)
            return false;
        QStringList &f = m_reads["GN,R,"];
        // The list is filled out to eight names, so that indices 5 to 7 (channels 4 to 6 under
        // gasTable's n+1 mapping) exist. Field 5 is stored only if a ninth name already exists;
        // the defaults have nine.
        while (f.size() < 8)
            f << "   ";
        f[0] = fields[0];
        f[1] = fields[1];
        f[5] = fields[2];
        f[6] = fields[3];
        f[7] = fields[4];
        if (f.size() >= 9)
            f[8] = fields[5];
        return true;
    }
    if (code == "FF") {
        if (fields.size() != 4)
            return false;
        QStringList &f = m_reads["FF,R,"];
        if (f.size() != 13 && f.size() != 7)
            return false;
        // A 13-field reply takes the written values at indices 1, 5 and 9; a 7-field reply takes
        // them at 1, 3 and 5. Field 0 is always copied to index 0.
        const int step = f.size() == 13 ? 4 : 2;
        f[0] = fields[0];
        for (int k = 0; k < 3; ++k)
            f[1 + k * step] = fields[1 + k];
        return true;
    }
    if (code == "G1" || code == "LO") {
        // Entry number in decimal; the read takes it as one hexadecimal digit.
        if (fields.isEmpty())
            return false;
        // The entry number is parsed as decimal and keyed as one hex digit, so "10" looks up
        // "LO,R,A". No such entry exists there, so the write fails. Only existing entries can be
        // written.
        const int n = fields[0].toInt(&ok);
        const QString key = code + ",R," + hex1(n);
        if (!ok || n < 0 || !m_reads.contains(key))
            return false;
        QStringList f = fields;
        // The stored first field becomes the hex digit the read echoes, for example "10" becomes
        // "A".
        f[0] = hex1(n);
        m_reads[key] = f;
        return true;
    }
    if (code == "LB" || code == "LA" || code == "LS" || code == "LI" || code == "LJ") {
        if (fields.isEmpty())
            return false;
        // The key is uppercased, so "0a" finds "LA,R,0A". The fields themselves are stored as
        // written.
        const QString key = code + ",R," + fields[0].toUpper();
        if (!m_reads.contains(key))
            return false;
        m_reads[key] = fields;
        return true;
    }
    if (code == "HC") {
        // The value is twelve digits, yyMMddHHmmss, placed in the 2000s: "240115093000" becomes 15
        // January 2024, 09:30:00.
        if (fields.size() != 1 || fields[0].size() != 12)
            return false;
        const QDateTime t = QDateTime::fromString("20" + fields[0], "yyyyMMddHHmmss");
        if (!t.isValid())
            return false;
        const QDateTime naive(t.date(), t.time(), Qt::UTC);
        // Writing the clock clears any broken-clock override, so reads go back to the clock.
        m_reads.remove("HC,R,");
        // A frozen clock stays frozen at the new time; a running clock gets a new offset instead.
        if (m_frozenClock)
            m_frozenClock = naive;
        else
            setClock(naive);
        return true;
    }
    if (code == "BP") {
        // Only a first field of "1" (spaces ignored) turns the pump on. A missing or other field
        // turns it off.
        m_pumpOn = fields.value(0).trimmed() == "1";
        return true;
    }
    // Accepted without any change to the state.
    if (code == "ET")
        return true;
    // Any other code must already have a read entry, which is then replaced wholesale. Codes
    // without one are refused.
    const QString key = code + ",R,";
    if (!m_reads.contains(key))
        return false;
    m_reads[key] = fields;
    return true;
}

QDateTime InstrumentState::clock() const
{
    if (m_frozenClock)
        return *m_frozenClock;
    return wallClockNow().addMSecs(m_clockOffsetMs);
}

// Clears a frozen time and stores the difference from host time. Setting an hour ahead stores
// 3600000, and the clock then advances with the host.
void InstrumentState::setClock(const QDateTime &now)
{
    m_frozenClock.reset();
    m_clockOffsetMs = wallClockNow().msecsTo(now);
}

void InstrumentState::freezeClock(const QDateTime &at)
{
    m_frozenClock = at;
}

bool InstrumentState::loadImage(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QString("cannot open %1: %2").arg(path, file.errorString());
        return false;
    }
    // The size is checked before reading, and a short read fails too, so m_memory only changes
    // when a full image arrives.
    if (file.size() != MemorySize) {
        if (error)
            *error = QString("%1 holds %2 bytes; a memory image holds exactly %3")
                         .arg(path)
                         .arg(file.size())
                         .arg(MemorySize);
        return false;
    }
    const QByteArray bytes = file.readAll();
    if (bytes.size() != MemorySize) {
        if (error)
            *error = QString("cannot read %1: %2").arg(path, file.errorString());
        return false;
    }
    m_memory = bytes;
    // The directory the instrument keeps for this memory, so that a fast copy finds its logs.
    m_reads.insert("UA,R,", LoggerDirectory::Of(m_memory));
    return true;
}

QByteArray InstrumentState::readMemory(qint64 address, qint64 count) const
{
    // The output is prefilled with 0xFF, so any part outside memory reads as erased. An address
    // past the end returns all 0xFF.
    QByteArray out(count, char(0xFF));
    if (address < 0 || address >= MemorySize)
        return out;
    // Reading 4 bytes at MemorySize-2 copies 2 bytes and leaves the last 2 as 0xFF.
    const qint64 n = qMin(count, MemorySize - address);
    std::copy_n(m_memory.constData() + address, n, out.data());
    return out;
}

void InstrumentState::eraseLogs()
{
    for (const Area &a : ErasedAreas)
        std::fill(m_memory.begin() + a.start, m_memory.begin() + a.end, char(0xFF));
    // Pointer fields are zeroed at their own width ("00D1" becomes "0000"). Indices past the
    // reply's length are skipped.
    QStringList &ua = m_reads["UA,R,"];
    for (int i : ErasedPointers) {
        if (i < ua.size())
            ua[i] = QString(ua[i].size(), QLatin1Char('0'));
    }
}

void InstrumentState::keepAsFactorySettings()
{
    // Copies of the current maps and lists, unaffected by later writes.
    m_factoryReads = m_reads;
    m_factoryStations = m_stations;
    m_factoryUsers = m_users;
}

void InstrumentState::restoreFactorySettings()
{
    // The kept entries are saved before the overwrite and reinserted after it. A kept key missing
    // from the current state comes from the snapshot instead. Memory, clock, results and pump
    // state are not touched.
    QMap<QString, QStringList> kept;
    for (const QString &key : KeptByFactoryReset) {
        if (m_reads.contains(key))
            kept.insert(key, m_reads.value(key));
    }
    m_reads = m_factoryReads;
    for (auto it = kept.cbegin(); it != kept.cend(); ++it)
        m_reads.insert(it.key(), it.value());
    m_stations = m_factoryStations;
    m_users = m_factoryUsers;
}

} // namespace sim
