/*
 * Appends lines to the serial traffic log. path() puts the fixed file name in the data folder, and
 * write() adds one timestamped Latin-1 line while the switch is on. writeBytes() logs bytes as hex
 * text through write().
 */
#include "SerialLog.h"

#include "CommandFrame.h"
#include "DataFolder.h"

#include <QFile>
#include <QTime>

QString SerialLog::path()
{
    return DataFolder::filePath(fileName());
}

void SerialLog::write(const QString &text)
{
    if (!isOn())
        return;
    QFile file(path());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) {
        // A failed open is counted, the line is dropped, and m_fileNo stays unchanged.
        ++m_failed;
        return;
    }
    const QString line = QTime::currentTime().toString(QStringLiteral("HH:mm:ss")) + QLatin1Char(' ') + text
                         + QStringLiteral("\r\n");
    const QByteArray bytes = line.toLatin1();
    if (file.write(bytes) != bytes.size())
        ++m_failed;
    file.close();
    // A fresh positive handle number, so the switch stays on.
    m_fileNo = static_cast<int16_t>(m_fileNo >= 32767 ? 1 : m_fileNo + 1);
}

void SerialLog::writeBytes(const QByteArray &bytes)
{
    write(QStringLiteral("< : ") + CommandFrame::hexBytes(bytes));
}
