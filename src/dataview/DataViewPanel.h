#pragma once

#include "FormControl.h"
#include "FrameBox.h"
#include "PanelFields.h"

#include <QHash>

#include <array>
#include <vector>

class Grid;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class VyxGraphWidget;

// The Data View panel: the frame that holds the data view's controls under their names (Table
// and Graph, the summary and data grids, the graph, the gas, Event and Cursor boxes, the zoom,
// the unit frames and the commands), made by the panel itself. The main window's Data View
// page and the trend search window each show one, made from one form table, so that a
// control is the same kind of widget in both. The trend search window's form differs only in
// the sizes it gives the view options, the Event Only box and the zoom label and list, in
// keeping Event Only hidden, and in what it lacks: no Condensed box, no To clipboard command,
// none of the pictures (those members stay null there).
class DataViewPanel : public FrameBox
{
    Q_OBJECT
public:
    enum class Variant {
        Page,        // the main window's Data View page
        TrendSearch, // the trend search window
    };

    DataViewPanel(Variant variant, const QString &caption, QWidget *parent = nullptr);

    // The controls a variant's panel makes, containers first; an empty container is the
    // panel itself. Where the layout passes place a control, they replace the form's place.
    static const std::vector<FormControl> &form(Variant variant);

    // A Data View table: its heading row stays in view, and its last column, which the layout
    // never sizes, takes the room the layout leaves it.
    static void setUpDataTable(Grid &table);

    // By name, for the layout pass and the captions: every control the panel made.
    const QHash<QString, QWidget *> &controls() const { return m_controls; }

    std::array<QRadioButton *, 2> optBrowse{}; // Table, Graph
    QCheckBox *chkEvent = nullptr;             // Event Only
    QCheckBox *chkOutline = nullptr;           // Condensed
    Grid *vfgSummary = nullptr;
    Grid *vfgBrowse = nullptr;
    VyxGraphWidget *vyxGraph = nullptr;
    // 0..5: the gases shown in the graph, 6: Event, 7: Cursor.
    std::array<QCheckBox *, 8> chkBrowse{};
    QLabel *lblZoom = nullptr; // lblTitle_1
    QComboBox *cmbBrowse = nullptr;
    FrameBox *fraUnit = nullptr;     // the combustible gas unit of the graph
    FrameBox *fraIr = nullptr;       // the infrared gas unit of the graph
    FrameBox *fraAlarmCAT = nullptr; // the combustible gas unit of the alarm trend table
    std::array<QRadioButton *, 3> optHC{};
    std::array<QLabel *, 6> lblCatCh{};
    std::array<QRadioButton *, 2> optIr{};
    std::array<QLabel *, 6> lblIrCh{};
    std::array<QRadioButton *, 3> optHCGrid{};
    // Print, To clipboard, Export, Summary, Return.
    std::array<QPushButton *, 5> cmdBrowse{};
    // The pictures other windows take: interval and alarm trend, plain and for the graph.
    QLabel *Interval0 = nullptr;
    QLabel *IntervalG = nullptr;
    QLabel *Alarm0 = nullptr;
    QLabel *AlarmG = nullptr;

    // The option arrays' exclusive groups, each option under its index.
    QButtonGroup *optBrowseGroup = nullptr;
    QButtonGroup *optHCGroup = nullptr;
    QButtonGroup *optIrGroup = nullptr;
    QButtonGroup *optHCGridGroup = nullptr;

    template <typename F>
    void fields(F &&f)
    {
        PanelFields::items(f, optBrowse, "optBrowse");
        f(chkEvent, QStringLiteral("chkEvent"));
        f(chkOutline, QStringLiteral("chkOutline"));
        f(vfgSummary, QStringLiteral("vfgSummary"));
        f(vfgBrowse, QStringLiteral("vfgBrowse"));
        f(vyxGraph, QStringLiteral("vyxGraph"));
        PanelFields::items(f, chkBrowse, "chkBrowse");
        f(lblZoom, QStringLiteral("lblTitle_1"));
        f(cmbBrowse, QStringLiteral("cmbBrowse"));
        f(fraUnit, QStringLiteral("fraUnit"));
        f(fraIr, QStringLiteral("fraIr"));
        f(fraAlarmCAT, QStringLiteral("fraAlarmCAT"));
        PanelFields::items(f, optHC, "optHC");
        PanelFields::items(f, lblCatCh, "lblCatCh");
        PanelFields::items(f, optIr, "optIr");
        PanelFields::items(f, lblIrCh, "lblIrCh");
        PanelFields::items(f, optHCGrid, "optHCGrid");
        PanelFields::items(f, cmdBrowse, "cmdBrowse");
        f(Interval0, QStringLiteral("Interval0"));
        f(IntervalG, QStringLiteral("IntervalG"));
        f(Alarm0, QStringLiteral("Alarm0"));
        f(AlarmG, QStringLiteral("AlarmG"));
    }

private:
    QHash<QString, QWidget *> m_controls;
};
