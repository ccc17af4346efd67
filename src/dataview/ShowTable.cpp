/*
 * Fills the data view's summary grid and then, when the Table view is chosen, its data grid, both
 * by the record's kind. A record the caller left out is replaced by an empty one of its kind, made
 * by recordOr or eventHeadOf. That empty record is owned for the whole call, so the summary and
 * the data grid read the same object. RedrawOff keeps the data grid's redraw off from the start of
 * the build to its end.
 */
#include "ShowTable.h"

#include "AlarmTrendTable.h"
#include "CalibrationHistoryTable.h"
#include "EventLogTable.h"
#include "GridModel.h"
#include "IntervalTrendTable.h"
#include "RecordSummary.h"
#include "StoredEventLogSource.h"
#include "TrendLogDetail.h"
#include "clsAlarm.h"
#include "clsAlarmEvent.h"
#include "clsHistory.h"
#include "clsInterval.h"
#include "clsPowerEvent.h"
#include "clsTroubleEvent.h"

#include <memory>

namespace {

// These are the codes that DataViewRecord::kind holds; 0, 4 and any other value fall to the
// default branches.
enum Kind : int16_t {
    Interval = 1,
    Alarm = 2,
    History = 3,
    AlarmEvents = 5,
    TroubleEvents = 6,
    PowerEvents = 7,
    SensorChanges = 8,
    BarHole = 9,
};

// The record of the kind, or an empty one kept in `own` when the caller gave none.
template <typename Record, typename Given>
Given *recordOr(Given *given, std::unique_ptr<Record> &own)
{
    if (given)
        return given;
    own = std::make_unique<Record>();
    return own.get();
}

// The data grid's redraw is off for the build and on again at its end, whatever happens.
class RedrawOff
{
public:
    // Because copying is deleted, redraw is switched back on exactly once, in the destructor, even
    // when a fill throws.
    explicit RedrawOff(GridModel &grid) : m_grid(grid) { m_grid.setRedraw(false); }
    ~RedrawOff() { m_grid.setRedraw(true); }
    RedrawOff(const RedrawOff &) = delete;
    RedrawOff &operator=(const RedrawOff &) = delete;

private:
    GridModel &m_grid;
};

const LogHeadSource &eventHeadOf(const DataViewRecord &r, std::unique_ptr<LogHeadSource> &own)
{
    if (r.eventHead)
        return *r.eventHead;
    switch (r.kind) {
    case AlarmEvents: own = std::make_unique<clsAlarmEvent>(); break;
    case TroubleEvents: own = std::make_unique<clsTroubleEvent>(); break;
    // Only kinds 5, 6 and 7 reach this function, so the default case covers kind 7 alone.
    default: own = std::make_unique<clsPowerEvent>(); break;
    }
    return *own;
}

} // namespace

TableViewOutcome ShowTable(GridModel &summary, GridModel &browse, const DataViewRecord &record,
                           const TableViewOptions &options)
{
    TableViewOutcome outcome;
    std::unique_ptr<clsInterval> ownInterval;
    std::unique_ptr<clsAlarm> ownAlarm;
    std::unique_ptr<clsHistory> ownHistory;
    std::unique_ptr<LogHeadSource> ownHead;

    // Only the data grid's redraw is switched off; the summary grid redraws as it fills.
    RedrawOff redrawOff(browse);

    // The summary, by kind.
    switch (record.kind) {
    case Interval:
    case BarHole:
        // The flag makes a bar hole summary show "-----" where an interval trend shows its data
        // count.
        TrendLogDetail::fillIntervalSummary(summary, *recordOr(record.interval, ownInterval), record.kind == BarHole);
        break;
    case Alarm: TrendLogDetail::fillAlarmSummary(summary, *recordOr(record.alarm, ownAlarm)); break;
    case History: fillRecordSummary(summary, *recordOr(record.history, ownHistory)); break;
    case AlarmEvents:
    case TroubleEvents:
    case PowerEvents: fillRecordSummary(summary, eventHeadOf(record, ownHead)); break;
    // Here the summary is left untouched; the event table's fill below receives it.
    case SensorChanges: break; // its table fills it from the head row
    default:
        // The grid is reduced to a single empty cell before the page hides it.
        summary.clear();
        summary.setCols(1);
        summary.setRows(1);
        outcome.hideSummary = true;
        break;
    }

    // The data grid, by kind, when the table is chosen.
    if (options.tableChosen) {
        switch (record.kind) {
        case Interval:
            IntervalTrendTable::fill(browse, summary, *recordOr(record.interval, ownInterval),
                                     {options.eventOnly, options.condensed});
            break;
        case Alarm: AlarmTrendTable::fill(browse, *recordOr(record.alarm, ownAlarm), options.tableCatUnit); break;
        case History: CalibrationHistoryTable::fill(browse, *recordOr(record.history, ownHistory)); break;
        case AlarmEvents:
        case TroubleEvents:
        case PowerEvents:
        case SensorChanges: {
            // The stored source is built for each event table even when options.events replaces
            // it.
            StoredEventLogSource stored(options.databasePath);
            EventLogSource &source = options.events ? *options.events : stored;
            // The summary is passed along as well, because a sensor change history fills its
            // summary here.
            EventLogTable::fill(browse, summary, record.kind, record.seqNo, source);
            break;
        }
        default: break;
        }
    }
    // A bar hole trend has no rows to list.
    if (record.kind == BarHole)
        browse.clear();
    // A bar hole trend has no case above; its data grid was cleared just before this return, even
    // when the table was not chosen.
    return outcome;
}
