#include "ProgramValues.h"

namespace modMain {

int16_t DebugMode = 0;
int16_t ReplyReceived = 0;
bool StorageAvailable = true;
std::array<float, 8> SpanGasValues = {-101, -101, -101, -101, -101, -101, -101, -101};
QString SqlDateFormat = defaultSqlDateFormat();
int32_t WindowsPlatformId = 0;
int32_t WindowsVersionCode = 0;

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
    WindowsPlatformId = 0;
    WindowsVersionCode = 0;
}

QString PartNumber()
{
    return QStringLiteral("QL-2026-01");
}

} // namespace modMain
