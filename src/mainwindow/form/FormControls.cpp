/*
 * Builds, once, the table of every main-window control: its name, kind, container, rectangle in
 * twips on that container, whether it starts hidden, and its caption. build appends the rows in
 * order, and each container comes before the controls placed in it. Members of control arrays are
 * named base_index by item, and keep's static deque owns those strings. MainFormControls keeps the
 * finished table in a function-local static for the rest of the program.
 */
#include "FormControls.h"

#include <QByteArray>

#include <deque>
#include <string>

namespace {

using K = FormControl::Kind;

// Names made for array members ("cmdDown_3") live as long as the table.
const char *keep(const std::string &s)
{
    // A deque never moves its elements when one is pushed at the back, so the c_str pointers
    // handed out earlier stay valid as names are added; a vector could reallocate and leave them
    // dangling. Each call stores a new string, even for a name made before.
    static std::deque<std::string> names;
    names.push_back(s);
    return names.back().c_str();
}

const char *item(const char *array, int index)
{
    // For example, item("cmdDown", 3) yields "cmdDown_3".
    return keep(std::string(array) + "_" + std::to_string(index));
}

// Only fraMenu_0 starts shown among the six page frames, and fraMenu_3 is made as a DataView
// rather than a plain page frame.
std::vector<FormControl> build()
{
    std::vector<FormControl> c;
    // hidden defaults to false and caption to empty; the braced row fills FormControl's members in
    // the order they are declared.
    auto add = [&](const char *name, K kind, const char *container, TwipsRect form,
                   bool hidden = false, const char *caption = "") {
        c.push_back({name, kind, container, form, hidden, caption});
    };

    // Page frames and the navigation bar, at their places for the smallest client area.
    for (int i = 0; i < 6; ++i)
        add(item("fraMenu", i), i == 3 ? K::DataView : K::PageFrame, "frmMain", {0, 120, 10807.4, 8070},
            i != 0);
    // The navigation buttons stand in a column to the right of the frames, 1235 twips tall and
    // 1355 apart, so their tops run 180, 1535, and so on up to 6955 for cmdInst_5.
    for (int i = 0; i < 6; ++i)
        add(item("cmdInst", i), K::NavButton, "frmMain",
            {10927.4, 180 + i * 1355.0, 1506.6, 1235});

    // ---- Download ----
    add("fraDown_0", K::Frame, "fraMenu_0", {120, 240, 6192, 612}, false, "Status");
    // Lamp lefts step by 1548: 120, 1668, 3216, 4764.
    for (int k = 0; k < 4; ++k)
        add(item("shpStatus", k), K::Lamp, "fraDown_0", {120 + k * 1548.0, 240, 200, 200});
    // The lamp captions are lblStatus_0, 1, 8 and 9, so a label's index does not follow the order
    // of the lamps.
    add("lblStatus_0", K::Label, "fraDown_0", {380, 240, 1092, 252}, false, "Serial Port");
    add("lblStatus_1", K::Label, "fraDown_0", {1808, 240, 852, 252}, false, "Connect");
    add("lblStatus_8", K::Label, "fraDown_0", {3356, 240, 852, 252}, false, "Download");
    add("lblStatus_9", K::Label, "fraDown_0", {4904, 240, 852, 252}, false, "Upload");
    add("lblTitle_0", K::AutoLabel, "fraMenu_0", {120, 912, 1500, 225}, false, "Download State");
    add("rtbLog", K::InfoBox, "fraMenu_0", {120, 1257, 6192, 4224});
    add("fraDown_3", K::Frame, "fraMenu_0", {120, 5601, 6192, 1959}, false, "Instrument");
    add("fraDown3Ceneter", K::Panel, "fraDown_3", {568.5, 252, 5055, 975});
    add("lblStatus_2", K::AutoLabel, "fraDown3Ceneter", {240, 180, 2300, 225}, false, "Serial No.");
    add("lblStatus_3", K::AutoLabel, "fraDown3Ceneter", {240, 420, 2300, 225}, false, "Station ID");
    add("lblStatus_4", K::AutoLabel, "fraDown3Ceneter", {360, 660, 2200, 225}, false, "User ID");
    add("lblStatus_5", K::ValueBox, "fraDown3Ceneter", {2640, 180, 2175, 255});
    add("lblStatus_6", K::ValueBox, "fraDown3Ceneter", {2640, 420, 2175, 255});
    add("lblStatus_7", K::ValueBox, "fraDown3Ceneter", {2640, 660, 2175, 255});
    // Starts hidden, and the suffix caption and box inside it stay out of sight with it.
    add("picOptionToHalvo", K::Panel, "fraDown_3", {568.5, 1227, 5055, 375}, true);
    add("lblStatus_11", K::Label, "picOptionToHalvo", {240, 60, 2300, 255}, false, "Filename Suffix");
    add("txtSuffix", K::TextBox, "picOptionToHalvo", {2640, 30, 2175, 300});
    add("fraDown_1", K::Frame, "fraMenu_0", {6372, 240, 3888, 852}, false, "Automatic Mode");
    add("chkAutoLoad_0", K::Check, "fraDown_1", {120, 240, 3648, 170.4}, false, "Automatic Download");
    add("chkAutoLoad_1", K::Check, "fraDown_1", {120, 470.4, 3648, 170.4}, false, "Automatic Data Removal");
    add("fraDown_2", K::Frame, "fraMenu_0", {6372, 1092, 3888, 6468}, false, "Download Commands");
    static const char *const downCaptions[] = {"Complete Download", "Instrument Information",
                                               "Download Logger Data", "Clear Logger Data",
                                               "Power Off", "Get && Save", "Reserved"};
    // Each command button is 618.67 tall with a 120 gap, so the tops are 240 + k × 738.67: 240 for
    // k = 0 and 4672.02 for k = 6. Buttons 5 and 6 start hidden. "&&" shows as a single "&"
    // because Qt reads a lone "&" as a mnemonic marker.
    for (int k = 0; k < 7; ++k)
        add(item("cmdDown", k), K::Button, "fraDown_2",
            {120, 240 + k * (618.67 + 120), 3648, 618.67}, k >= 5, downCaptions[k]);
    // Takes the eighth slot of the same column (240 + 7 × 738.67 ≈ 5410.67) and starts hidden.
    add("CmdInportDat", K::Button, "fraDown_2", {120, 5410.67, 3648, 618.67}, true, "LOCAL BIN.DAT IMPORT");

    // ---- Instrument Information ----
    add("fraInst", K::Frame, "fraMenu_1", {120, 240, 2580, 3456}, false, "Status");
    add("fraInstCeneter", K::Panel, "fraInst", {82.5, 220.5, 2415, 3015});
    // One Instrument Information label: its lblInst index, its top, its width, and whether it is a
    // value box (255 tall) or a caption (225 tall).
    struct InstLabel
    {
        int index;
        double top;
        double width;
        bool value;
    };
    // Captions 0, 1, 2, 6 and 8 are each followed 240 twips lower by their value boxes 3, 4, 5, 7
    // and 9.
    static const InstLabel instLabels[] = {{0, 120, 2370, false}, {3, 360, 2175, true},
                                           {1, 660, 2370, false}, {4, 900, 2175, true},
                                           {2, 1260, 2370, false}, {5, 1500, 2175, true},
                                           {6, 1860, 2025, false}, {7, 2100, 2175, true},
                                           {8, 2460, 1905, false}, {9, 2700, 2175, true}};
    for (const InstLabel &l : instLabels)
        add(item("lblInst", l.index), l.value ? K::ValueBox : K::Label, "fraInstCeneter",
            {120, l.top, l.width, l.value ? 255.0 : 225.0});
    add("vfgInst", K::Grid, "fraMenu_1", {2820, 360, 7380, 3336});
    add("vfgInstSensor", K::Grid, "fraMenu_1", {120, 3816, 10080, 3624});

    // ---- Data ----
    add("tvwLog", K::Tree, "fraMenu_2", {120, 240, 3096, 5760});
    add("fraLog", K::Frame, "fraMenu_2", {120, 6000, 3096, 1560});
    add("fraLogCenter", K::Panel, "fraLog", {220.5, 292.5, 2655, 975});
    static const char *const logCaptions[] = {"Serial No.", "Station ID", "User ID"};
    // Check box tops are 0, 300 and 600 within fraLogCenter.
    for (int k = 0; k < 3; ++k)
        add(item("chkLog", k), K::Check, "fraLogCenter", {0, 300.0 * k, 2655, 255}, false, logCaptions[k]);
    add("lvwLog", K::List, "fraMenu_2", {3336, 240, 6864, 3225.6});
    add("vfgLog", K::Grid, "fraMenu_2", {3336, 3585.6, 6864, 3225.6});
    add("cmdDetail", K::Button, "fraMenu_2", {5043.36, 7051.2, 3294.72, 388.8}, false, "View Data");
    add("cmdLogInst", K::Button, "fraMenu_2", {8268, 7128, 1932, 372}, true, "Instrument");

    // ---- Last Calibration ----
    static const char *const historyCaptions[] = {"Time Limit", "Calibration Date", "Full Option"};
    // Option lefts are 60, 2760 and 5460, each 2580 wide, which leaves a 120 gap between them.
    for (int k = 0; k < 3; ++k)
        add(item("optHistory", k), K::Option, "fraMenu_4", {60 + k * 2700.0, 240, 2580, 252}, false,
            historyCaptions[k]);
    add("vfgHistory", K::Grid, "fraMenu_4", {60, 552, 10200, 7008});
    add("cmdLastCal", K::Button, "fraMenu_4", {8811.6, 240, 1448.4, 252}, false, "print");

    // ---- Set ----
    add("fraOption_0", K::Frame, "fraMenu_5", {120, 240, 3096, 3810}, false, "Font And Color");
    add("fraOptionCenter0", K::Panel, "fraOption_0", {520.5, 277.5, 2055, 3255});
    static const char *const dispCaptions[] = {"Font", "Graph Color", "Graph Color", "Graph Color",
                                               "Graph Color", "Graph Color", "Graph Color",
                                               "Detail Settings", "Reserved"};
    // The nine display buttons are 330 apart, tops 0 to 2640; only the last, "Reserved", starts
    // hidden.
    for (int k = 0; k < 9; ++k)
        add(item("cmdOptionDisp", k), K::Button, "fraOptionCenter0", {0, 330.0 * k, 2052, 252},
            k == 8, dispCaptions[k]);
    add("fraOption_1", K::Frame, "fraMenu_5", {3336, 240, 6744, 3318}, false, "Status");
    add("fraOptionCenter1", K::Panel, "fraOption_1", {304.5, 361.5, 6135, 2595});
    add("lblOption_0", K::Label, "fraOptionCenter1", {0, 0, 2475, 255}, false, "Serial No.");
    add("lblOption_1", K::Label, "fraOptionCenter1", {0, 360, 2475, 255}, false, "Station ID");
    add("lblOption_2", K::Label, "fraOptionCenter1", {0, 720, 2475, 255}, false, "User ID");
    add("txtOption_0", K::TextBox, "fraOptionCenter1", {2460, 0, 2235, 300});
    add("lblSpaceCount", K::Label, "fraOptionCenter1", {4800, 0, 1455, 255});
    add("cmbStation", K::Combo, "fraOptionCenter1", {2460, 360, 2235, 345});
    add("cmbUser", K::Combo, "fraOptionCenter1", {2460, 720, 2235, 345});
    // These boxes sit on the same rows as cmbStation and cmbUser.
    add("txtOption_1", K::TextBox, "fraOptionCenter1", {2760, 360, 1452, 300});
    add("txtOption_2", K::TextBox, "fraOptionCenter1", {2760, 720, 1452, 300});
    add("lblOption_7", K::Label, "fraOptionCenter1", {0, 1080, 2670, 225}, false, "Interval");
    add("cmbInterval", K::Combo, "fraOptionCenter1", {2760, 1080, 1935, 345});
    // The Intermittence caption and its combo both start hidden.
    add("lblOption_8", K::Label, "fraOptionCenter1", {0, 1500, 2595, 255}, true, "Intermittence");
    add("cmbIntermittence", K::Combo, "fraOptionCenter1", {2760, 1455, 1935, 345}, true);
    add("lblOption_3", K::Label, "fraOptionCenter1", {0, 1920, 1695, 255}, false, "PC Date/Time");
    add("lblOption_5", K::ValueBox, "fraOptionCenter1", {1680, 1920, 3015, 255});
    add("lblOption_4", K::Label, "fraOptionCenter1", {0, 2280, 1695, 255}, false, "Date/Time");
    add("lblOption_6", K::ValueBox, "fraOptionCenter1", {1680, 2280, 3015, 255});
    static const char *const optionCaptions[] = {"Update", "DateTime", "Calibration", "Default Set"};
    // The lefts step by 1725.71 with buttons 1605.71 wide, a 120 gap between each; "Default Set"
    // starts hidden.
    for (int k = 0; k < 4; ++k)
        add(item("cmdOption", k), K::Button, "fraMenu_5", {3336 + k * 1725.71, 3678, 1605.71, 372},
            k == 3, optionCaptions[k]);
    // Takes the same top-left corner as fraOption_1 (3336, 240) and starts hidden.
    add("fraOption_2", K::Frame, "fraMenu_5", {3336, 240, 6744, 3810}, true, "Calibration");
    add("vfgCal", K::Grid, "fraOption_2", {120, 240, 6504, 2667});
    static const char *const calCaptions[] = {"Zero", "Span", "Return"};
    // Lefts 120, 2172.34 and 4218.17 with width 2016.24 leave gaps of about 36 twips.
    static const double calLefts[] = {120, 2172.34, 4218.17};
    for (int k = 0; k < 3; ++k)
        add(item("cmdCal", k), K::Button, "fraOption_2", {calLefts[k], 3027, 2016.24, 663}, false,
            calCaptions[k]);
    add("vfgOption", K::Grid, "fraMenu_5", {120, 4170, 10080, 3210});
    return c;
}

} // namespace

const std::vector<FormControl> &MainFormControls()
{
    // Built on the first call and kept from then on; keep's deque is static as well, so the names
    // the rows point to outlive the table.
    static const std::vector<FormControl> controls = build();
    return controls;
}
