/*
 * Turns a dump reply from the instrument into either a text listing or a binary FRAM image. Both
 * routes hold a LinkEngine::Operation, reset the decoder's dump line count, give the decoder a
 * page callback that reads PageLines collected lines, send one DumpList request, then clear the
 * callback and take the lines still waiting in the decoder. GetRomDump prints pages of address,
 * hex and ASCII columns to a Latin-1 file with CRLF line ends; GetBinDumpFRAM places each line
 * into a FramSize image at its address and saves it only when every line arrived. Each failure
 * sets the status to Finished.
 */
#include "DumpListing.h"

#include "CommandFrame.h"
#include "LinkEngine.h"
#include "LinkEvents.h"
#include "LinkTexts.h"
#include "ResponseDecoder.h"
#include "RunTime.h"
#include "SerialLog.h"
#include "TransferStatus.h"
#include "WholeFile.h"

#include <QFile>

#include <optional>
#include <vector>

namespace {

// Bytes per dump line; a line carries them as 32 hex digits and its address steps by 16.
constexpr int LineBytes = 16;
const QByteArray NewLine = "\r\n";

// Exactly two hex digits in either case: "1f" gives 31, while "1" or "G0" give nothing.
std::optional<quint8> hexByte(const QString &pair)
{
    if (pair.size() != 2)
        return std::nullopt;
    int value = 0;
    for (const QChar c : pair) {
        const int d = QStringLiteral("0123456789ABCDEF").indexOf(c.toUpper());
        if (d < 0)
            return std::nullopt;
        value = value * 16 + d;
    }
    return static_cast<quint8>(value);
}

// A dump command: two letters or digits.
bool dumpCommand(const QString &cmd)
{
    if (cmd.size() != 2)
        return false;
    // The unicode() < 128 test keeps out non-ASCII letters and digits that isLetterOrNumber()
    // accepts.
    for (const QChar c : cmd)
        if (!(c.unicode() < 128 && c.isLetterOrNumber()))
            return false;
    return true;
}

// A failed write is remembered, so close() returns false for it besides any error the file
// reports.
class ListFile
{
public:
    explicit ListFile(const QString &path) : m_file(path) {}
    bool open() { return m_file.open(QIODevice::WriteOnly | QIODevice::Truncate); }
    void line(const QString &text = QString())
    {
        if (m_file.write(RunTime::toLatin1(text) + NewLine) < 0)
            m_failed = true;
    }
    bool close()
    {
        m_file.close();
        return !m_failed && m_file.error() == QFileDevice::NoError;
    }
    QString errorString() const { return m_file.errorString(); }

private:
    QFile m_file;
    bool m_failed = false;
};

} // namespace

DumpListing::DumpListing(LinkEngine &engine, ResponseDecoder &decoder) : m_engine(engine), m_decoder(decoder) {}

QString DumpListing::pageHeading()
{
    return QStringLiteral("Adrs   +0 +1 +2 +3 +4 +5 +6 +7  +8 +9 +A +B +C +D +E +F   List Of ASCII   ");
}

QString DumpListing::address6(int64_t address)
{
    return CommandFrame::hexText(static_cast<quint32>(address), 6);
}

QString DumpListing::HexDumpLine(const QString &text)
{
    QString hex;
    QString chars;
    for (int k = 0; k < LineBytes; ++k) {
        const std::optional<quint8> b = hexByte(text.mid(2 * k, 2));
        hex += b ? CommandFrame::hexText(*b, 2) : QStringLiteral("??");
        hex += QLatin1Char(' ');
        if (k == 7)
            hex += QLatin1Char(' ');
        chars += b && *b >= 32 && *b <= 126 ? QChar(*b) : QLatin1Char('.');
    }
    return hex + QStringLiteral("  ") + chars;
}

