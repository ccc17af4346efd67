#include "LinkOutcome.h"

#include "AddInfoLog.h"
#include "PageColours.h"

namespace LinkOutcome {

void ReportFailedOperation(InfoSink &box, const SerialLogWriter &serialLog,
                           const QString &failureText, const QString &failureLine)
{
    AddInfoLog(box, failureText, PageColours::InfoFailure);
    if (serialLog)
        serialLog(failureLine);
}

} // namespace LinkOutcome
