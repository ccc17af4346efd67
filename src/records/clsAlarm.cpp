#include "clsAlarm.h"

#include "AlarmSample.h"
#include "ColumnReader.h"
#include "Database.h"
#include "DatabaseSchema.h"
#include "DataFolder.h"
#include "IdentifierRules.h"
#include "LogBatch.h"
#include "LogBlockHeader.h"
#include "LogDataType.h"
#include "LogHeadReload.h"
#include "LogHeadRow.h"
#include "ProgramValues.h"
#include "ReadingCodes.h"
#include "RunLength.h"
#include "RunTime.h"
#include "Savepoint.h"
#include "StagedFiles.h"
#include "TableRow.h"
#include "TrendDatFile.h"
#include "ValueFileOwner.h"
#include "clsInstrument.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QTime>

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>

namespace {

using modGasCommon::ReadingCode::NoValue;

// Characters of a text line by position: `n` characters from position `from` (counted
// from 1); fewer, or none, where the line ends.
QString mid(const QString &line, int from, int n)
{
    if (from < 1 || from > line.size())
        return QString();
    return line.mid(from - 1, n);
}

bool isDigit(const QString &text)
{
    return text.size() == 1 && text.at(0) >= QLatin1Char('0') && text.at(0) <= QLatin1Char('9');
}

// Two decimal digits as a number; nullopt for anything else.
std::optional<int> twoDigits(const QString &text)
{
    if (text.size() != 2 || !isDigit(text.left(1)) || !isDigit(text.mid(1)))
        return std::nullopt;
    return text.toInt();
}

// What a run-time failure is called in a serial-log line, with the classic error number.
QString failureText(const std::exception &e)
{
    int number = 5; // invalid procedure call
    if (dynamic_cast<const std::overflow_error *>(&e))
        number = 6;
    else if (dynamic_cast<const std::out_of_range *>(&e))
        number = 9;
    else if (dynamic_cast<const std::runtime_error *>(&e))
        number = 75; // path/file access
    return QString::number(number) + QLatin1Char(':') + QString::fromStdString(e.what());
}

} // namespace

// ---------------------------------------------------------------------------------------
// Life cycle, rows and index tables
// ---------------------------------------------------------------------------------------

clsAlarm::clsAlarm(QString databasePath)
    : LogRecord({SlotCount, LastGasField, Mismatch::RuntimeError}, std::move(databasePath))
    , m_rows(RowCount)
{
    ClearDatas();
}

clsAlarm::~clsAlarm() = default;

void clsAlarm::ClearDatas()
{
    m_key.clear();
    m_seqNo = 0;
    m_dataCount = 0;
    m_duplicate = 0;
    m_error = 0;
    m_serialLogFileNo = 1;

    clearHeadFields();

    m_gasSampleCount.fill(0);
    for (int32_t r = 0; r < SampleCount; ++r) {
        m_rows[size_t(r)].No = 0;
        for (int16_t g = 0; g < GasCount; ++g)
            m_rows[size_t(r)].Values[size_t(g)] = 0.0f;
    }
    m_sampleCode.clear();
    m_samples.clear();
}

QDateTime clsAlarm::DateTimes(int32_t index) const
{
    if (index < 0 || index >= SampleCount)
        return RunTime::dateZero();
    return m_rows[size_t(index)].DateTimes;
}

void clsAlarm::setDateTimes(int32_t index, const QDateTime &date)
{
    if (index >= 0 && index < SampleCount)
        m_rows[size_t(index)].DateTimes = date;
}

float clsAlarm::Value(int32_t gasNo, int32_t index) const
{
    if (index < 0 || index >= SampleCount || gasNo < 0 || gasNo >= GasCount)
        return 0.0f;
    return m_rows[size_t(index)].Values[size_t(gasNo)];
}

void clsAlarm::setValue(int32_t gasNo, int32_t index, float value)
{
    if (index >= 0 && index < SampleCount && gasNo >= 0 && gasNo < GasCount)
        m_rows[size_t(index)].Values[size_t(gasNo)] = value;
}

int32_t clsAlarm::RowNo(int32_t index) const
{
    if (index < 0 || index >= RowCount)
        return 0;
    return m_rows[size_t(index)].No;
}

