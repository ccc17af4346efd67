#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>

class LinkEngine;
class ResponseDecoder;

// Service listings of the instrument's memories, without a caller in the program's windows:
//
// GetRomDump writes a printable dump list of a memory: the instrument answers "EF,R," (its
// FRAM) or "ES,R," with its memory as hexadecimal text in blocks of up to 128 bytes (block
// number n at the addresses (n - 1) x 128 on), which the reply decoder cuts into lines of
// 16 bytes and collects in pages of 16 lines; each full page is printed as it completes.
//
// GetBinDumpFRAM copies the 8 KB FRAM into an image file. It asks with the same "EF,R,"
// command, so it reads the same text blocks and stores each line's bytes at its address;
// the copy succeeds when every one of the 8,192 bytes arrived as valid hexadecimal, and only
// then is the file written (a failed copy leaves an existing file as it was).
class DumpListing
{
public:
    static constexpr int FramSize = 8192;
    static constexpr int PageLines = 16;

    DumpListing(LinkEngine &engine, ResponseDecoder &decoder);

    // Kept for the host (the file number it reserved for the list); the list file is opened
    // by its name.
    int16_t DumpListFileNo() const { return m_fileNo; }
    void setDumpListFileNo(int16_t fileNo) { m_fileNo = fileNo; }

    // Lists the memory of the dump command `cmd` ("EF" or "ES": two letters or digits) into
    // the text file FileNames (replaced). The head, every page received and the closing
    // lines are written also when the transfer fails; the result tells whether it
    // succeeded, and a reply without any memory line (a refusal) counts as a failure.
    // False without sending when the file cannot be written.
    bool GetRomDump(const QString &FileNames, const QString &cmd);
    // Copies the FRAM into the image file FilePath (8,192 bytes).
    bool GetBinDumpFRAM(const QString &FilePath);

    // One list line of 16 bytes given as 32 hexadecimal digits: each byte as two upper-case
    // digits and a blank, one more blank after the eighth, two blanks, then the bytes as
    // characters (below 32 or above 126 as "."). A pair that is not hexadecimal (or
    // missing) shows as "??" and ".".
    static QString HexDumpLine(const QString &text);

    // The heading of every page.
    static QString pageHeading();

private:
    struct Line {
        int32_t address;
        QString digits;
    };

    QList<Line> collectedLines(int count) const;
    // Fills a partly collected page with lines of "F" digits at the following addresses.
    static void fillPage(QList<Line> &lines);
    // The page's text lines; raises DumpMessage "Get Dump first-last".
    QStringList PrintDumpPage(const QList<Line> &lines);
    static QString address6(int64_t address);

    LinkEngine &m_engine;
    ResponseDecoder &m_decoder;
    int16_t m_fileNo = 0;
};
