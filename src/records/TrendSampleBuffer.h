#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

// The value file of one trend log, built in memory while the log is decoded and written
// in one piece when the log is stored. It produces byte for byte the file that writing
// each value with TrendDatFile::PutTrendValue would: record r (from 1) holds the row's date
// as an 8-byte OLE day number and the values of gases 1 to 6 (0 stored as -100); a record
// is only as long as its last value written, so the data can end inside its last record.
//
// Unlike writing into an existing file, the file is written from its start: nothing of an
// earlier file at that path survives.
class TrendSampleBuffer
{
public:
    static constexpr qint32 RecordSize = 32;

    // Empties the buffer (its memory is kept for the next log).
    void clear() { m_data.resize(0); }
    bool isEmpty() const { return m_data.isEmpty(); }
    qint64 size() const { return m_data.size(); }
    const QByteArray &bytes() const { return m_data; }
    // The length / 32, rounded half to even (TrendDatFile::RecordCount).
    qint32 RecordCount() const;

    // Writes the date (an OLE day number) and the value of gas g (1 to 6) into record r
    // (from 1). std::out_of_range for r < 1 or g outside 1..6.
    void put(qint32 r, int16_t g, float value, double oleDate);

    // True when every 4-byte word of `older` (an earlier file of the same log) is either
    // unwritten (0) or equal to the same word here: this buffer holds everything the
    // older file held, and maybe more.
    bool extends(const QByteArray &older) const;
    // The same between two files: `whole` holds every word `part` wrote.
    static bool Holds(const QByteArray &whole, const QByteArray &part);

    // Writes the buffer as the whole file at path (TrendDatFile::WriteFile: a failed write
    // or sync leaves the old file). False and *error when it fails.
    bool writeFile(const QString &path, QString *error = nullptr) const;

private:
    QByteArray m_data;
};
