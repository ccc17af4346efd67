#include "LiveReadingPoll.h"

#include "CommandFrame.h"
#include "LinkEngine.h"
#include "LinkTexts.h"
#include "SerialLog.h"
#include "TransferStatus.h"

namespace {


} // namespace

LiveReadingPoll::LiveReadingPoll(LinkEngine &engine) : m_engine(engine) {}

bool LiveReadingPoll::requestOpen() const
{
    return m_open && m_engine.Status() == TransferStatus::AwaitRead;
}

void LiveReadingPoll::settle()
{
    if (requestOpen())
        m_engine.waitUntil([this] { return m_engine.Status() != TransferStatus::AwaitRead; });
    m_open = false;
}

void LiveReadingPoll::setRunDensty(bool on)
{
    if (on == m_running)
        return;
    if (!on)
        settle();
    else
        m_engine.setTickCount(0); // a fixed wait under way starts its count again
    m_running = on;
    if (m_switch)
        m_switch(on);
}

void LiveReadingPoll::timerTick()
{
    if (!m_running)
        return;
    const int status = m_engine.Status();
    if (m_engine.busy()) {
        // The operation's own exchanges stand in for the live request from here on.
        m_open = false;
        return;
    }
    // A live request that the link gave up (its resends all got damaged or refused
    // replies) counts as unanswered; otherwise the poll would never ask again.
    const bool failed = m_open && status == TransferStatus::Failure;
    if (m_open && status != TransferStatus::AwaitRead && !failed)
        m_open = false; // answered, or ended by the link
    if (m_open) {
        m_engine.serialLog().write(LinkTexts::text(Text::LogReadingTimeOut, {LinkTexts::nowText()}));
        m_open = false;
        m_engine.setStatus(TransferStatus::Finished);
        return;
    }
    // An exchange that ended refused or cancelled leaves the link as idle as one that
    // succeeded: a calibration the instrument refused must not stop the readings for good.
    // A connection whose poll was answered only after the poller gave up on it leaves the
    // status Idle: the link is as free then, and the readings must start all the same.
    const bool idleConnected = status == TransferStatus::Idle && m_engine.Connected();
    if (status == TransferStatus::Finished || status == TransferStatus::Success ||
        status == TransferStatus::Failure || status == TransferStatus::Cancelled || idleConnected) {
        m_engine.setStatus(TransferStatus::AwaitRead);
        m_open = true;
        m_engine.DataSend(CommandFrame::make("DN,R,"), true);
    }
}
