/*
 * Holds the program-wide values with their start values. ClearSpanGasValues and
 * defaultSqlDateFormat give the same values as the initialisers, so ResetProgramValues returns
 * every value to its start state.
 */
#include "ProgramValues.h"

namespace modMain {

int16_t DebugMode = 0;
int16_t ReplyReceived = 0;
bool StorageAvailable = true;
std::array<float, 8> SpanGasValues = {-101, -101, -101, -101, -101, -101, -101, -101};
QString SqlDateFormat = defaultSqlDateFormat();

QString defaultSqlDateFormat()
{
    return QStringLiteral("yyyy-mm-dd hh:nn:ss");
}

void ClearSpanGasValues()
{
    SpanGasValues.fill(-101.0f);
}

void ResetProgramValues()
{
    ClearSpanGasValues();
    DebugMode = 0;
    ReplyReceived = 0;
    StorageAvailable = true;
    SqlDateFormat = defaultSqlDateFormat();
}

QString PartNumber()
{
    return QStringLiteral("QL-2026-01");
}

} // namespace modMain
