#pragma once

#include <QList>
#include <QString>

namespace sim
{

// What goes wrong, and when. Each fault applies to the frames whose command text starts
// with its `command` (empty: every frame; "GN" every GN frame; "XS,R,FF" only that one),
// lets the first `skip` of them pass, then applies to the next `count` of them (-1: for
// ever). Several faults may hit the same frame (a dribbled reply with a bad checksum).
class FaultPlan
{
public:
    enum class Kind {
        Silence,           // no answer at all
        BadChecksum,       // checksum digits off by one
        LowerCaseChecksum, // checksum digits in lower case (a valid reply)
        Nak,               // the marker NAK in place of the answer ("XX,R," NAK)
        ShortForm,         // the short form an older instrument answers (see InstrumentModel)
        FieldCount,        // `param` fields more (positive) or fewer (negative)
        NoProductName,     // the connection reply does not name the product
        Dribble,           // the reply leaves one byte at a time
        CrInside,          // a CR in place of the first field separator, frame sent whole
        CrSplit,           // the same, and the reply stops after the CR until it was read
        RawStall,          // a raw transfer stops for good after `param` bytes
        RawSurplus,        // `param` bytes more than asked after a raw transfer
        EndlessBusy,       // result and ready polls answer "busy" every time
        Detach,            // after `param` bytes of the answer the instrument goes away
        Blocks,            // the reply in `param` blocks, each acknowledged by the link
        Late,              // the reply leaves `param` ms late (the instrument answers nothing meanwhile)
        Held,              // the reply leaves only when the next command comes, just before its answer
    };
    // The last kind, for those that list them all.
    static constexpr Kind LastKind = Kind::Held;

    struct Fault {
        Kind kind = Kind::Silence;
        QString command;
        int skip = 0;
        int count = 1;
        int param = 0;
    };

    FaultPlan &add(const Fault &fault);
    FaultPlan &add(Kind kind, const QString &command = {}, int count = 1, int param = 0, int skip = 0);

    // Shorthands for the usual cases.
    FaultPlan &silence(int frames, const QString &command = {});
    FaultPlan &detachAfter(int bytes, const QString &command = {});
    FaultPlan &rawStall(int bytes, const QString &command = {});

    // The faults that hit this frame; uses up one application of each.
    QList<Fault> take(const QString &commandText);

    bool isEmpty() const { return m_faults.isEmpty(); }
    void clear() { m_faults.clear(); }

    static QString kindName(Kind kind);

private:
    struct Entry {
        Fault fault;
        int seen = 0;
        int applied = 0;
    };
    QList<Entry> m_faults;
};

} // namespace sim