QList<DumpListing::Line> DumpListing::collectedLines(int count) const
{
    QList<Line> lines;
    // At most PageLines lines, read from the decoder's slots 0 onward.
    for (int i = 0; i < count && i < PageLines; ++i)
        lines.append({m_decoder.DumpLineAddress(i), m_decoder.DumpLines(i)});
    return lines;
}

void DumpListing::fillPage(QList<Line> &lines)
{
    if (lines.isEmpty())
        return;
    // Pads a short last page with lines of sixteen FF bytes at following addresses: after a last
    // address 0x120 come 0x130, 0x140 and so on; an empty list stays empty.
    while (lines.size() < PageLines)
        lines.append({lines.last().address + LineBytes, QString(32, QLatin1Char('F'))});
}

QStringList DumpListing::PrintDumpPage(const QList<Line> &lines)
{
    QStringList out{pageHeading(), QString(74, QLatin1Char('-'))};
    for (const Line &l : lines)
        out << address6(l.address) + QLatin1Char(' ') + HexDumpLine(l.digits);
    out << QString();
    // The range ends at the last line's address + 15, that line's final byte.
    if (!lines.isEmpty())
        m_engine.events().DumpMessage(QStringLiteral("Get Dump ") + address6(lines.first().address) + QLatin1Char('-')
                                      + address6(int64_t(lines.last().address) + 15));
    return out;
}

bool DumpListing::GetRomDump(const QString &FileNames, const QString &cmd)
{
    // A bad command returns false before the engine is claimed, so no status is set.
    if (!dumpCommand(cmd))
        return false;
    LinkEngine::Operation op(m_engine);
    if (!op)
        return false;
    SerialLog &log = m_engine.serialLog();
    log.write(LinkTexts::text(Text::LogDumpListStarted, {LinkTexts::nowText()}));
    const QDateTime started = RunTime::now();

    ListFile file(FileNames);
    if (!file.open()) {
        log.write(QStringLiteral("<<< Dump list file: %1 >>>").arg(file.errorString()));
        m_engine.setStatus(TransferStatus::Finished);
        return false;
    }
    file.line(QStringLiteral(";\tQUARDO Data Logger Program"));
    file.line(QStringLiteral(";\tFlush Dump (") + cmd + QStringLiteral(") List") + RunTime::generalDate(RunTime::now()));
    file.line(QStringLiteral(";\tQUARDO Logger service listing"));
    file.line();

    int received = 0; // lines that came from the instrument
    const auto print = [&](const QList<Line> &lines) {
        for (const QString &l : PrintDumpPage(lines))
            file.line(l);
    };
    // The count is reset before and after so that lines of another transfer are never printed.
    m_decoder.setDumpLineCount(0);
    m_decoder.setPrintDumpPage([&] {
        // Each call counts as a full page of received lines.
        received += PageLines;
        print(collectedLines(PageLines));
    });
    bool ok = m_engine.request(TransferStatus::DumpList, cmd.toLatin1() + ",R,");
    // The callback captures file, received and print by reference, so it is cleared before they go
    // out of scope.
    m_decoder.setPrintDumpPage({});
    QList<Line> rest = collectedLines(m_decoder.DumpLineCount());
    m_decoder.setDumpLineCount(0);
    received += int(rest.size());
    if (!rest.isEmpty()) {
        // Only the leftover lines are padded, and received was counted before fillPage added
        // lines.
        fillPage(rest);
        print(rest);
    }
    // A refusal (NAK) is accepted as a reply without memory: a list without a line failed.
    if (ok && received == 0) {
        log.write(QStringLiteral("<<< Dump list: the instrument sent no memory >>>"));
        ok = false;
    }

    file.line();
    file.line(QStringLiteral(";\tTotal Download Time = ") + RunTime::elapsedText(started, RunTime::now()));
    // A close failure turns a good transfer into a failure.
    if (!file.close()) {
        log.write(QStringLiteral("<<< Dump list file: %1 >>>").arg(file.errorString()));
        ok = false;
    }
    if (ok)
        return true;
    // Only a failed listing sets the status to Finished here.
    m_engine.setStatus(TransferStatus::Finished);
    return false;
}

