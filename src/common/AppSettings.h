#pragma once

#include "FontSettings.h"
#include "PasswordHash.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

// The program-wide settings kept in the settings file "QUARDO.ini" (see SettingsFile.h).
// Booleans are 16-bit with True = -1 and False = 0. Each value names its key in the file.
// The window members that the file also fills (window state and size, the data page's
// grouping switches, the graph control's colours) are reached through SettingsHost.
namespace modMain {

extern int32_t ExecuteCount;      // "Execute Count": program runs so far
extern int16_t SerialLogFile;     // "Serial Log File": ON keeps old serial logs
extern int16_t IrCommNum;         // "IrCOMM Num": serial port number of the infrared adapter
extern QString CommSettings;      // "COMM Settings": port settings text such as "921600,n,8,1"
// "COMM Device": the serial device opened when no infrared adapter is found (a device path
// such as "/dev/ttyUSB1" or a pseudo-terminal); empty: none.
extern QString CommDevice;
extern int16_t CommTimeout;       // "Timeout": reply time-out of the link in seconds
extern int16_t CommRetry;         // "Retry": retries per command of the link
extern float CommDelay;           // "Delay": guard delay in seconds before each send
extern int16_t AutoDownload;      // "Auto Load Mode" value 1: automatic download
extern int16_t AutoDataRemoval;   // "Auto Load Mode" value 2: automatic data removal
extern FontSettings AppFont;      // "Font": name, size, bold, italic, underline
// "Graph Color" values 4 to 9: colours of gases 1 to 6 in slots 0 to 5 (red in the lowest
// byte, then green, then blue); slots 6 and 7 are unused.
extern std::array<int32_t, 8> GraphGasColors;
extern int16_t LimitDays;         // "LimitDays": days before a calibration falls due
extern float PrtDataLineWidth;    // "Prt Width" value 1: printed data line width
extern float PrtScaleLineWidth;   // "Prt Width" value 2: printed scale line width
extern int16_t CompletelyView;    // "Completely View": data view opens the complete table
extern int16_t TrendSearchBefore; // "Trend Search" value 1: seconds before an event
extern int16_t TrendSearchAfter;  // "Trend Search" value 2: seconds after an event
extern int16_t CompletelyRead;    // "Completely Read": download copies the whole memory
extern int16_t CsaLimitEnabled;   // "CSA Limit Enabled": tighter alarm point limits
// "QUARDO": the access password, kept only as a salted hash. Compare typed text with
// AccessPassword.matches(text); change it with AccessPassword = PasswordHash::fromPassword(text).
extern PasswordHash AccessPassword;

// Lines edited only by hand. The program reads them and writes them back unchanged.
extern QString FactoryRecordSuffix;      // "FACTORY RECORD SUFFIX"
extern QStringList DefaultValue1Fields;  // "DEFAULTVALUE1": the values as last read
extern QStringList DefaultValue2Fields;  // "DEFAULTVALUE2": the values as last read

// The password that holds until the user sets one: "qoz" for the "EN" edition (Text::Edition),
// "Tovel" for any other edition.
QString DefaultAccessPassword();

// Every value above back to what it holds when the program starts, before the main window
// sets its start values ("COMM Settings" "921600,n,8,1", everything else 0 or empty).
void ResetSettings();

// The start values set before every read of the settings file (at start and when the
// program re-initialises after the instrument switched itself off).
void SetSettingsDefaults();

// The values set once when the main window loads, after SetSettingsDefaults and before the
// first read: "Trend Search" -30 and 45, "Retry" 3, "Timeout" 3, "Delay" 0.05.
void SetLoadDefaults();

} // namespace modMain
