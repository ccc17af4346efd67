/*
 * Defines the program-wide settings with their start values, and three functions that set them in
 * stages: ResetSettings puts every value back to its start value, SetSettingsDefaults fills the
 * start values before each read of the settings file, and SetLoadDefaults adds the link and
 * trend-search values once when the main window loads. Values the file holds overwrite what these
 * functions set, so they must run before the read.
 */
#include "AppSettings.h"

#include "InterfaceTexts.h"
#include "RunTime.h"

namespace modMain {

int32_t ExecuteCount = 0;
int16_t SerialLogFile = RunTime::BoolFalse;
int16_t IrCommNum = 0;
// This is also the value ResetSettings restores. SetSettingsDefaults replaces only an empty text,
// so the "n" parity stays unless the text was cleared.
QString CommSettings = QStringLiteral("921600,n,8,1");
QString CommDevice;
int16_t CommTimeout = 0;
int16_t CommRetry = 0;
float CommDelay = 0.0f;
int16_t AutoDownload = RunTime::BoolFalse;
int16_t AutoDataRemoval = RunTime::BoolFalse;
FontSettings AppFont;
std::array<int32_t, 8> GraphGasColors{};
int16_t LimitDays = 0;
float PrtDataLineWidth = 0.0f;
float PrtScaleLineWidth = 0.0f;
int16_t CompletelyView = RunTime::BoolFalse;
int16_t TrendSearchBefore = 0;
int16_t TrendSearchAfter = 0;
int16_t CompletelyRead = RunTime::BoolFalse;
int16_t CsaLimitEnabled = RunTime::BoolFalse;
PasswordHash AccessPassword;
QString FactoryRecordSuffix;
QStringList DefaultValue1Fields;
QStringList DefaultValue2Fields;

QString DefaultAccessPassword()
{
    // Any edition text other than "EN" gets the second password.
    if (LoadText(Text::Edition) == QLatin1String("EN"))
        return QStringLiteral("qoz");
    return QStringLiteral("Tovel");
}

void ResetSettings()
{
    ExecuteCount = 0;
    SerialLogFile = RunTime::BoolFalse;
    IrCommNum = 0;
    CommSettings = QStringLiteral("921600,n,8,1");
    CommDevice.clear();
    CommTimeout = 0;
    CommRetry = 0;
    CommDelay = 0.0f;
    AutoDownload = RunTime::BoolFalse;
    AutoDataRemoval = RunTime::BoolFalse;
    AppFont = FontSettings();
    GraphGasColors.fill(0);
    LimitDays = 0;
    PrtDataLineWidth = 0.0f;
    PrtScaleLineWidth = 0.0f;
    CompletelyView = RunTime::BoolFalse;
    TrendSearchBefore = 0;
    TrendSearchAfter = 0;
    CompletelyRead = RunTime::BoolFalse;
    CsaLimitEnabled = RunTime::BoolFalse;
    AccessPassword = PasswordHash();
    FactoryRecordSuffix.clear();
    DefaultValue1Fields.clear();
    DefaultValue2Fields.clear();
}

void SetSettingsDefaults()
{
    // Slots 0 to 5 are filled with red in the lowest byte; for example 65280 sets only the green
    // byte and 255 only the red one. Slots 6 and 7 keep what they hold.
    static constexpr std::array<int32_t, 6> gasColors = {65280, 16711680, 33023, 255, 16711935, 65535};
    for (size_t i = 0; i < gasColors.size(); ++i)
        GraphGasColors[i] = gasColors[i];
    LimitDays = 30;
    AppFont.size = 9.0f;
    // 0 counts as unset and becomes port 4; a port already read is kept.
    if (IrCommNum == 0)
        IrCommNum = 4;
    if (CommSettings.isEmpty())
        CommSettings = QStringLiteral("921600,E,8,1");
    // Only when no hash is held is one made from the edition's default password.
    if (AccessPassword.isEmpty())
        AccessPassword = PasswordHash::fromPassword(DefaultAccessPassword());
    // Written so that a width that is not a number is replaced too.
    if (!(PrtDataLineWidth >= 1.0f && PrtDataLineWidth <= 100.0f))
        PrtDataLineWidth = 1.0f;
    // The same range check as the data width, so 0.5 or 250 becomes 1.
    if (!(PrtScaleLineWidth >= 1.0f && PrtScaleLineWidth <= 100.0f))
        PrtScaleLineWidth = 1.0f;
    // Both are set on every call, not just when unset, so only the file's values can change them.
    CompletelyView = RunTime::BoolTrue;
    CompletelyRead = RunTime::BoolFalse;
}

void SetLoadDefaults()
{
    // The window starts 30 seconds before an event and ends 45 seconds after it.
    TrendSearchBefore = -30;
    TrendSearchAfter = 45;
    CommRetry = 3;
    CommTimeout = 3;
    CommDelay = 0.05f;
}

} // namespace modMain
