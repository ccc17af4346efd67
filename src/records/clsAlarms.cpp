#include "clsAlarms.h"

#include "AlarmSample.h"
#include "Database.h"
#include "FlashImage.h"
#include "IdentifierRules.h"
#include "InterfaceTexts.h"
#include "LogBatch.h"
#include "ProgramValues.h"
#include "RunTime.h"
#include "modBinaryDump.h"

#include <memory>
#include <stdexcept>

namespace {

constexpr qint32 PageBytes = modBinaryDump::SectorSize;
// The ring state before the scan: a scan that finds no erased page leaves it so.
constexpr int16_t NotScanned = -99;
constexpr int32_t PageCount = (modBinaryDump::AlarmLastPage - modBinaryDump::AlarmAreaFirst) / PageBytes + 1;

QString hexAddress(qint32 address)
{
    return QStringLiteral("0x") + QString::number(address, 16).toUpper().rightJustified(6, QLatin1Char('0'));
}

void appendLine(QString &text, const QString &line)
{
    if (!text.isEmpty())
        text += QStringLiteral("\r\n");
    text += line;
}

// The line without the characters outside codes 32 to 127.
QString printable(const QString &line)
{
    QString out;
    out.reserve(line.size());
    for (const QChar c : line) {
        if (c.unicode() >= 32 && c.unicode() <= 127)
            out.append(c);
    }
    return out;
}

} // namespace

int16_t clsAlarms::ReadBinaryLog(const QString &fpath)
{
    FlashImage image;
    if (!image.load(fpath)) {
        m_notStored.clear();
        m_failLine = image.errorString();
        throw std::runtime_error(m_failLine.toStdString());
    }
    return ReadBinaryLog(image);
}

void clsAlarms::reject(qint32 page, const QString &why)
{
    ++m_rejected;
    appendLine(m_failLine, QStringLiteral("The alarm trend at %1 was skipped: %2.").arg(hexAddress(page), why));
}

int16_t clsAlarms::ReadBinaryLog(const FlashImage &image)
{
    m_walked = false;
    m_stored = 0;
    m_rejected = 0;
    m_notStored.clear();
    m_failLine.clear();
    m_messageString.clear();

    qint32 start = 0;
    qint32 end = 0;
    int16_t state = NotScanned;
    modBinaryDump::FindAlarmTrendRange(image, start, end, state);
    if (state == NotScanned || state == modBinaryDump::RingEmpty)
        return 0; // no erased page tells where the ring begins, or the ring is empty
    if (start == -1) {
        // A ring that has not wrapped, whose first page opens with no header (damaged): the
        // trends on the pages after it are walked all the same.
        if (state != modBinaryDump::RingNotWrapped)
            return 0;
        start = modBinaryDump::AlarmAreaFirst;
    }

    m_walked = true;
    m_findCount = 0;
    // A trend header only ever opens a page: the walk goes from page start to page start.
    qint32 page = start - start % PageBytes;
    std::unique_ptr<clsAlarm> record;
    bool decoded = false;
    // The trends are stored in one batch, their value files going to disk together before the
    // rows; a failure loses only the trend being stored. They count as stored once committed.
    Database db;
    LogBatch batch(db);
    int32_t batchStored = 0;
    const auto commitOpen = [&]() {
        if (!batch.isOpen())
            return;
        const int32_t stored = batchStored;
        batchStored = 0;
        batch.commit();
        m_stored += stored;
    };
    const auto storeDecoded = [&]() {
        if (!decoded)
            return;
        decoded = false;
        ++m_findCount;
        if (record->Error() != 0)
            return;
        if (!db.isOpen())
            db.open(record->DbPath());
        batch.begin();
        switch (record->Update(db, batch.files())) {
        case clsAlarm::StoreResult::Stored:
            ++batchStored;
            break;
        case clsAlarm::StoreResult::Refused:
            m_notStored.append(record->RefusalText());
            break;
        default:
            break;
        }
    };

    try {
        // The ring has ten pages; the guard only protects against a scan result that no
        // walk order can finish.
        for (int visited = 0; visited <= PageCount; ++visited) {
            const QByteArray bytes = modBinaryDump::ReadDumpBytes(image, page, PageBytes);
            if (static_cast<uint8_t>(bytes.at(0)) == 0xEE && static_cast<uint8_t>(bytes.at(1)) == 0xEE) {
                const int32_t headerWord = static_cast<uint8_t>(bytes.at(2)) * 256 + static_cast<uint8_t>(bytes.at(3));
                storeDecoded();
                if (headerWord >= PageCount) {
                    reject(page, QStringLiteral("its header names the page %1, outside the alarm area").arg(headerWord));
                } else {
                    if (!record)
                        record = std::make_unique<clsAlarm>(DatabasePath());
                    record->ClearDatas();
                    record->setInstrument(Instruments());
                    int32_t st = 0;
                    bool headerRead = true;
                    try {
                        record->SetHeader(bytes, st);
                    } catch (const std::out_of_range &) {
                        headerRead = false;
                    }
                    if (!headerRead) {
                        reject(page, QStringLiteral("its header runs past the end of its page"));
                    } else {
                        const QByteArray samples = modBinaryDump::ReadDumpBytes(
                            image, modBinaryDump::AlarmAreaFirst + headerWord * PageBytes + modBinaryDump::AlarmSampleOffset,
                            modBinaryDump::AlarmSampleBytes);
                        st = 0;
                        for (int32_t apnt = -AlarmSample::AlarmIndex; apnt < clsAlarm::SampleCount - AlarmSample::AlarmIndex;
                             ++apnt)
                            record->SetData(samples, st, apnt);
                        decoded = true;
                    }
                }
            }

            // On to the next page in ring order: in a wrapped ring from the last page back
            // to the first, then up to the end address.
            if (state == modBinaryDump::RingGapInside) {
                if (page >= modBinaryDump::AlarmLastPage) {
                    page = modBinaryDump::AlarmAreaFirst;
                    state = modBinaryDump::RingWalkWrapped;
                } else {
                    page += PageBytes;
                }
            } else {
                if (page >= end)
                    break;
                page += PageBytes;
            }
        }
        storeDecoded();
        commitOpen();
    } catch (const std::exception &e) {
        appendLine(m_failLine, QString::fromStdString(e.what()));
        try {
            // What was stored before the failure stays stored.
            commitOpen();
        } catch (...) {
        }
        throw;
    }
    if (m_rejected > 0)
        m_messageString =
            QStringLiteral("%1 damaged alarm trend(s) of the alarm trend area were skipped.").arg(m_rejected);
    return 0;
}

