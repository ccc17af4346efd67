#include "SettingsReadSequence.h"

#include "CombustibleUnits.h"
#include "IrdaControl.h"
#include "LinkEngine.h"
#include "LinkEvents.h"
#include "ReadCommandTable.h"
#include "ResponseDecoder.h"
#include "TransferStatus.h"
#include "clsInstrument.h"

namespace {

constexpr int16_t False = clsInstrument::kFalse;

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

bool SettingsReadSequence::start(clsInstrument *inst)
{
    if (!inst)
        return false;
    m_engine.setCancel(false);
    m_decoder.setInstrument(inst);
    inst->ClearDatas();
    inst->setFailLine(QString());
    return true;
}

bool SettingsReadSequence::read(clsInstrument &inst, const QList<QByteArray> &commands)
{
    // Progress texts the settings object leaves for the host while a reply is awaited.
    const auto forwardMessage = [this, &inst] {
        if (!inst.MessageString().isEmpty()) {
            const QString message = inst.MessageString();
            inst.setMessageString(QString());
            m_engine.events().InstMessage(message);
        }
    };
    for (const QByteArray &command : commands) {
        if (!m_engine.request(TransferStatus::AwaitRead, command, forwardMessage))
            return false;
    }
    return true;
}

bool SettingsReadSequence::GetInstrument(clsInstrument *inst)
{
    if (!inst)
        return false;
    LinkEngine::Operation op(m_engine);
    if (!op)
        return false;
    start(inst);
    m_irda.setBinaryBlockLength(0);
    fillDerivedChannels(*inst);
    const bool ok = read(*inst, ReadCommandTable::commands());
    if (ok)
        fillDerivedChannels(*inst);
    inst->setChange_SubBoard(False);
    return ok;
}

bool SettingsReadSequence::GetRomNo(clsInstrument *inst)
{
    if (!inst)
        return false;
    LinkEngine::Operation op(m_engine);
    if (!op)
        return false;
    start(inst);
    QList<QByteArray> commands;
    for (int index : ReadCommandTable::IdentityIndexes)
        commands << ReadCommandTable::entry(index);
    return read(*inst, commands);
}
