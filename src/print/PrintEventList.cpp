/*
 * Prints an event log through the engine in seven columns spread across the printable width. It
 * reads nothing unless the kind is 5 to 8. Otherwise it looks up the log's head by the job's key
 * and prints its properties. It then reads the event rows by the head's own key and prints each
 * one numbered. listHeader runs once before the rows and again after every page break the engine
 * reports, so each continuation page opens with the header and the kind's data alignments.
 */
#include "PrintEventList.h"

#include "DrawSurface.h"
#include "EventLogSource.h"
#include "EventRowCells.h"
#include "InterfaceTexts.h"
#include "PrintEngine.h"
#include "PrintRefused.h"
#include "RunTime.h"

namespace {

using modMain::LoadText;

// The list header, centred, then the data rows' codes and the rule.
void listHeader(PrintEngine &e, DrawSurface &t, int32_t kind)
{
    e.setAllAlign(PrintEngine::AlignCentre);
    e.PrintRow(t, EventRowCells::header(kind));
    // The codes are reset after the header so that the data rows that follow use the kind's
    // alignments rather than the header's.
    e.setAllAlign(PrintEngine::AlignLeft);
    for (const int c : EventRowCells::centred(kind))
        e.Align[size_t(c)] = PrintEngine::AlignCentre;
    e.Rule(t);
}

} // namespace

void PrintEventList::print(PrintEngine &e, DrawSurface &t, EventLogSource &source)
{
    e.setColumns({0, 0.10, 0.25, 0.55, 0.70, 0.85, 1}, t.ScaleWidth());
    e.setAllAlign(PrintEngine::AlignNumberRight);
    t.setForeColor(0);
    e.BlankRow(t);
    e.BlankRow(t);
    const int32_t kind = e.job().DataType;
    // Only the two blank rows are printed for such a kind, and the source is never asked.
    if (kind < 5 || kind > 8)
        return;

    const auto head = source.head(e.job().SeqNo);
    // Thrown before any line of the log is printed.
    if (!head)
        throw PrintRefused(LoadText(Text::NoLongerStored));
    e.Align[0] = e.Align[1] = e.Align[2] = PrintEngine::AlignCentre;
    e.PrintRow(t, {LoadText(Text::Property), QString(), LoadText(Text::Value)});
    e.Align[0] = e.Align[1] = e.Align[2] = PrintEngine::AlignLeft;
    e.Rule(t);
    e.BlankRow(t);
    e.PrintRow(t, {LoadText(Text::SerialNo), QString(), head->serialNo});
    e.PrintRow(t, {LoadText(Text::StationId), QString(), head->stationId});
    e.PrintRow(t, {LoadText(Text::UserId), QString(), head->userId});
    e.PrintRow(t, {LoadText(Text::LastDownload), QString(), RunTime::generalDate(head->dates)});
    e.BlankRow(t);
    e.BlankRow(t);

    // Keyed by the head's seqNo as stored, not by the job's key.
    const std::vector<EventLogSource::Row> rows = source.rows(kind, head->seqNo);
    if (rows.empty())
        return;
    listHeader(e, t, kind);
    for (size_t i = 0; i < rows.size(); ++i) {
        // Numbering runs from 1 and is not reset at a page break, so the rows are counted across
        // all pages.
        e.PrintRow(t, EventRowCells::cells(kind, int32_t(i + 1), rows[i]));
        // Passing true for the final row keeps a page break, and with it a lone header, from
        // following the last event.
        if (e.BreakPage(t, i + 1 == rows.size()))
            listHeader(e, t, kind);
    }
}
