#pragma once

#include "FaultPlan.h"
#include "FrameCutter.h"
#include "InstrumentState.h"
#include "ServiceCommands.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace sim
{

// The instrument's side of the protocol: it takes the bytes the link sends, cuts them into
// frames and answers each complete frame as the instrument would, from its InstrumentState
// and under its FaultPlan. It has no threads and no clock of its own; a front end
// (MemoryInstrument, PtyInstrument) carries the bytes.
//
// What it answers:
// - "RC,R," (connection poll): "RC,R,QUARDO".
// - reads ("XX,R,..."): the fields the state holds for that command text; a command the
//   state has no entry for gets the marker NAK. "BP,R," is the ready poll: "BP,A," while
//   busy after an erase or factory reset, else "BP,R,".
// - "UA,R," like any read; "DL,R,aaaaaa,nnnn" nnnn x 1024 raw bytes of memory from the
//   address aaaaaa (any address; past the end 0xFF); "EP,R," the whole memory raw.
// - writes: SZ, S1, S2, UX, ET, UD, RO and UP are acknowledged with the marker ACK; every
//   other write the state can place is echoed as the same frame; the rest get NAK.
//   "XC,E," erases the logged data and is acknowledged with ACK.
// - result polls "SZ,C,", "S1,C,", "S2,C,", "UX,C,": the marker SUB while busy (the state's
//   busyReplies after the command that started the work), then the result.
// - block acknowledgements (head + ACK/NAK, ETB) release or repeat the blocks of a reply
//   sent in blocks (fault Blocks).
// - dump lists ("EF,R,", "ES,R,") and option-board exchanges ("MM"): ServiceCommands.
// Frames with a wrong checksum are ignored, as the instrument would. An answer held back
// (fault Held) leaves when the next sound frame is heard, in front of that frame's answer.
class InstrumentModel
{
public:
    // One stretch of output. A front end delivers `dribble` segments one byte at a time and,
    // after a `drain` segment, waits until the reader has taken everything before it goes on.
    struct Segment {
        QByteArray bytes;
        bool dribble = false;
        bool drain = false;
        bool raw = false;
    };

    struct Output {
        QList<Segment> segments;
        bool detach = false;   // the instrument went away after these bytes
        bool powerOff = false; // it switched itself off after these bytes
        int delayMs = 0;       // the bytes leave this late

        bool isEmpty() const { return segments.isEmpty(); }
        QByteArray bytes() const;
        void append(const Output &other);
    };

    InstrumentModel();
    explicit InstrumentModel(const InstrumentState &state);

    InstrumentState &state() { return m_state; }
    const InstrumentState &state() const { return m_state; }
    FaultPlan &faults() { return m_faults; }
    // Dump lists and option boards.
    ServiceCommands &service() { return m_service; }

    // Bytes from the link; returns the answer to every frame they completed.
    Output receive(const QByteArray &bytes);

    // A detached or switched-off instrument hears nothing and answers nothing.
    bool attached() const { return m_attached; }
    void attach();
    void detach();
    bool poweredOn() const { return m_powered; }
    void powerOn();

    // Command texts of the frames heard, in order ("VP,R,", "XS,W,01,STATION A       ").
    const QStringList &commands() const { return m_commands; }
    // Block acknowledgements heard (their command texts, ending in ACK or NAK).
    const QStringList &acknowledgements() const { return m_acks; }
    // Frames ignored because their checksum was wrong or they were too short.
    int badFrames() const { return m_badFrames; }
    void clearLog();

private:
    struct Reply;

    Output handleFrame(const QByteArray &frame);
    Output handleAcknowledgement(const QString &text);
    Output handlePacket(const QByteArray &packet);
    // The answer a fault held back, which leaves in front of the next answer.
    Output releaseHeld();
    Reply answer(const QString &text, const QList<FaultPlan::Fault> &faults);
    Reply answerRead(const QString &text, const QList<FaultPlan::Fault> &faults);
    Reply answerWrite(const QString &text);
    Reply answerPoll(const QString &text, const QList<FaultPlan::Fault> &faults);
    Output render(const Reply &reply, const QList<FaultPlan::Fault> &faults);
    bool takeBusy(int &counter, const QList<FaultPlan::Fault> &faults);

    InstrumentState m_state;
    FaultPlan m_faults;
    ServiceCommands m_service;
    FrameCutter m_input;
    QStringList m_commands;
    QStringList m_acks;
    int m_badFrames = 0;
    bool m_attached = true;
    bool m_powered = true;

    // Busy answers still due for each kind of poll.
    int m_zeroBusy = 0;
    int m_spanBusy = 0;
    int m_defaultBusy = 0;
    int m_readyBusy = 0;

    // Blocks of a reply sent in blocks: those not yet released, and the last one sent.
    QList<QByteArray> m_pendingBlocks;
    QByteArray m_lastBlock;
    QList<FaultPlan::Fault> m_blockFaults;

    // An answer held back (fault Held) until the next frame is heard.
    Output m_held;
};

} // namespace sim
