/*
 * Keeps the planned faults, each with two counters: how many frames matching its command were seen
 * and how many times it was applied. add stores entries with both counters at zero, and the
 * shorthands all go through add. take walks every entry for one frame's command text, advances the
 * counters and returns the faults that fire. kindName gives each kind a lower-case, hyphenated
 * name.
 */
#include "FaultPlan.h"

namespace sim
{

FaultPlan &FaultPlan::add(const Fault &fault)
{
    // Each call appends a new entry, so adding the same fault twice makes it fire twice on one
    // frame.
    m_faults.append(Entry{fault, 0, 0});
    return *this;
}

FaultPlan &FaultPlan::add(Kind kind, const QString &command, int count, int param, int skip)
{
    // The parameters come as count, param, skip, but Fault's fields are in the order skip, count,
    // param, so they are reordered here.
    return add(Fault{kind, command, skip, count, param});
}

FaultPlan &FaultPlan::silence(int frames, const QString &command)
{
    // The frame count becomes the fault's count: silence(3, "GN") leaves the next three GN frames
    // unanswered.
    return add(Kind::Silence, command, frames);
}

FaultPlan &FaultPlan::detachAfter(int bytes, const QString &command)
{
    // Count 1 with the byte count as param: only the first matching frame is cut.
    return add(Kind::Detach, command, 1, bytes);
}

FaultPlan &FaultPlan::rawStall(int bytes, const QString &command)
{
    return add(Kind::RawStall, command, 1, bytes);
}

QList<FaultPlan::Fault> FaultPlan::take(const QString &commandText)
{
    QList<Fault> hits;
    for (Entry &e : m_faults) {
        if (!commandText.startsWith(e.fault.command))
            continue;
        // seen grows on every matching frame, also after the fault is used up. With skip 2, frames
        // 1 and 2 pass (seen 0 and 1 are below 2) and frame 3 is hit.
        if (e.seen++ < e.fault.skip)
            continue;
        // A negative count is never used up.
        if (e.fault.count >= 0 && e.applied >= e.fault.count)
            continue;
        ++e.applied;
        hits.append(e.fault);
    }
    return hits;
}

QString FaultPlan::kindName(Kind kind)
{
    switch (kind) {
    case Kind::Silence:
        return "silence";
    case Kind::BadChecksum:
        return "bad-checksum";
    case Kind::LowerCaseChecksum:
        return "lower-case-checksum";
    case Kind::Nak:
        return "nak";
    case Kind::ShortForm:
        return "short-form";
    case Kind::FieldCount:
        return "field-count";
    case Kind::NoProductName:
        return "no-product-name";
    case Kind::Dribble:
        return "dribble";
    case Kind::CrInside:
        return "cr-inside";
    case Kind::CrSplit:
        return "cr-split";
    case Kind::RawStall:
        return "raw-stall";
    case Kind::RawSurplus:
        return "raw-surplus";
    case Kind::EndlessBusy:
        return "endless-busy";
    case Kind::Detach:
        return "detach";
    case Kind::Late:
        return "late";
    case Kind::Blocks:
        return "blocks";
    case Kind::Held:
        return "held";
    }
    // Reached only for a value outside the listed kinds; the answer is then an empty string.
    return {};
}

} // namespace sim
