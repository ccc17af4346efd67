/*
 * Widget-free decisions of the Data page on keys, the selected log and plain flags. kindOf
 * classifies a key by its letter; doubleClick builds on it, while the list's next order, the View
 * Data plan and an alarm trend's top row come from their arguments alone.
 */
#include "DataPageRules.h"

#include "IdentifierRules.h"
#include "LogDataType.h"
#include "NodeCondition.h"

#include <algorithm>
#include <cmath>

namespace DataPageRules {

KeyKind kindOf(const QString &key)
{
    const QChar letter = NodeCondition::letterOf(key);
    // A key with no letter, such as an empty one, names nothing known.
    if (letter.isNull())
        return KeyKind::Other;
    // Grouping letters are tested first, then kind folder letters, then log letters.
    if (NodeCondition::isGroupingLetter(letter))
        return KeyKind::Grouping;
    if (LogDataType::byFolderLetter(letter))
        return KeyKind::KindFolder;
    if (LogDataType::byItemLetter(letter))
        return KeyKind::Log;
    return KeyKind::Other;
}

DoubleClick doubleClick(const QString &lastPressedKey, const SelectedLog &selected)
{
    switch (kindOf(lastPressedKey)) {
    case KeyKind::Grouping:
        // The root has no parent to expand: nothing happens for it.
        return NodeCondition::letterOf(lastPressedKey) == u'#' ? DoubleClick::Nothing : DoubleClick::OpenFolder;
    case KeyKind::KindFolder:
        return DoubleClick::OpenFolder;
    case KeyKind::Log:
    case KeyKind::Other:
        // An empty key does nothing; any other key opens the selected log only when both its kind
        // and key number are set.
        if (lastPressedKey.isEmpty())
            return DoubleClick::Nothing;
        return selected.kind != 0 && selected.seqNo != 0 ? DoubleClick::ViewData : DoubleClick::Nothing;
    }
    return DoubleClick::Nothing;
}

ListOrder afterHeaderClick(const ListOrder &now)
{
    if (!now.sorted)
        return {true, true};
    return {true, !now.ascending};
}

ViewDataPlan viewData(const SelectedLog &selected, bool tableChosen, bool graphChosen, bool completelyView)
{
    ViewDataPlan plan;
    if (selected.kind == 0) {
        plan.noSelection = true;
        return plan;
    }
    plan.chooseTable = !tableChosen && !graphChosen;
    plan.condensed = !completelyView;
    plan.alarmTrend = selected.kind == LogDataType::AlarmTrend;
    return plan;
}

int alarmTrendTopRow(int lastVisibleRow, int sampling, int rows)
{
    if (sampling == 2)
        return 1;
    // Example: 40 visible rows give 361 - 20 + 1 = 342; 41 give 341.5, which the default rounding
    // takes to 342.
    const double wanted = std::nearbyint(AlarmMomentRow - lastVisibleRow / 2.0 + 1);
    // The clamp keeps the row between 1 and rows - 1, so a table of 100 rows never starts past row
    // 99, and a table of one row or none still starts at row 1.
    const int lastRow = std::max(1, rows - 1);
    return std::clamp(static_cast<int>(wanted), 1, lastRow);
}

} // namespace DataPageRules
