#pragma once

#include "ReplyDecoder.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>

class LinkEngine;
class ReplyFields;
class clsInstrument;

// Judges every reply frame the link receives and applies it (the link's DecodeResponse).
// The answer is true (accepted) or false (rejected); the engine turns it into success, a
// block acknowledgement, a resend or a failure. Errors go to the serial log only.
//
// A reply is applied by the branch of its head (code, ",", form letter: "XS,R", "SZ,C"):
//   - read replies store the instrument's values into the attached clsInstrument through
//     its setters and lower each change flag right after its store, so a freshly read
//     record has nothing to upload; they also set the command form flags (invalidWB...);
//   - write, erase and action replies are confirmed by their marker (ACK), by an echo of
//     the whole frame, or by comparing the echoed fields with the record;
//   - result and ready polls record their result here (ZeroResult, SpanResult,
//     DefaultStatus, InstrumentReady), live readings go to LimitValue and the Densty
//     event, dump-list lines to DumpLines.
// A head without a branch is rejected without a log line.
//
// Failed conversions: a field that is not a valid number for its conversion, an entry
// number or channel outside its list, a value too large for its type or a division by
// zero ends the branch at that point. Values stored before it stay; the reply counts as
// accepted only when its branch had already accepted it ("accepted first"). Nothing is
// ever stored out of bounds and no reading becomes NaN or infinite.
//
// Adding reply branches (later parts of the link): setBranch(head, branch). The branch
// receives the parsed reply and sets `accepted`; it may throw ConversionFailed (or let a
// record's std::out_of_range / std::overflow_error pass), which ends it as above. A branch
// set for a head that already has one replaces it.
class ResponseDecoder : public ReplyDecoder
{
public:
    using Branch = std::function<void(const ReplyFields &reply, bool &accepted)>;

    static constexpr int DumpLineSlots = 17;

    explicit ResponseDecoder(LinkEngine &engine);
    ~ResponseDecoder() override;

    // Judges one frame as received (checksum and length, then the branch of its head).
    bool decodeResponse(const QByteArray &frame) override;
    bool decodeCheckedResponse(const QByteArray &frame) override;
    bool DecodeResponse(const QByteArray &frame) { return decodeResponse(frame); }

    // ---- The settings object the replies are stored in ----
    // Not owned: the caller keeps it alive while it is attached. A null pointer is
    // ignored (the object stays attached).
    clsInstrument *Instrument() const { return m_instrument; }
    void setInstrument(clsInstrument *instrument);
    // Lets the object go: replies that would be stored in it are rejected until the next
    // one is attached.
    void detachInstrument() { m_instrument = nullptr; }

    // ---- Results recorded for the link's public members ----
    // Fields 0 to 6 of the last zero calibration result poll ("" while busy).
    QString ZeroResult() const { return m_zeroResult; }
    void setZeroResult(const QString &text) { m_zeroResult = text; }
    // The last span calibration result (S2,C or S1,C).
    QString SpanResult() const { return m_spanResult; }
    void setSpanResult(const QString &text) { m_spanResult = text; }
    // The status character of the last restore-defaults poll ("" while busy).
    QString DefaultStatus() const { return m_defaultStatus; }
    void setDefaultStatus(const QString &text) { m_defaultStatus = text; }
    // True after "BP,R", False after "BP,A".
    bool InstrumentReady() const { return m_instrumentReady; }
    void setInstrumentReady(bool ready) { m_instrumentReady = ready; }

    // ---- Dump-list lines (EF and ES replies) ----
    // Line i of the page being collected (32 hexadecimal digits) and its memory address;
    // "" and 0 outside 0 to 16.
    QString DumpLines(int i) const;
    int32_t DumpLineAddress(int i) const;
    // Lines collected on the page so far; carried over from reply to reply.
    int16_t DumpLineCount() const { return m_dumpLineCount; }
    void setDumpLineCount(int16_t count) { m_dumpLineCount = count; }
    // Called when a page of 16 lines is complete (before the count goes back to 0).
    void setPrintDumpPage(std::function<void()> print) { m_printDumpPage = std::move(print); }

    // ---- Extension ----
    void setBranch(const QByteArray &head, Branch branch);
    bool hasBranch(const QByteArray &head) const { return m_branches.contains(head); }

private:
    // Branches by area (one source file each).
    void addAcknowledgementBranches();
    void addEchoBranches();
    void addSettingsBranches();
    void addChannelAndListBranches();
    void addStatusBranches();
    void addMeasurementBranches();

    // The attached record; ConversionFailed when none is attached.
    clsInstrument &instrument() const;
    void log(const QString &text) const;
    void formatError() const;
    void responseError() const;
    QByteArray lastFrame() const;

    LinkEngine &m_engine;
    clsInstrument *m_instrument = nullptr;
    QHash<QByteArray, Branch> m_branches;

    QString m_zeroResult;
    QString m_spanResult;
    QString m_defaultStatus;
    bool m_instrumentReady = false;
    std::array<QString, DumpLineSlots> m_dumpLines{};
    std::array<int32_t, DumpLineSlots> m_dumpLineAddress{};
    int16_t m_dumpLineCount = 0;
    std::function<void()> m_printDumpPage;
};
