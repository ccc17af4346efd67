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

    // Reads every setting into inst, which becomes the link's settings object. The read
    // fills a cleared copy (the derived channels 7 to 9 filled before and, after a complete
    // read, again from the values read; Change_SubBoard lowered) that replaces the object
    // only when every command was answered and accepted. The first command that was not
    // ends the read and leaves the object as it was, unsent edits included, except for
    // FailLine, which names the reply that could not be stored; the link's Status tells
    // why: 7 failure, 8 cancelled.
    // False at once, touching nothing, for a null object or while another operation runs.
    bool GetInstrument(clsInstrument *inst);

    // The identity commands only ("VP", "IN", the user and station lists and the
    // selection), into a cleared copy that replaces the object when all were accepted. No
    // derived channels; Change_SubBoard untouched.
    bool GetRomNo(clsInstrument *inst);

private:
    bool readInto(clsInstrument *inst, const QList<QByteArray> &commands, bool wholeRead);
    bool read(clsInstrument &copy, clsInstrument &inst, const QList<QByteArray> &commands);

    LinkEngine &m_engine;
    IrdaControl &m_irda;
    ResponseDecoder &m_decoder;
};