bool DumpListing::GetBinDumpFRAM(const QString &FilePath)
{
    LinkEngine::Operation op(m_engine);
    if (!op)
        return false;
    LinkEvents &events = m_engine.events();
    SerialLog &log = m_engine.serialLog();
    events.DumpMessage(QStringLiteral("Initialize Local Image"));
    // Bytes that never arrive stay FF; arrived marks each 16-byte line so a line sent twice counts
    // once.
    QByteArray image(FramSize, char(0xFF));
    std::vector<bool> arrived(FramSize / LineBytes, false);
    int arrivedLines = 0;
    QString problem;

    const auto store = [&](const QList<Line> &lines) {
        for (const Line &l : lines) {
            // A line at a negative, unaligned or out-of-range address is skipped; a later problem
            // replaces an earlier one in the message.
            if (l.address < 0 || l.address % LineBytes != 0 || l.address + LineBytes > FramSize) {
                problem = QStringLiteral("a line at %1 lies outside the FRAM").arg(address6(l.address));
                continue;
            }
            QByteArray bytes;
            for (int k = 0; k < LineBytes; ++k) {
                const std::optional<quint8> b = hexByte(l.digits.mid(2 * k, 2));
                if (!b)
                    break;
                bytes += char(*b);
            }
            if (bytes.size() != LineBytes) {
                problem = QStringLiteral("the line at %1 is not hexadecimal").arg(address6(l.address));
                continue;
            }
            image.replace(l.address, LineBytes, bytes);
            if (!arrived[size_t(l.address / LineBytes)]) {
                arrived[size_t(l.address / LineBytes)] = true;
                ++arrivedLines;
            }
        }
        const int position = arrivedLines * LineBytes;
        // Progress in 256-byte blocks, rounded half to even: 40 lines make 640 bytes, 2.5 blocks,
        // shown as 0002.
        const qint64 blocks = qint64(RunTime::roundHalfEven(double(position) / 256.0));
        events.DumpMessage(QStringLiteral("Get Image ") + CommandFrame::hexText(quint64(blocks), 4));
        log.write(QStringLiteral("Get Image ") + address6(position));
    };

    events.DumpMessage(QStringLiteral("Get FRAM Image"));
    log.write(LinkTexts::text(Text::LogDumpListStarted, {LinkTexts::nowText()}));
    m_decoder.setDumpLineCount(0);
    m_decoder.setPrintDumpPage([&] { store(collectedLines(PageLines)); });
    bool ok = m_engine.request(TransferStatus::DumpList, "EF,R,");
    m_decoder.setPrintDumpPage({});
    const QList<Line> rest = collectedLines(m_decoder.DumpLineCount());
    m_decoder.setDumpLineCount(0);
    if (!rest.isEmpty())
        store(rest);

    // Saved only when every line of the FRAM arrived at least once.
    if (ok && problem.isEmpty() && arrivedLines != FramSize / LineBytes)
        problem = QStringLiteral("%1 of %2 bytes arrived").arg(arrivedLines * LineBytes).arg(FramSize);
    if (ok && problem.isEmpty()) {
        // Whole or not at all, with the system's reason: the save file alone commits a file
        // that a full disk cut short.
        WholeFile file(FilePath);
        if (!file.open(QIODevice::WriteOnly) || file.write(image) != image.size() || !file.commit())
            problem = file.errorString();
    }
    if (ok && problem.isEmpty())
        return true;
    // A failed request with no problem of its own logs nothing here.
    if (!problem.isEmpty())
        log.write(QStringLiteral("<<< FRAM copy failed: %1 >>>").arg(problem));
    m_engine.setStatus(TransferStatus::Finished);
    m_engine.beep();
    events.DumpMessage(QStringLiteral("failed "));
    return false;
}
