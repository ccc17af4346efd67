#include "SettingsReadSequence.h"

#include "CombustibleUnits.h"
#include "IrdaControl.h"
#include "LinkEngine.h"
#include "LinkEvents.h"
#include "ReadCommandTable.h"
#include "ResponseDecoder.h"
#include "SettingsWords.h"
#include "TransferStatus.h"
#include "clsInstrument.h"

namespace {

using SettingsWords::False;

// Fills the derived channels 7 to 9 from the values held. Their setters raise the change
// flags of those channels; nothing uploads them and the values are not the user's changes,
// so they are lowered again.
void fillDerivedChannels(clsInstrument &inst)
{
    modGasCommon::SetCatDerivedChannels(inst);
    modGasCommon::SetVolDerivedChannel(inst);
    for (int16_t ch = 7; ch <= 9; ++ch) {
#define QUARDO_X(Name, Access) inst.set##Name(ch, False);
        QUARDO_CHANNEL_FLAGS(QUARDO_X)
#undef QUARDO_X
    }
}

} // namespace

SettingsReadSequence::SettingsReadSequence(LinkEngine &engine, IrdaControl &irda, ResponseDecoder &decoder)
    : m_engine(engine), m_irda(irda), m_decoder(decoder)
{
}

bool SettingsReadSequence::read(clsInstrument &copy, clsInstrument &inst, const QList<QByteArray> &commands)
{
    // Progress texts the settings objects leave for the host while a reply is awaited.
    const auto forward = [this](clsInstrument &from) {
        if (!from.MessageString().isEmpty()) {
            const QString message = from.MessageString();
            from.setMessageString(QString());
            m_engine.events().InstMessage(message);
        }
    };
    const auto forwardMessages = [&] {
        forward(copy);
        forward(inst);
    };
    for (const QByteArray &command : commands) {
        if (!m_engine.request(TransferStatus::AwaitRead, command, forwardMessages))
            return false;
    }
    return true;
}

bool SettingsReadSequence::readInto(clsInstrument *inst, const QList<QByteArray> &commands, bool wholeRead)
{
    if (!inst)
        return false;
    LinkEngine::Operation op(m_engine);
    if (!op)
        return false;
    clsInstrument copy; // a cleared record: nothing of an earlier instrument survives
    m_decoder.setInstrument(&copy);
    if (wholeRead) {
        m_irda.setBinaryBlockLength(0);
        fillDerivedChannels(copy);
    }
    const bool ok = read(copy, *inst, commands);
    if (ok) {
        if (wholeRead) {
            fillDerivedChannels(copy);
            copy.setChange_SubBoard(False);
        }
        *inst = copy;
    } else {
        inst->setFailLine(copy.FailLine());
    }
    m_decoder.setInstrument(inst);
    return ok;
}

bool SettingsReadSequence::GetInstrument(clsInstrument *inst)
{
    return readInto(inst, ReadCommandTable::commands(), true);
}

bool SettingsReadSequence::GetRomNo(clsInstrument *inst)
{
    QList<QByteArray> commands;
    for (int index : ReadCommandTable::IdentityIndexes)
        commands << ReadCommandTable::entry(index);
    return readInto(inst, commands, false);
}