void clsAlarm::setDataCount(int16_t count)
{
    if (count >= 0)
        m_dataCount = std::min<int16_t>(count, SampleCount);
}

int32_t clsAlarm::GasSampleCount(int16_t slot) const
{
    if (slot < 0 || slot >= SlotCount)
        throw std::out_of_range("gas slot " + std::to_string(slot) + " outside 0 to 6");
    return m_gasSampleCount[size_t(slot)];
}

QString clsAlarm::ValueFilePath() const
{
    return ValueFileOwner::PathOf(head().FolderID, head().Names, head().ValueFile);
}

// ---------------------------------------------------------------------------------------
// Decoding from the memory image
// ---------------------------------------------------------------------------------------

void clsAlarm::nameTrend()
{
    nameTrendLog(head().Sampling != 0 ? QStringLiteral("iv") : QStringLiteral("al"));
}

bool clsAlarm::SetHeader(const QByteArray &vData, int32_t &st)
{
    // The header of an alarm trend is that of every trend log, except that its entry codes
    // leave Sampling as it is; it carries no summary.
    int32_t position = st;
    LogBlockHeader::Decode(vData, position, LogBlockHeader::Layout::TrendLog).applyTo(*this);
    nameTrend();
    st = position;
    return true;
}

bool clsAlarm::SetData(const QByteArray &vData, int32_t &st, int32_t apnt)
{
    if (apnt < -AlarmSample::AlarmIndex || apnt >= SampleCount - AlarmSample::AlarmIndex)
        throw std::out_of_range("alarm sample position " + std::to_string(apnt) + " outside -360 to 359");
    const AlarmSample sample = AlarmSample::read(vData, st);
    const double date = RunTime::toOleDate(AlarmSample::sampleTime(head().Dates, head().Interval, apnt));
    const qint32 record = apnt + AlarmSample::AlarmIndex + 1;
    for (int16_t g = 0; g < GasCount; ++g) {
        const float value = sample.reading(g, slots()[size_t(g)].Point);
        m_samples.put(record, int16_t(g + 1), value, date);
        m_gasSampleCount[size_t(g)] = std::max(m_gasSampleCount[size_t(g)], record);
    }
    st += AlarmSample::Size;
    return true;
}

// ---------------------------------------------------------------------------------------
// Storage
// ---------------------------------------------------------------------------------------

std::optional<LogHeadRow::Stored> clsAlarm::stored(Database &db) const
{
    return LogHeadRow::Find(db, LogDataType::AlarmTrend, head().UserID, head().StationID, head().SerialNo,
                            head().Dates);
}

bool clsAlarm::sameSamples(const StagedFiles &files, const QString &path, int32_t storedCount) const
{
    if (!files.exists(path)) {
        // A power cut took the file: the count is all there is to compare.
        return storedCount == m_samples.RecordCount();
    }
    QString error;
    const std::optional<QByteArray> file = files.contents(path, &error);
    if (!file)
        throw std::runtime_error(error.toStdString());
    // The same samples, or a file a power cut left short of them.
    return m_samples.extends(*file) || TrendSampleBuffer::Holds(*file, m_samples.bytes());
}

bool clsAlarm::takeFreeName(Database &db, const StagedFiles &files)
{
    const auto owner = ValueFileOwner::OtherOwner(db, files, ValueFilePath());
    if (!owner)
        return true;
    const std::optional<QString> own = ValueFileOwner::FreeName(db, head().FolderID, head().Names);
    if (!own) {
        m_refusal = ValueFileOwner::RefusalText(head().Names, ValueFilePath(), *owner);
        return false;
    }
    head().ValueFile = *own;
    return true;
}

clsAlarm::StoreResult clsAlarm::Update()
{
    m_refusal.clear();
    if (m_error != 0)
        return StoreResult::NotStored;
    Database db;
    db.open(m_dbPath);
    LogBatch batch(db);
    batch.begin();
    const StoreResult result = Update(db, batch.files());
    batch.commit();
    return result;
}

