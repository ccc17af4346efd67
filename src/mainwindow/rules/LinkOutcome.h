#pragma once

#include <QString>

#include <functional>

class InfoSink;

// What a failed link operation (the settings read, Clear Logger Data, the automatic
// sequence's data removal and end line) shows: its failure text in red in the information
// box and its failure line in the serial log. Whether the instrument had answered, or the
// debug switch, changes nothing: a failure is never shown as a success.
namespace LinkOutcome {

using SerialLogWriter = std::function<void(const QString &line)>;

void ReportFailedOperation(InfoSink &box, const SerialLogWriter &serialLog,
                           const QString &failureText, const QString &failureLine);

} // namespace LinkOutcome
