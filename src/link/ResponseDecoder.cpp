/*
 * Judges each reply frame: it checks the frame, splits it into fields, runs the branch registered
 * for its head and returns that branch's verdict to the engine. The constructor fills one hash
 * from head to branch through six add functions in a fixed order. Because setBranch replaces an
 * existing entry, a head added twice keeps the later branch. Branches store into the attached
 * settings object through instrument(), log through the engine's serial log, and compare echoes
 * with the engine's last sent frame.
 */
#include "ResponseDecoder.h"

#include "CommandFrame.h"
#include "LinkEngine.h"
#include "ReplyFields.h"
#include "SerialLog.h"
#include "clsInstrument.h"

#include <stdexcept>

ResponseDecoder::ResponseDecoder(LinkEngine &engine) : m_engine(engine)
{
    addAcknowledgementBranches();
    addEchoBranches();
    addSettingsBranches();
    addChannelAndListBranches();
    addStatusBranches();
    addMeasurementBranches();
}

ResponseDecoder::~ResponseDecoder() = default;

void ResponseDecoder::setInstrument(clsInstrument *instrument)
{
    // A null pointer leaves the current object attached; detachInstrument is the only way to clear
    // it.
    if (instrument)
        m_instrument = instrument;
}

void ResponseDecoder::setBranch(const QByteArray &head, Branch branch)
{
    if (branch)
        m_branches.insert(head, std::move(branch));
    else
        m_branches.remove(head);
}

QString ResponseDecoder::DumpLines(int i) const
{
    // Indices outside 0 to 16 (DumpLineSlots is 17) give an empty string instead of reading the
    // array.
    return i >= 0 && i < DumpLineSlots ? m_dumpLines[size_t(i)] : QString();
}

int32_t ResponseDecoder::DumpLineAddress(int i) const
{
    return i >= 0 && i < DumpLineSlots ? m_dumpLineAddress[size_t(i)] : 0;
}

clsInstrument &ResponseDecoder::instrument() const
{
    // Throwing lets decodeCheckedResponse end the branch. With no object attached, the reply is
    // rejected unless the branch had set accepted before this call.
    if (!m_instrument)
        throw ConversionFailed("no settings object attached");
    return *m_instrument;
}

void ResponseDecoder::log(const QString &text) const
{
    m_engine.serialLog().write(text);
}

void ResponseDecoder::formatError() const
{
    log(QStringLiteral("<<< Format error >>>"));
}

void ResponseDecoder::responseError() const
{
    log(QStringLiteral("<<< Response error >>>"));
}

QByteArray ResponseDecoder::lastFrame() const
{
    return m_engine.LastFrame();
}

bool ResponseDecoder::decodeResponse(const QByteArray &frame)
{
    // Checksum and length come first. A frame that fails them never reaches a branch and is
    // rejected, and it is logged only when its verdict has log text.
    const CommandFrame::Verdict verdict = CommandFrame::check(frame);
    if (verdict != CommandFrame::Verdict::Good) {
        const QString text = CommandFrame::verdictLogText(verdict);
        if (!text.isEmpty())
            log(text);
        return false;
    }
    return decodeCheckedResponse(frame);
}

bool ResponseDecoder::decodeCheckedResponse(const QByteArray &frame)
{
    const std::optional<ReplyFields> reply = ReplyFields::parse(frame);
    if (!reply)
        return false;
    const auto it = m_branches.constFind(reply->head());
    if (it == m_branches.constEnd())
        return false;
    // A copy: a branch may replace branches (or the decoder's state) while it runs.
    const Branch branch = *it;
    // Starts false, so a branch that returns early or throws before deciding rejects the reply.
    bool accepted = false;
    try {
        branch(*reply, accepted);
    } catch (const ConversionFailed &) {
        // The branch ends here; what it stored stays, its answer so far counts.
    } catch (const std::out_of_range &) {
    } catch (const std::overflow_error &) {
    } catch (const std::invalid_argument &) {
    }
    // Example: a branch that sets accepted to true and then throws std::out_of_range on a later
    // field still yields true. Exceptions of other types are not caught here and leave this
    // function.
    return accepted;
}

// ---------------------------------------------------------------- acknowledgements

void ResponseDecoder::addAcknowledgementBranches()
{
    // Confirmed by the marker ACK; otherwise "<<< Response error >>>". S1,W (never sent by
    // the program) is judged like the other zero and span commands.
    for (const char *head : {"SZ,W", "S1,W", "S2,W", "UX,W", "ET,W", "UD,W", "XC,E", "RO,W", "UP,W"}) {
        setBranch(head, [this](const ReplyFields &r, bool &accepted) {
            accepted = r.marker() == CommandFrame::ACK;
            if (!accepted)
                responseError();
        });
    }
    // Option-board replies arriving as text: ACK, or rejected without a log line.
    for (const char *head : {"MM,S", "MM,E", "MM,C"}) {
        setBranch(head, [](const ReplyFields &r, bool &accepted) {
            accepted = r.marker() == CommandFrame::ACK;
        });
    }
    // Always confirmed.
    for (const char *head : {"MM,W", "MM,R", "LS,W", "LI,W", "LJ,W", "LO,W", "LB,W", "LN,W", "LA,W",
                             "FL,W", "G1,W", "HH,W", "HE,W", "IF,W", "I1,W", "I2,W", "FH,W", "RP,W",
                             "SI,W", "UV,W", "AF,W", "UI,W", "UW,W", "BN,W", "XE,W", "XD,W", "SG,W",
                             "AL,W", "FF,W", "BP,W", "EP,R", "RC,A"}) {
        setBranch(head, [](const ReplyFields &, bool &accepted) { accepted = true; });
    }
    // Confirmed by an echo of the whole frame (with CR read as ","), some with a field count.
    const auto echo = [this](int fields, bool logMismatch) {
        return [this, fields, logMismatch](const ReplyFields &r, bool &accepted) {
            // A negative field count skips the count check; the parsed frame must still equal the
            // engine's last sent frame.
            accepted = (fields < 0 || r.count() == fields) && r.frame() == lastFrame();
            if (!accepted && logMismatch)
                responseError();
        };
    };
    setBranch("GF,W", echo(-1, false));
    for (const char *head : {"A1,W", "A2,W", "AS,W", "AW,W", "SA,W"})
        setBranch(head, echo(7, false));
    setBranch("AC,W", echo(4, false));
    // Of the echo heads, only HC,W logs a response error on mismatch; GF,W, the alarm heads and
    // AC,W reject silently.
    setBranch("HC,W", echo(-1, true));
}