clsAlarm::StoreResult clsAlarm::Update(Database &db, StagedFiles &files)
{
    m_refusal.clear();
    if (m_error != 0)
        return StoreResult::NotStored;

    Savepoint savepoint(db, QStringLiteral("alarm_trend"));
    const bool fromImage = !head().Names.isEmpty() && !m_samples.isEmpty();
    // The trends stored under the same instrument and alarm moment: this trend is one of them
    // when its samples are theirs; another trend (an instrument whose clock was set back) is
    // stored beside them. A trend from text lines is compared by its key alone.
    for (const LogHeadRow::Stored &found : LogHeadRow::FindAll(db, LogDataType::AlarmTrend, head().UserID,
                                                               head().StationID, head().SerialNo, head().Dates)) {
        // Its file is where the stored head row says.
        head().ValueFile = found.valueFile;
        const QString path = ValueFilePath();
        if (fromImage && !sameSamples(files, path, found.dcount))
            continue;
        // Its file is written again when a power cut left it empty, short or missing.
        if (fromImage && ValueFileOwner::NeedsRewrite(files, path, m_samples.bytes())) {
            QString error;
            if (!files.stage(path, m_samples.bytes(), &error))
                throw std::runtime_error(error.toStdString());
        }
        savepoint.release();
        return StoreResult::AlreadyStored;
    }
    if (m_instrument == nullptr)
        throw std::runtime_error("the alarm trend " + head().Names.toStdString() + " has no instrument to store");
    const int32_t romNumber = m_instrument->RomNumber();
    // A file that another stored log owns is never written over: this trend gets a name of
    // its own. (A trend from text lines chose its name before its samples were written.)
    if (fromImage) {
        head().ValueFile.clear();
        if (!takeFreeName(db, files)) {
            savepoint.release();
            return StoreResult::Refused;
        }
    }
    const QString path = ValueFilePath();

    bool stagedFile = false;
    try {
        if (!head().Names.isEmpty()) {
            if (!m_samples.isEmpty()) {
                // The samples decoded from the image: the file is written from its start.
                QString error;
                if (!files.stage(path, m_samples.bytes(), &error))
                    throw std::runtime_error(error.toStdString());
                stagedFile = true;
                head().Dcount = m_samples.RecordCount();
            } else {
                // A trend from text lines: its samples were written line by line.
                const QFileInfo info(path);
                if (!info.isFile())
                    throw std::runtime_error("the value file " + path.toStdString() + " is missing");
                head().Dcount = int32_t(RunTime::roundHalfEven(double(info.size()) / TrendDatFile::RecordSize));
            }
        }

        TableRow head = LogHeadRow::Build(*this, LogDataType::AlarmTrend, romNumber);
        if (!this->head().ValueFile.isEmpty())
            head.set(ValueFileOwner::Column(), this->head().ValueFile);
        ValueFileOwner::SetKey(head, this->head().ValueFile);
        const int32_t headKey = LogHeadRow::Insert(db, head);

        if (m_dataCount > 0) {
            const QString sql = DatabaseSchema::insertStatement(
                DatabaseSchema::AlarmData,
                {QStringLiteral("SeqNo"), QStringLiteral("RelNo"), QStringLiteral("Datetimes"),
                 QStringLiteral("Gas1Value"), QStringLiteral("Gas2Value"), QStringLiteral("Gas3Value"),
                 QStringLiteral("Gas4Value"), QStringLiteral("Gas5Value")});
            int32_t key = db.nextKey(DatabaseSchema::AlarmData);
            const float full4 = slots()[4].Full;
            for (int32_t i = 0; i < m_dataCount; ++i) {
                const AlarmRow &row = m_rows[size_t(i)];
                db.execute(sql, {key++, headKey, row.DateTimes, row.Values[0], row.Values[1], row.Values[2],
                                 row.Values[3], row.Values[4] - full4});
            }
        }
        savepoint.release();
    } catch (...) {
        // Neither the row nor the new file: the file is only staged until the rows go.
        if (stagedFile)
            files.discard(path);
        throw;
    }
    return StoreResult::Stored;
}

// ---------------------------------------------------------------------------------------
// Reload
// ---------------------------------------------------------------------------------------

