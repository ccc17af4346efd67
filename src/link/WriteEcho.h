#pragma once

#include <QByteArray>
#include <QList>
#include <QStringList>

class ReplyFields;

// Confirms the instrument's echo of a write against the command text that was actually
// sent (the link's last frame), field by field, each field decoded the way the write
// encoded it:
//   IN,W HN,W   the text, trailing blanks ignored on both sides (the field went out padded
//               or cut to 20 characters);
//   XS,W XZ,W   the entry number by its hexadecimal value, the ID with blanks trimmed on
//               both sides (it went out padded or cut to 16 characters);
//   GN,W        six names, blanks trimmed (each went out padded or cut to 3 characters);
//   US,W IT,W   decimal values; a "@" in the echo (no channel there) is passed over;
//   WB,W        decimal values; a field of the echo that is no number is passed over;
//   XB,W        one decimal value;
//   GD,W        hexadecimal values, so "05" and "0005" confirm each other.
// Comparing with the frame sent, not with the settings object, confirms exactly what the
// instrument received, whatever padding, cutting or number base the frame used.
class WriteEcho
{
public:
    enum class Verdict {
        Confirmed,
        Mismatch,       // a field differs, is missing or is no number of its kind
        WrongFieldCount // GN,W with other than six fields
    };

    // The heads judged here.
    static const QList<QByteArray> &heads();
    static bool handles(const QByteArray &head) { return heads().contains(head); }

    // The echo of `reply` against the command text sent ("IN,W,QD1234  ..."). A command
    // text of another head never confirms.
    static Verdict judge(const ReplyFields &reply, const QByteArray &sentCommandText);

    // The fields of a command text: everything after its code, form letter and commas,
    // split at every ",".
    static QStringList sentFields(const QByteArray &commandText);
};
