#pragma once

// Fixture of the Data page tests: the main window with the Data page on the stored data
// fixture's database (two instruments, logs of every kind in the months 05/16, 06/16 and
// "-----"), the tree built by the Data button with no grouping box ticked (months, then
// kinds), the dialogs scripted.

#include "StoredDataFixture.h"

#include "DataPage.h"
#include "Grid.h"
#include "KeyedTree.h"
#include "ReportList.h"
#include "ScriptedDialogs.h"
#include "TwipsApplier.h"
#include "frmMain.h"

inline const QString Root = QStringLiteral("0 #");

class DataPageFixture : public StoredDataFixture
{
protected:
    void SetUp() override
    {
        StoredDataFixture::SetUp();
        window.SetLanguageText();
        window.setMinimumSize(0, 0);
        TwipsApplier::setClientSize(&window, 12555, 8250);
        window.storedLogs().notifyChanged();
        window.cmdInst_Click(2);
    }

    KeyedTree &tree() { return *window.control<KeyedTree>(QStringLiteral("tvwLog")); }
    ReportList &list() { return *window.control<ReportList>(QStringLiteral("lvwLog")); }
    GridModel &grid() { return window.grid(QStringLiteral("vfgLog"))->model(); }
    bool viewDataEnabled() { return window.control(QStringLiteral("cmdDetail"))->isEnabled(); }

    frmMain window;
    ScriptedDialogs dialogs;
    DataPage page{window, dialogs, StoredLogQuery(dbPath())};
};

inline QString month(const char *m)
{
    return QString::fromLatin1(m) + QStringLiteral(" M");
}
inline QString kind(const char *m, char letter)
{
    return QString::fromLatin1(m) + u' ' + QChar::fromLatin1(letter);
}
