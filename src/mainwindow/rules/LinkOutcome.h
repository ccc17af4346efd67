#pragma once

#include <QString>

#include <functional>

class InfoSink;

// What a failed link operation (the settings read, Clear Logger Data, the automatic
// sequence's data removal and end line) shows: its failure text in red in the information
// box, with why under it when known, and its failure line in the serial log. Whether the
// instrument had answered, or the debug switch, changes nothing: a failure is never shown as
// a success.
namespace LinkOutcome {

using SerialLogWriter = std::function<void(const QString &line)>;

void ReportFailedOperation(InfoSink &box, const SerialLogWriter &serialLog, const QString &failureText,
                           const QString &failureLine, const QString &reason = QString());

// A failure line in red with its reason right under it, in red too; the line alone without a
// reason. A failure text ends in a line break that leaves an empty line after it; with a
// reason, the empty line comes after the reason, so that each reason stands with the failure
// it explains and not above the next failure.
void AddFailure(InfoSink &box, const QString &line, const QString &reason);

} // namespace LinkOutcome
