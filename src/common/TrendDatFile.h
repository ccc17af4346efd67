#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <cstdint>

// One trend log's value file: a headerless file of 32-byte records, one per sample time.
// Record r (from 1) holds at byte (r - 1) x 32 the sample time as an 8-byte little-endian
// OLE day number, then the single-precision values of gases 1 to 6 (little-endian).
//
// So that a slot never written can be told from a reading of zero, a value 0 is stored as
// -100; on reading, a stored 0 (never written) gives -101, "no value", and a stored -100
// gives 0. A reading of -100 therefore reads back as 0.
//
// The files live in the folder "Data" of the data folder, in a year folder and a month
// folder taken from the log's "mm/yy" folder key, named after the log with ".Dat". Every
// part of such a path goes through SafeFileName, so a log name or folder key read from an
// instrument can never point outside "Data".
//
// An open file is held in memory: values are written into that copy and the file is
// written back by close() (or the destructor), which keeps an import of many samples fast.
// A file that was longer than what is written keeps its bytes past the written records.
class TrendDatFile
{
public:
    static constexpr qint32 RecordSize = 32;
    static constexpr int16_t GasCount = 6;
    // A stored 0 means "never written"; a real 0 is stored as -100.
    static constexpr float StoredZero = -100.0f;
    static constexpr float NoValue = -101.0f;
    // The longest path component SafeFileName gives.
    static constexpr int MaxNameLength = 200;

    enum class Mode { ReadOnly, ReadWrite };

    // ---- names and places ----
    // The text with every "*" replaced by "_".
    static QString StarToUnderscore(const QString &text);
    // One path component made safe: "*" becomes "_" as in StarToUnderscore, and so does every
    // "/", "\", ":", "?", '"', "<", ">", "|", control character and character outside
    // printable ASCII; leading dots become "_" (no ".", ".." or hidden names); an empty text
    // becomes "_"; the result is cut to 200 characters. Blanks are kept, trailing ones too.
    static QString SafeFileName(const QString &text);
    // The folder "Data" in the data folder.
    static QString DataFolderPath();
    // Data/yy/mm for a folder key "mm/yy" (yy its last two characters, mm its first two).
    static QString FolderPath(const QString &folderId);
    // Data/yy/mm/<log name>.Dat; the one path used to write, read and delete a log's file.
    static QString FilePath(const QString &folderId, const QString &logName);
    // "yy/mm/<log name>": the part of FilePath that tells one log's file from another's, as
    // the database keeps it to find the log that owns a file.
    static QString FileKey(const QString &folderId, const QString &logName);
    // The FileKey of a path that FilePath gave; empty for any other path.
    static QString FileKeyOf(const QString &path);
    // Creates Data/yy/mm when missing; false when that fails, with the folder that could not
    // be made and the system's reason in *error (MissingFolders: "Not a directory" for the
    // folder below a plain file, "File exists" for a plain file of the month folder's name).
    static bool MakeFolders(const QString &folderId, QString *error = nullptr);
    // Writes `bytes` as the whole file at path in one step: beside it first and on the disk,
    // then in the earlier file's place, the folder's entry on the disk too. A full disk or a
    // failed sync leaves the earlier file as it was (or none) and gives false, with the file
    // and the system's reason in *error: a file cut short never takes the place of the one a
    // stored log names.
    static bool WriteFile(const QString &path, const QByteArray &bytes, QString *error = nullptr);
    // Deletes one log's value file; true when it is gone (also when it never existed).
    static bool DeleteLogFile(const QString &folderId, const QString &logName,
                              QString *error = nullptr);
    // Deletes a folder with everything in it (symbolic links are removed, never followed).
    // Only the "Data" folder or a folder inside it is deleted. True when nothing of it is
    // left (also when it did not exist); false with the paths that could not be deleted in
    // *error.
    static bool DeleteFolder(const QString &path, QString *error = nullptr);

    // ---- whole files ----
    // The length of the whole file of `records` records that each hold the values of gases
    // 1 to `lastGas` (1 to 6): every record is 32 bytes but the last, which ends after the
    // value of its last gas, since a record's date is written with each of its values (a
    // log of four gases ends 8 bytes short of a whole record). 0 for no records.
    // std::out_of_range for a negative count or a gas outside 1..6.
    static qint64 WholeLength(qint32 records, int16_t lastGas);
    // The records that a file `bytes` long holds whole, every value of gases 1 to `lastGas`
    // in it: a file cut inside a record keeps the records before it. std::out_of_range for
    // a gas outside 1..6.
    static qint32 WholeRecords(qint64 bytes, int16_t lastGas);

    // ---- value encoding ----
    static float EncodeValue(float value);
    static float DecodeValue(float stored);

    // ---- an open value file ----
    TrendDatFile() = default;
    ~TrendDatFile();
    TrendDatFile(const TrendDatFile &) = delete;
    TrendDatFile &operator=(const TrendDatFile &) = delete;

    // ReadWrite creates a missing file (empty) at once; ReadOnly needs an existing file.
    // False with errorString() when the file cannot be opened. An open file is closed first.
    bool open(const QString &path, Mode mode);
    // Writes back what was changed, whole (WriteFile); false with errorString() when that
    // fails, the file on disk then as it was.
    bool close();
    bool isOpen() const { return m_open; }
    QString path() const { return m_path; }
    QString errorString() const { return m_error; }

    // Length in bytes of the file as it stands (with the values written so far).
    qint64 size() const { return m_data.size(); }
    // Number of records: the length / 32, rounded to the nearest whole number, a half to
    // the even number (a last record written only in part counts when more than half of
    // it exists).
    qint32 RecordCount() const;

    // Writes the sample time and the value of gas g (1 to 6) into record r (from 1).
    // std::out_of_range for r < 1 or g outside 1..6; std::logic_error when the file is not
    // open for writing.
    void PutTrendValue(qint32 r, int16_t g, float value, const QDateTime &time);
    // Reads the value of gas g of record r into value; a record past the file's end reads
    // as never written (-101). std::out_of_range for r < 1 or g outside 1..6;
    // std::logic_error when the file is not open.
    void GetTrendValue(qint32 r, int16_t g, float &value) const;
    float TrendValue(qint32 r, int16_t g) const;
    // The stored sample time of record r as an OLE day number (0 past the end) and as a
    // date (invalid when the number is no date).
    double RecordDateValue(qint32 r) const;
    QDateTime RecordDate(qint32 r) const;

private:
    void checkOpen(bool forWriting) const;
    static qint64 valueOffset(qint32 r, int16_t g);

    QString m_path;
    QString m_error;
    QByteArray m_data;
    Mode m_mode = Mode::ReadOnly;
    bool m_open = false;
    bool m_dirty = false;
};