bool clsAlarm::ReLoad(QString *error)
{
    m_valueFileFault.clear();
    m_valueFileCutShort = false;
    if (!Database::exists(m_dbPath))
        return false;
    Database db;
    db.open(m_dbPath);
    Recordset rs = db.openRecordset(QStringLiteral("Select * From Log_head Where SeqNo=?;"), {m_seqNo});
    db.close();
    if (rs.isEmpty()) {
        // No stored trend has this key: no rows of another trend are handed out.
        m_dataCount = 0;
        return false;
    }
    // A row without a kind is read as it stands; a row of another kind is not.
    const QVariant kind = rs.field(QStringLiteral("Types"));
    const int types = kind.toInt();
    if (!RunTime::isNull(kind) && types != LogDataType::AlarmTrend) {
        if (error)
            *error = QStringLiteral("The stored log %1 is no alarm trend (its kind is %2).").arg(m_seqNo).arg(types);
        return false;
    }

    // A row with a value that does not fit leaves the record as it was.
    LogHeadReload::Read(*this, ColumnReader(rs), LogHeadReload::Columns::Trend);

    // The sample rows: as many as the value file holds, at most the rows the record has;
    // a value file that is missing or cannot be read gives none, which a trend that counts
    // samples says. A file shorter than the whole file of the samples the trend counts (every
    // record of all six gases: the decoding writes each sample whole) was cut short, be it
    // only inside its last sample: it is damaged, the samples of its whole records are read,
    // and ValueFileFault says how many of the trend's samples they are, so that what is left
    // of them is shown and printed with that line and never exported as the whole trend. (A
    // file that holds more is read as it stands.)
    TrendDatFile file;
    if (!file.open(ValueFilePath(), TrendDatFile::Mode::ReadOnly)) {
        m_dataCount = 0;
        if (head().Dcount > 0)
            m_valueFileFault = QFileInfo::exists(ValueFilePath())
                                   ? file.errorString()
                                   : ValueFileOwner::MissingText(ValueFilePath(), m_seqNo);
        return true;
    }
    m_valueFileFault =
        ValueFileOwner::CutShortText(ValueFilePath(), m_seqNo, file.size(), head().Dcount, 0, TrendDatFile::GasCount);
    m_valueFileCutShort = !m_valueFileFault.isEmpty();
    const int32_t records =
        m_valueFileCutShort ? TrendDatFile::WholeRecords(file.size(), TrendDatFile::GasCount) : file.RecordCount();
    const int32_t count = std::min<int32_t>(records, RowCount);
    for (int32_t i = 0; i < count; ++i) {
        AlarmRow &r = m_rows[size_t(i)];
        r.No = i;
        const QDateTime date = file.RecordDate(i + 1);
        r.DateTimes = date.isValid() ? date : RunTime::dateZero();
        for (int16_t g = 0; g < GasCount; ++g)
            r.Values[size_t(g)] = file.TrendValue(i + 1, int16_t(g + 1));
    }
    m_dataCount = int16_t(count);
    file.close();
    return true;
}

// ---------------------------------------------------------------------------------------
// Text-line records
// ---------------------------------------------------------------------------------------

void clsAlarm::writeSerialLog(const QString &text) const
{
    if (m_serialLogFileNo < 1)
        return;
    QFile file(DataFolder::filePath(QStringLiteral("SerialLog.log")));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return; // a serial log that cannot be written never stops the decoding
    file.write(RunTime::toLatin1(text) + "\r\n");
}

bool clsAlarm::SetDataBD(const QString &vData, int16_t TestFlag)
{
    const bool store = TestFlag == 0;
    bool bad = false;

    const auto year = twoDigits(mid(vData, 5, 2));
    const auto month = twoDigits(mid(vData, 7, 2));
    const auto day = twoDigits(mid(vData, 9, 2));
    const QDate date = year && month && day ? QDate(2000 + *year, *month, *day) : QDate();
    if (date.isValid()) {
        if (store)
            head().Dates = QDateTime(date, QTime(0, 0), Qt::UTC);
    } else {
        m_error = RunTime::BoolTrue;
        bad = true;
    }

    const auto hour = twoDigits(mid(vData, 11, 2));
    const auto minute = twoDigits(mid(vData, 13, 2));
    const auto second = twoDigits(mid(vData, 15, 2));
    const QTime time = hour && minute && second ? QTime(*hour, *minute, *second) : QTime();
    if (time.isValid()) {
        if (store)
            head().Dates = head().Dates.addSecs(time.msecsSinceStartOfDay() / 1000);
    } else {
        m_error = RunTime::BoolTrue;
        bad = true;
    }

    const std::optional<double> interval = RunTime::parseNumber(mid(vData, 17, 4));
    const std::optional<int32_t> seconds = interval ? RunTime::clng(*interval) : std::nullopt;
    if (seconds) {
        if (store)
            head().Interval = *seconds;
    } else {
        m_error = RunTime::BoolTrue;
        bad = true;
    }

    if (!store)
        return true;
    if (m_error == 0) {
        nameTrend();
        // Its samples are written into its file line by line, in its folder.
        QString folderError;
        if (!TrendDatFile::MakeFolders(head().FolderID, &folderError))
            throw std::runtime_error(folderError.toStdString());
        bool isStored = false;
        if (Database::exists(m_dbPath)) {
            Database db;
            db.open(m_dbPath);
            isStored = stored(db).has_value();
            // Its samples are written line by line from here on: into a file of its own
            // when another stored log has the usual one.
            if (!isStored && !takeFreeName(db, StagedFiles())) {
                m_error = RunTime::BoolTrue;
                writeSerialLog(m_refusal);
            }
        }
        m_duplicate = RunTime::fromBool(isStored);
    }
    if (bad)
        writeSerialLog(QStringLiteral("<<< improper date in SetDataBD() >>> ") + vData);
    return true;
}

