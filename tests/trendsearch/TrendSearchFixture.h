#pragma once

// Fixture of the trend search window tests: the Data View page's fixture database, a main
// window of 13500 x 9000 twips in the Table view without summary, and the window opened on
// it with scripted dialogs and progress window. Further alarm trends are stored from records
// filled through their setters: the head row as the program stores it and the value file.

#include "../dataview/DataViewPageFixture.h"

#include "DataViewPanelState.h"
#include "Database.h"
#include "LogHeadRow.h"
#include "ProgramValues.h"
#include "Transaction.h"
#include "TrendSearchWindow.h"
#include "TwipsApplier.h"
#include "clsAlarm.h"
#include "frmIntermittence.h"
#include "frmMain.h"

#include <QAbstractButton>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>

class TrendSearchFixture : public DataViewPageFixture
{
protected:
    void SetUp() override
    {
        DataViewPageFixture::SetUp();
        TwipsApplier::setClientSize(&main, 13500, 9000);
        main.control("vfgSummary")->hide();
        target(AlarmSampling2);
    }
    // The alarm trend the next openAnd() opens.
    void target(int32_t seqNo) { m_target = {seqNo, LogDataType::AlarmTrend, QDateTime()}; }

    // Opens the window, runs `script` on it while it is open and closes it with Return;
    // false when the window did not open.
    bool openAnd(const std::function<void(frmIntermittence &)> &script)
    {
        bool ran = false;
        window.shown = [&](frmIntermittence &w) {
            script(w);
            ran = true;
            w.control<QPushButton>("cmdBrowse_4")->click();
        };
        window.open(m_target, DataViewPanelState::read(main.dataView(), *main.pageFrame(3)));
        return ran;
    }
    void mainView(bool graph, bool summary)
    {
        main.control<QAbstractButton>(graph ? "optBrowse_1" : "optBrowse_0")->setChecked(true);
        main.control("vfgSummary")->setHidden(!summary);
    }

    // Stores `log` (head fields, gas slots, DataCount samples) as the alarm trend of key
    // `seqNo` and makes it the window's target.
    void storeAlarm(clsAlarm &log, int32_t seqNo)
    {
        const QString folder = QStringLiteral("05/16");
        log.setGasBaseInfo(LogHeadSource::IndexFolderID, folder);
        log.setGasBaseInfo(LogHeadSource::IndexDcount, log.DataCount());
        {
            Database db;
            db.open(dbPath());
            Transaction transaction(db);
            TableRow row = LogHeadRow::Build(log, LogDataType::AlarmTrend, 0);
            row.set(QStringLiteral("SeqNo"), seqNo);
            LogHeadRow::Insert(db, row);
            transaction.commit();
        }
        const QString name = log.GasBaseInfo(LogHeadSource::IndexNames).toString();
        ASSERT_TRUE(TrendDatFile::MakeFolders(folder));
        TrendDatFile values;
        ASSERT_TRUE(values.open(TrendDatFile::FilePath(folder, name), TrendDatFile::Mode::ReadWrite));
        for (int32_t i = 0; i < log.DataCount(); ++i)
            for (int16_t g = 0; g < 6; ++g)
                values.PutTrendValue(i + 1, int16_t(g + 1), log.Value(g, i), log.DateTimes(i));
        ASSERT_TRUE(values.close());
        target(seqNo);
    }

    frmMain main;
    ScriptedDialogs dialogs;
    ScriptedProgressWindow progress;
    TrendSearchWindow window{main, main.dataView(), dialogs, StoredLogQuery(dbPath()), progress};

private:
    TrendSearchTarget m_target;
};
