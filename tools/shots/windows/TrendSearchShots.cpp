#include "TrendSearchShots.h"

#include "DataViewPanelState.h"
#include "FirstStartWindow.h"
#include "LogDataType.h"
#include "ProgramValues.h"
#include "ScriptedDialogs.h"
#include "ScriptedProgressWindow.h"
#include "ShotLogs.h"
#include "ShotRegistry.h"
#include "StoredLogQuery.h"
#include "TrendSearchWindow.h"
#include "TwipsApplier.h"
#include "frmIntermittence.h"

#include "Grid.h"

#include <QRadioButton>

namespace {

// The trend search window over the shots' stored alarm trend, opened as an event of the data
// view opens it from a main window after a first start (at the program font given, as after
// the user chose it), in the given view.
class StoredTrendWindow : public frmIntermittence
{
public:
    StoredTrendWindow(bool graph, bool summary, const std::optional<FontSettings> &programFont)
        : m_main(programFont)
    {
        m_main.dataView().optBrowse[graph ? 1 : 0]->setChecked(true);
        m_main.dataView().vfgSummary->setHidden(!summary);
        m_window =
            std::make_unique<TrendSearchWindow>(m_main, m_main.dataView(), m_dialogs,
                                                StoredLogQuery(m_main.databasePath()), m_progress, *this);
        m_window->load({ShotLogs::storeAlarmTrend(m_main.databasePath()), LogDataType::AlarmTrend, QDateTime()},
                       DataViewPanelState::read(m_main.dataView(), *m_main.pageFrame(3)));
    }
    ~StoredTrendWindow() override { m_window.reset(); }

private:
    FirstStartWindow m_main;
    ScriptedDialogs m_dialogs;
    ScriptedProgressWindow m_progress;
    std::unique_ptr<TrendSearchWindow> m_window;
};

ShotRegistry::Maker storedTrend(bool graph, bool summary)
{
    return [graph, summary](const ShotContext &context) -> std::unique_ptr<QWidget> {
        auto w = std::make_unique<StoredTrendWindow>(graph, summary, context.programFont);
        // Shots may ask for sizes below the window's smallest.
        w->setMinimumSize(0, 0);
        TwipsApplier::setClientSize(w.get(), context.width, context.height);
        w->Form_Resize();
        return w;
    };
}

} // namespace

void registerTrendSearchShots(ShotRegistry &registry)
{
    registry.add(QStringLiteral("trend-search"), storedTrend(false, false));
    registry.add(QStringLiteral("trend-search-graph"), storedTrend(true, false));
    registry.add(QStringLiteral("trend-search-summary"), storedTrend(false, true));
    registry.add(QStringLiteral("trend-search-graph-summary"), storedTrend(true, true));
}
