#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

namespace sim
{

// Everything the simulated instrument knows: the reply fields of every read command, the
// station and user lists, its clock, the results its calibration and maintenance commands
// report, and its 4 MiB logger memory. Writes land here so that a written setting reads back.
class InstrumentState
{
public:
    static constexpr qint64 MemorySize = 4 * 1024 * 1024;
    static constexpr int StationCount = 128;
    static constexpr int UserCount = 32;

    // A typical four-gas instrument (combustible, oxygen, H2S, CO; channels 4 to 6 empty)
    // with an empty logger: memory all 0xFF and zero logger pointers.
    InstrumentState();

    // Reply fields of a read command, keyed by the command text as the link sends it
    // ("VP,R,", "G1,R,3", "LS,R,0A", "XS,R,FF"). The lists, the combined gas table "GJ,R,"
    // and the clock "HC,R," are built from the state; any other command without an entry
    // has no answer (the model replies NAK).
    std::optional<QStringList> readReply(const QString &command) const;
    // Replaces the stored reply of a read command (any field count, for short forms and
    // malformed replies alike). Not for "XS", "XZ" and "GJ", which are built. Fields given
    // for "HC,R," stand for a broken clock: they are answered in place of the clock's time
    // until the clock is written or removeRead("HC,R,") is called.
    void setFields(const QString &command, const QStringList &fields);
    QStringList fields(const QString &command) const { return m_reads.value(command); }
    void removeRead(const QString &command) { m_reads.remove(command); }

    // Applies a write command's fields ("XZ" with {"01", "OPERATOR A      "}) so that the
    // matching read returns them. False for a code the instrument does not know or fields
    // it cannot place.
    bool applyWrite(const QString &code, const QStringList &fields);

    QString station(int index) const { return m_stations.value(index); }
    void setStation(int index, const QString &name);
    QString user(int index) const { return m_users.value(index); }
    void setUser(int index, const QString &name);

    // The instrument clock runs with the host's clock from the moment it was set; a frozen
    // clock always reads the same time (for deterministic tests).
    QDateTime clock() const;
    void setClock(const QDateTime &now);
    void freezeClock(const QDateTime &at);

    // Logger memory.
    const QByteArray &memory() const { return m_memory; }
    QByteArray &memory() { return m_memory; }
    // Loads a memory image file: exactly MemorySize bytes, else false with a reason. The
    // logger directory ("UA,R,") becomes the one the instrument keeps for that memory.
    bool loadImage(const QString &path, QString *error = nullptr);
    // count bytes from address; bytes past the end of memory read as 0xFF.
    QByteArray readMemory(qint64 address, qint64 count) const;
    // Erases the logged data (interval and alarm trends, alarm and trouble events) and
    // resets their logger pointers; calibration history and power events stay.
    void eraseLogs();

    // Results of the calibration and restore-defaults polls.
    QStringList zeroResult() const { return m_zeroResult; }
    void setZeroResult(const QStringList &digits) { m_zeroResult = digits; }
    QStringList spanResult() const { return m_spanResult; }
    void setSpanResult(const QStringList &digits) { m_spanResult = digits; }
    QString defaultStatus() const { return m_defaultStatus; }
    void setDefaultStatus(const QString &status) { m_defaultStatus = status; }
    // How many busy answers a result or ready poll gets after its command started.
    int busyReplies() const { return m_busyReplies; }
    void setBusyReplies(int count) { m_busyReplies = count; }

    // The settings a restore-factory command goes back to: those of construction, or the
    // state as it is when this is called.
    void keepAsFactorySettings();
    void restoreFactorySettings();

    bool pumpOn() const { return m_pumpOn; }
    void setPumpOn(bool on) { m_pumpOn = on; }

private:
    void setDefaults();
    QStringList gasTable() const;

    QMap<QString, QStringList> m_reads;
    QStringList m_stations;
    QStringList m_users;
    QMap<QString, QStringList> m_factoryReads;
    QStringList m_factoryStations;
    QStringList m_factoryUsers;
    QByteArray m_memory;
    QStringList m_zeroResult;
    QStringList m_spanResult;
    QString m_defaultStatus = "0";
    int m_busyReplies = 1;
    qint64 m_clockOffsetMs = 0;
    std::optional<QDateTime> m_frozenClock;
    bool m_pumpOn = false;
};

} // namespace sim
