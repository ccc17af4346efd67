#pragma once

// A memory copy that meets a fault ends in failure: the previous image stays exactly as it
// was with nothing left beside it, no area is asked for after the one that failed, the
// computer beeps once, no byte of the broken-off transfer is taken for a frame, and (when
// the instrument is still there) the next command finds a clean line. One table of such
// faults, all played by the simulated instrument's fault plan, run through the link engine
// in virtual time and through the real link on a pseudo-terminal. Faults only one harness
// can play stay with it: surplus bytes that are frame ends or come after a pause, a line
// error and a full disk with the link's fake instrument (tests/link/MemoryDownloadTest.cpp);
// a port that closes under the link with the pty (MemoryDownloadPtyTest).

#include "DumpRequestPlan.h"
#include "FaultPlan.h"
#include "InstrumentState.h"
#include "SerialLogLines.h"
#include "clsInstrument.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include <ostream>
#include <string>

struct MemoryDownloadFailureCase {
    const char *name;
    sim::FaultPlan::Kind fault;
    const char *command; // the request the fault hits (the first one that starts so)
    int param;
    bool whole;       // the whole-memory copy, else the fast copy
    bool lineStaysUp; // the instrument is still there afterwards
    bool timesOut;    // the link learns of the fault only by waiting out the reply time-out
};

inline const MemoryDownloadFailureCase MemoryDownloadFailureCases[] = {
    {"Stall", sim::FaultPlan::Kind::RawStall, "DL,R,300000", 1500, false, true, true},
    {"Surplus", sim::FaultPlan::Kind::RawSurplus, "DL,R,300000", 100, false, true, false},
    {"Detach", sim::FaultPlan::Kind::Detach, "DL,R,300000", 1000, false, false, false},
    {"AreaRefused", sim::FaultPlan::Kind::Nak, "DL,R,300000", 0, false, true, true},
    {"AreaUnanswered", sim::FaultPlan::Kind::Silence, "DL,R,3B0000", 0, false, true, true},
    // Answered only when the next command comes, as an adapter that passes it on late.
    {"AreaAnsweredLate", sim::FaultPlan::Kind::Held, "DL,R,300000", 0, false, true, true},
    {"WholeStall", sim::FaultPlan::Kind::RawStall, "EP,R,", 100000, true, true, true},
    {"WholeSurplus", sim::FaultPlan::Kind::RawSurplus, "EP,R,", 1, true, true, false},
};

inline void PrintTo(const MemoryDownloadFailureCase &c, std::ostream *os)
{
    *os << c.name;
}

inline std::string MemoryDownloadFailureName(const ::testing::TestParamInfo<MemoryDownloadFailureCase> &info)
{
    return info.param.name;
}

// The instrument both harnesses copy from: a memory of a pattern that differs from block to
// block, alarm page 5 without a trend, and a logger directory with every area in use:
// interval end 0x012345, 7 calibration records in the second sector, alarm head page 2, 10
// alarm events, 3 trouble events in the second sector, 100 power records in the second half.
inline void SetUpMemoryDownloadInstrument(sim::InstrumentState &state)
{
    QByteArray &mem = state.memory();
    for (qsizetype i = 0; i < mem.size(); ++i)
        mem[i] = char((i * 7 + (i >> 10)) & 0xFF);
    mem.replace(0x360000, 0x10000, QByteArray(0x10000, char(0xFF)));
    state.setFields("UA,R,", {"0010", "0020", "01", "2345", "02", "0064", "07", "0A", "03", "00", "01", "01", "00",
                              "01"});
}

// A request of the fast copy that it leaves out: an alarm page's samples where the page's
// head holds no trend.
inline bool LeftOut(const sim::InstrumentState &state, const DumpRequestPlan::Request &r)
{
    return r.onlyWhenDataAt >= 0 && state.memory().mid(r.onlyWhenDataAt, 512) == QByteArray(512, char(0xFF));
}

// The image a fast copy must give: the instrument's memory where the plan reads it, erased
// everywhere else.
inline QByteArray FastCopyOf(const sim::InstrumentState &state, const clsInstrument &inst)
{
    QByteArray out(DumpRequestPlan::MemorySize, char(0xFF));
    for (const DumpRequestPlan::Area &a : DumpRequestPlan::fastCopy(inst))
        for (const DumpRequestPlan::Request &r : a.requests) {
            if (LeftOut(state, r))
                continue;
            out.replace(r.address, r.blocks * 1024, state.memory().mid(r.address, r.blocks * 1024));
        }
    return out;
}

// The bytes a copy stores before it sends the request the case's fault hits.
inline qint64 BytesBeforeTheFailedRequest(const MemoryDownloadFailureCase &c, const sim::InstrumentState &state,
                                          const clsInstrument &inst)
{
    if (c.whole)
        return 0;
    qint64 before = 0;
    for (const DumpRequestPlan::Area &a : DumpRequestPlan::fastCopy(inst))
        for (const DumpRequestPlan::Request &r : a.requests) {
            if (r.commandText().startsWith(c.command))
                return before;
            if (!LeftOut(state, r))
                before += r.blocks * 1024;
        }
    ADD_FAILURE() << c.command << " is no request of the copy";
    return before;
}

// The image of an earlier download, which a failed copy must leave as it is.
inline QByteArray WriteOldImage(const QString &path)
{
    const QByteArray old(DumpRequestPlan::MemorySize, 'o');
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(old) != old.size())
        ADD_FAILURE() << "cannot write " << path.toStdString();
    return old;
}

inline QByteArray ReadImage(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The requests heard after the first one the case's fault hit that are not that request:
// the areas a copy asked for after a failed one (none may be).
inline QStringList RequestsAfterTheFailedOne(const MemoryDownloadFailureCase &c, const QStringList &heard)
{
    qsizetype at = 0;
    while (at < heard.size() && !heard.at(at).startsWith(QLatin1String(c.command)))
        ++at;
    QStringList after;
    if (at == heard.size()) {
        ADD_FAILURE() << c.command << " was never asked for";
        return after;
    }
    for (const QString &h : heard.mid(at + 1))
        if (h != heard.at(at))
            after << h;
    return after;
}

// Frames the link cut from what it received so far, as its serial log shows them.
inline int FramesCut()
{
    return static_cast<int>(SerialLogLines().filter(QRegularExpression("^< : ")).size());
}

// The files of the data folder: the image and the serial log, nothing half written beside them.
inline QStringList DataFolderFiles(const QString &home)
{
    return QDir(home).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}