bool clsAlarm::SetDataBC(const QString &vData, int16_t TestFlag)
{
    const bool store = TestFlag == 0;
    if (vData.size() < 69)
        return false;

    bool slot3Good = true;
    GasSlot &s3 = slots()[3];
    const QString name3 = mid(vData, 5, 3);
    if (name3 == QLatin1String("***") || name3 == QLatin1String("   ")) {
        if (store)
            s3.Enable = false;
    } else if (RunTime::isNumeric(mid(vData, 47, 5)) && RunTime::isNumeric(mid(vData, 52, 5))) {
        if (store) {
            s3.Enable = true;
            s3.Name = RunTime::trim(mid(vData, 5, 3) + mid(vData, 18, 3) + mid(vData, 31, 3) + mid(vData, 44, 3));
            s3.Full = modGasCommon::ParseReadingText(mid(vData, 47, 5));
            s3.Desit = modGasCommon::ParseReadingText(mid(vData, 52, 5));
            s3.Point = modGasCommon::DecimalsOf(mid(vData, 52, 5));
        }
    } else {
        slot3Good = false;
    }

    GasSlot &s4 = slots()[4];
    const QString name4 = mid(vData, 57, 4);
    if (name4 == QLatin1String("****") || name4 == QLatin1String("    ")) {
        if (store)
            s4.Enable = false;
    } else if (RunTime::isNumeric(mid(vData, 61, 5)) && RunTime::isNumeric(mid(vData, 66, 5))) {
        if (store) {
            s4.Enable = true;
            s4.Name = name4;
            s4.Full = modGasCommon::ParseReadingText(mid(vData, 61, 5));
            s4.Desit = modGasCommon::ParseReadingText(mid(vData, 66, 5));
            s4.Point = modGasCommon::DecimalsOf(mid(vData, 66, 5));
        }
    } else {
        return false;
    }
    return slot3Good;
}

bool clsAlarm::SetDataBB(const QString &vData, int16_t TestFlag)
{
    // The sampling kind must be one digit; any other character makes the record bad
    // instead of stopping the reader.
    const QString kind = mid(vData, 23, 1);
    if (!isDigit(kind))
        return false;
    if (TestFlag == 0) {
        head().SerialNo = modMain::PadIfBlank(mid(vData, 5, 12), modMain::SerialNoWidth);
        head().Sampling = int16_t(kind.toInt());
    }
    return RunTime::isNumeric(mid(vData, 18, 4));
}

bool clsAlarm::SetDataXX(const QString &vData, int16_t TestFlag)
{
    if (vData.size() < 14)
        return false;
    const std::optional<double> number = RunTime::parseNumber(mid(vData, 11, 4));
    const std::optional<int16_t> n = number ? RunTime::cint(*number) : std::nullopt;
    // Rows 1 to 720 only: row numbers count from 1.
    if (!n || *n < 1 || *n > SampleCount)
        return false;
    if (TestFlag == 0) {
        AlarmRow &row = m_rows[size_t(*n - 1)];
        row.DateTimes = head().Dates.addSecs(qint64(*n - 181) * head().Interval);
        for (int16_t g = 0; g < 5; ++g)
            row.Values[size_t(g)] = NoValue;
    }
    return true;
}

