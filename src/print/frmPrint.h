#pragma once

#include "PrintEngine.h"
#include "PrintJob.h"
#include "uclVyxGraph.h"

class DrawSurface;

// One print job from its title to the end of its document: the page routines of its kind
// printed through its engine, or the graph page drawn from its own hidden graph. It never
// shows a window; the job is run by PrintDriver, which asks for the printer and hands the
// chosen surface to PrintDocument.
class frmPrint
{
public:
    explicit frmPrint(PrintJob job);
    frmPrint(const frmPrint &) = delete;
    frmPrint &operator=(const frmPrint &) = delete;

    const PrintJob &job() const { return m_job; }
    // The rows, rules and page breaks every page routine prints through.
    PrintEngine &engine() { return m_engine; }
    const PrintEngine &engine() const { return m_engine; }
    // vyxPrint: the graph of the graph page, filled before the printer is chosen.
    uclVyxGraph &graph() { return m_graph; }

    // The job on a chosen printer, from the title to the end of the document: the graph page
    // or the page routines of the kind. Any failure is thrown and the document left as it is.
    void PrintDocument(DrawSurface &t);

    // Fills the graph of the graph page from the job's trend (kind 1 and 9 the interval
    // record, any other the alarm record), in the job's units, pen widths and the program's
    // gas colours. Throws std::logic_error when the record was not given.
    void FillPrintGraph();
    // The graph page below the title: the trend information (kinds 1 and 2) and the graph
    // from 0.40 to 0.85 of the page height, 0.02 to 0.97 of its width.
    void PrintGraphPage(DrawSurface &t);

private:
    PrintEngine m_engine;
    const PrintJob &m_job; // the engine's
    uclVyxGraph m_graph;
};
