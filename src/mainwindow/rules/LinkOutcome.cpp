/*
 * Writes a failure in red to the information box through AddInfoLog, and mirrors it to the serial
 * log when a writer is given.
 */
#include "LinkOutcome.h"

#include "AddInfoLog.h"
#include "PageColours.h"

namespace LinkOutcome {

void ReportFailedOperation(InfoSink &box, const SerialLogWriter &serialLog, const QString &failureText,
                           const QString &failureLine, const QString &reason)
{
    AddFailure(box, failureText, reason);
    // An empty writer means no serial log line, so only the box gets the failure.
    if (serialLog)
        serialLog(failureLine);
}

void AddFailure(InfoSink &box, const QString &line, const QString &reason)
{
    if (reason.isEmpty()) {
        AddInfoLog(box, line, PageColours::InfoFailure);
        return;
    }
    const QLatin1String lineBreak("\r\n");
    // "Read failed\r\n" with reason "Timeout" gives the lines "Read failed" and "Timeout\r\n".
    const bool gap = line.endsWith(lineBreak);
    AddInfoLog(box, gap ? line.chopped(lineBreak.size()) : line, PageColours::InfoFailure);
    AddInfoLog(box, gap ? reason + lineBreak : reason, PageColours::InfoFailure);
}

} // namespace LinkOutcome