bool clsAlarm::SetData96(const QString &vData, int16_t TestFlag)
{
    const bool store = TestFlag == 0;
    bool result = true;

    struct Part {
        int16_t slot;
        int digitAt;
        int nameAt;
        int fullAt;
        int desitAt;
    };
    static constexpr Part parts[2] = {{2, 11, 5, 8, 12}, {3, 20, 15, 18, 22}};
    for (const Part &p : parts) {
        GasSlot &s = slots()[size_t(p.slot)];
        const QString digit = mid(vData, p.digitAt, 1);
        if (isDigit(digit)) {
            if (store) {
                s.Name = mid(vData, p.nameAt, 3);
                s.Full = modGasCommon::ParseReadingText(mid(vData, p.fullAt, 4));
                s.Desit = modGasCommon::ParseReadingText(mid(vData, p.desitAt, 3) + digit);
            }
        } else if (mid(vData, p.nameAt, 3) == QLatin1String("   ")) {
            if (store) {
                s.Name.clear();
                s.Full = NoValue;
                s.Desit = NoValue;
            }
        } else if (p.slot == 2) {
            result = false;
        } else {
            return false;
        }
    }
    return result;
}

bool clsAlarm::SetDataB0(const QString &vData, int16_t TestFlag, bool compress)
{
    if (m_duplicate == RunTime::BoolTrue || m_error == RunTime::BoolTrue)
        return true;
    if (!compress) {
        m_sampleCode = mid(vData, 3, 2);
        return true;
    }
    if (TestFlag != 0)
        return true;
    try {
        decodeSampleWords(vData);
    } catch (const std::exception &e) {
        writeSerialLog(QStringLiteral("<<< error catch in SetDataB0() >>> ") + failureText(e));
        m_error = RunTime::BoolTrue;
    }
    return true;
}

void clsAlarm::decodeSampleWords(const QString &vData)
{
    const QString code = m_sampleCode;
    const int16_t slot = isDigit(code.right(1)) ? int16_t(code.right(1).toInt() - 1) : int16_t(-1);
    if (code.size() != 2 || slot < 0 || slot >= GasCount)
        throw std::out_of_range("a sample line without its gas record (" + code.toStdString() + ")");
    if (head().Names.isEmpty())
        throw std::runtime_error("a sample line before the trend's date record");

    TrendDatFile file;
    if (!file.open(ValueFilePath(), TrendDatFile::Mode::ReadWrite))
        throw std::runtime_error(file.errorString().toStdString());
    const QString words = modRunLength::DecodeRunLength(vData);
    const GasSlot &s = slots()[size_t(slot)];
    for (qsizetype at = 0; at + 4 <= words.size(); at += 4) {
        const QString word = words.mid(at, 4);
        const int32_t c = ++m_gasSampleCount[size_t(slot)];
        if (slot == 5)
            continue;
        // A trend has 720 samples; words past them have no record to go to.
        if (c > SampleCount)
            continue;
        const QDateTime date = head().Dates.addSecs(qint64(c - AlarmRecord) * head().Interval);
        float value = NoValue;
        if (word == QLatin1String("FEFE")) {
            value = float(modGasCommon::ReadingCode::Calibrating);
        } else if (word != QLatin1String("FFFF") && !s.Name.isEmpty()) {
            bool ok = false;
            const uint raw = word.toUInt(&ok, 16);
            if (!ok)
                throw std::runtime_error("the sample word " + word.toStdString() + " is no hexadecimal number");
            double v = double(int16_t(quint16(raw))) * std::pow(0.1, s.Point);
            if (slot == 4)
                v -= double(s.Full);
            const auto single = RunTime::csng(v);
            if (!single)
                throw std::overflow_error("sample value out of range of a single");
            value = *single;
        }
        if (head().Sampling != 2)
            file.PutTrendValue(c, int16_t(slot + 1), value, date);
        else if (c >= AlarmRecord && c < AlarmRecord + 180)
            file.PutTrendValue(c - 360, int16_t(slot + 1), value, date);
    }
    if (!file.close())
        throw std::runtime_error(file.errorString().toStdString());
}
