#pragma once

#include <QByteArray>
#include <QList>

class IrdaControl;
class LinkEngine;
class ResponseDecoder;
class clsInstrument;

// Reads an instrument's settings: the commands of the ReadCommandTable, one at a time,
// each answered before the next goes out. The replies land in the settings object through
// the ResponseDecoder, which lowers every change flag right after its store, so a freshly
// read object has nothing to upload.
class SettingsReadSequence
{
public:
    SettingsReadSequence(LinkEngine &engine, IrdaControl &irda, ResponseDecoder &decoder);

    // Reads every setting into inst, which becomes the link's settings object. The object
    // is cleared first (FailLine emptied), the derived channels 7 to 9 are filled before
    // and, after a complete read, again from the values read. True when every command was
    // answered and accepted; the first one that was not ends the read (the object keeps
    // what was read so far, the link's Status tells why: 7 failure, 8 cancelled). In every
    // case Change_SubBoard is lowered at the end.
    // False at once, touching nothing, for a null object or while another operation runs.
    bool GetInstrument(clsInstrument *inst);

    // The identity commands only ("VP", "IN", the user and station lists and the
    // selection), into a cleared object. No derived channels; Change_SubBoard untouched.
    bool GetRomNo(clsInstrument *inst);

private:
    bool start(clsInstrument *inst);
    bool read(clsInstrument &inst, const QList<QByteArray> &commands);

    LinkEngine &m_engine;
    IrdaControl &m_irda;
    ResponseDecoder &m_decoder;
};
