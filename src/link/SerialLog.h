#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

// The serial traffic log "SerialLog.log" in the data folder. Each entry is one line:
// the time of day "hh:mm:ss", a blank, the text, CR LF. The file is opened and closed for
// every line, so the host may rename or move it between lines. A log that cannot be
// written is skipped silently: logging never makes an exchange fail.
//
// The switch is fileNo(): below 1 the log is off; 1 or more it is on, and every line
// written stores a fresh positive number in it.
class SerialLog
{
public:
    static QString fileName() { return QStringLiteral("SerialLog.log"); }
    static QString path();

    int16_t fileNo() const { return m_fileNo; }
    void setFileNo(int16_t value) { m_fileNo = value; }
    bool isOn() const { return m_fileNo >= 1; }

    // One line with the text (which may itself hold line breaks).
    void write(const QString &text);
    // One line "< : " followed by "[hh]" for every byte.
    void writeBytes(const QByteArray &bytes);

    // Lines that could not be written since the start (for diagnostics and tests).
    int failedWrites() const { return m_failed; }

private:
    int16_t m_fileNo = 0;
    int m_failed = 0;
};
