#include "frmPrint.h"

#include "AppSettings.h"
#include "DrawSurface.h"
#include "GraphPass.h"
#include "PrintCalibrationHistory.h"
#include "PrintEventList.h"
#include "PrintTablePages.h"
#include "PrintTrendInfo.h"
#include "StoredEventLogSource.h"
#include "TrendGraphFill.h"

#include <stdexcept>

frmPrint::frmPrint(PrintJob job) : m_engine(job), m_job(m_engine.job())
{
}

void frmPrint::PrintDocument(DrawSurface &t)
{
    m_engine.PrintTitle(t);
    if (m_job.printsGraph()) {
        PrintGraphPage(t);
        t.EndDoc();
        return;
    }
    switch (m_job.DataType) {
    case 1:
    case 2:
        PrintTrendInfo::print(m_engine, t);
        PrintTablePages::PrintGridTable(m_engine, t);
        break;
    case 9:
        // The data view empties a bar hole trend's table: its information stands alone.
        PrintTrendInfo::print(m_engine, t);
        break;
    case 3:
        PrintCalibrationHistory::print(m_engine, t);
        break;
    case 4:
        PrintTablePages::PrintLastCalibration(m_engine, t);
        break;
    default:
        if (m_job.Events) {
            PrintEventList::print(m_engine, t, *m_job.Events);
        } else {
            StoredEventLogSource stored(m_job.DatabasePath);
            PrintEventList::print(m_engine, t, stored);
        }
        break;
    }
    t.EndDoc();
}

void frmPrint::FillPrintGraph()
{
    TrendGraphFill::Inputs in;
    in.catUnit = m_job.CurrentGraphUnit;
    in.irUnit = m_job.CurrentGraphUnitIR;
    for (size_t g = 0; g < in.colours.size(); ++g)
        in.colours[g] = OleColor(modMain::GraphGasColors[g]);
    in.dataLineWidth = m_job.DataLineWidth;
    in.scaleLineWidth = m_job.ScaleLineWidth;
    if (m_job.DataType == 1 || m_job.DataType == 9) {
        if (!m_job.IntervalData)
            throw std::logic_error("The interval trend to print was not given.");
        TrendGraphFill::fillPrint(m_graph, *m_job.IntervalData, in);
    } else {
        if (!m_job.AlarmData)
            throw std::logic_error("The alarm trend to print was not given.");
        TrendGraphFill::fillPrint(m_graph, *m_job.AlarmData, in);
    }
}

void frmPrint::PrintGraphPage(DrawSurface &t)
{
    if (m_job.DataType != 9)
        PrintTrendInfo::print(m_engine, t);
    const double w = t.ScaleWidth();
    const double h = t.ScaleHeight();
    // The graph's texts in the page's font made bold (the title above it is set back to
    // regular for the information in between).
    t.setFontBold(true);
    // The page's rectangle goes to this drawing alone: the graph keeps nothing of the page.
    const GraphLayout::Area area{float(0.02 * w), float(0.40 * h), float(0.95 * w), float(0.45 * h)};
    GraphPass::DrawOn(m_graph, t, area);
}
