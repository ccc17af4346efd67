#pragma once

#include "FontSettings.h"
#include "ScriptedDialogs.h"
#include "frmMain.h"
#include "uclPlif.h"

#include <QByteArray>
#include <QTemporaryDir>

#include <memory>
#include <optional>

class DataPage;
class DataViewControls;
class MainWindowShell;

// The main window as the program starts it for the first time on an empty data folder of its
// own (no instrument port: a shot never opens one): the start-up sequence's settings, captions
// and page contents, the Data page's and the Data View's handlers installed. The shots make
// their windows from it and store their logs into its data folder and database
// (databasePath); the data folder and the program-wide values are set back when it goes.
// Given a program font, the window starts as it does once the user has chosen that font on
// the Set page: its settings file names the font, and nothing else.
class FirstStartWindow : public frmMain
{
public:
    explicit FirstStartWindow(const std::optional<FontSettings> &programFont = std::nullopt);
    ~FirstStartWindow() override;

    // The Data page's handlers ("View Data" opens SelectedLog as its button does).
    DataPage &dataPage() { return *m_dataPage; }
    // The database of its data folder.
    const QString &databasePath() const { return m_database; }

private:
    static void resetProgram();
    // A settings file of the one line that names `font`, as the program writes it.
    static void writeFontSettings(const FontSettings &font);

    QTemporaryDir m_home;
    QByteArray m_previousHome;
    QString m_database;
    // Nothing is asked on a first start without a port; were anything asked, it is answered
    // Cancel or No and warned of in the log.
    ScriptedDialogs m_dialogs;
    uclPlif m_link;
    std::unique_ptr<MainWindowShell> m_shell;
    std::unique_ptr<DataPage> m_dataPage;
    std::unique_ptr<DataViewControls> m_dataView;
};
