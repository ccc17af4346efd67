/*
 * Sets up and tears down an isolated first start of the main window. The constructor points the
 * home environment variable at a new temporary directory and resets the program-wide values. It
 * writes a settings file naming the font, if one is given. It then builds the shell, loads it on
 * that folder's database, shows it, and creates the Data page and Data View over one stored-log
 * query. The destructor undoes these steps in reverse order.
 */
#include "FirstStartWindow.h"

#include "AppDefaultInstrument.h"
#include "AppSettings.h"
#include "DataFolder.h"
#include "DataPage.h"
#include "DataViewControls.h"
#include "MainWindowShell.h"
#include "ProgramValues.h"
#include "SettingsFile.h"
#include "StoredLogQuery.h"
#include "frmUpload.h"

#include <QFile>

FirstStartWindow::FirstStartWindow(const std::optional<FontSettings> &programFont)
    : m_previousHome(qgetenv("QUARDO_HOME"))
{
    // From here until the end of the destructor, the variable names the temporary directory, so
    // every step between runs against it.
    qputenv("QUARDO_HOME", m_home.path().toLocal8Bit());
    resetProgram();
    // The font line is written before the shell is built and loaded.
    if (programFont)
        writeFontSettings(*programFont);
    m_shell = std::make_unique<MainWindowShell>(*this, m_link, QList<AdapterPortFinder::Port>(), m_dialogs,
                                                QSizeF(19200, 14400));
    m_database = DataFolder::databasePath();
    m_shell->Form_Load(m_database);
    m_shell->Show();
    const StoredLogQuery storedLogs(m_database);
    m_dataPage = std::make_unique<DataPage>(*this, m_dialogs, storedLogs);
    // The Data View is given the shell's progress window.
    m_dataView = std::make_unique<DataViewControls>(*this, m_dialogs, storedLogs, m_shell->progressWindow());
}

FirstStartWindow::~FirstStartWindow()
{
    // Releasing in reverse order of construction lets the Data View, which holds the shell's
    // progress window, go before the shell.
    m_dataView.reset();
    m_dataPage.reset();
    m_shell.reset();
    // The program-wide values are reset while the temporary home is still set.
    resetProgram();
    // If the variable was unset before, it comes back set to an empty value.
    qputenv("QUARDO_HOME", m_previousHome);
}

void FirstStartWindow::resetProgram()
{
    modMain::ResetSettings();
    modMain::ResetProgramValues();
    modMain::AppDefaultInstrument.ClearDatas();
    modMain::SetSettingsHost(nullptr);
}

void FirstStartWindow::writeFontSettings(const FontSettings &font)
{
    const auto boolText = [](bool value) { return value ? QStringLiteral("True") : QStringLiteral("False"); };
    // With font name Sans, size 9.5 and only bold set, the line reads
    // "Font\t'Sans'\t9.5\tTrue\tFalse\tFalse\r\n".
    const QString line = QStringLiteral("Font\t'%1'\t%2\t%3\t%4\t%5\r\n")
                             .arg(font.name)
                             .arg(double(font.size))
                             .arg(boolText(font.bold), boolText(font.italic), boolText(font.underline));
    QFile file(modMain::SettingsFilePath());
    // If the file cannot be opened, nothing is written and no error is reported.
    if (file.open(QIODevice::WriteOnly))
        file.write(line.toUtf8());
}