bool clsAlarms::SetDatas(const QString &vData, int16_t TestFlag)
{
    const QString cleaned = printable(vData);
    QString line = cleaned;
    QString id;
    QString code;
    bool continuation = false;
    if (line.startsWith(QLatin1Char('/'))) {
        line.remove(0, 1);
        id = line.mid(0, 2);
        code = line.mid(2, 2);
    } else {
        id = m_lastId;
        code = m_lastCode;
        continuation = true;
    }

    const QString key = QStringLiteral(" L") + id;
    clsAlarm *item = Item(key);
    if (item == nullptr)
        item = Add(key, 0);

    bool result = true;
    if (code == QLatin1String("BD")) {
        if (line.size() < 23) {
            result = false;
        } else {
            item->SetDataBD(line, TestFlag);
            if (TestFlag == 0 && item->Duplicate() == 0 && modMain::DebugMode != 0)
                m_messageString =
                    modMain::LoadText(Text::AlarmTrendNewData, item->GasBaseInfo(LogHeadSource::IndexNames));
        }
    } else if (code.size() == 2 && code.at(0) == QLatin1Char('B') && code.at(1) >= QLatin1Char('1')
               && code.at(1) <= QLatin1Char('6')) {
        item->SetDataB0(line, TestFlag, continuation);
        if (item->Error() == RunTime::BoolTrue && modMain::DebugMode != 0)
            m_messageString = QStringLiteral("<<< error catch in SetDataB0() >>>");
    } else if (code == QLatin1String("BC")) {
        result = line.size() >= 24 && item->SetDataBC(line, TestFlag);
    } else if (code == QLatin1String("BB")) {
        result = line.size() >= 16 && item->SetDataBB(line, TestFlag);
    } else if (code == QLatin1String("BA")) {
        if (line.size() < 24)
            result = false;
        else if (TestFlag == 0)
            item->setGasBaseInfo(LogHeadSource::IndexUserID, modMain::PadIfBlank(line.mid(4, 10), modMain::IdWidth));
    }

    if (TestFlag != 0 && !result)
        m_failLine += QStringLiteral("\r\n") + cleaned;
    m_lastCode = code;
    m_lastId = id;
    return result;
}
