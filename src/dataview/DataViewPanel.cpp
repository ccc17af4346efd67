/*
 * Builds the Data View panel's widgets from one static form table. panelForm lists every control
 * with its kind, container, twips rectangle, hidden flag and caption; variantForm trims and
 * resizes that list for the trend search window, and form builds each variant once and keeps it.
 * The constructor walks the list in order, so a container is made before the controls inside it;
 * it places and names each widget, puts each radio button into its array's exclusive group under
 * the index after the last underscore, and then binds the public members by name through fields.
 * It ends by setting the default unit choices, the trend search window's starting view and the tab
 * order.
 */
#include "DataViewPanel.h"

#include "DataViewUnitFrame.h"
#include "FormWidgets.h"
#include "Grid.h"
#include "TwipsApplier.h"
#include "VyxGraphWidget.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <cstring>
#include <deque>
#include <string>

namespace {

using K = FormControl::Kind;

// Names made for array members ("cmdBrowse_3") live as long as the tables.
const char *item(const char *array, int index)
{
    // A deque never moves its elements when one is pushed at the back, so every pointer handed out
    // earlier stays valid as more names are made. Each call adds a new entry, even for a name that
    // was made before.
    static std::deque<std::string> names;
    names.push_back(std::string(array) + "_" + std::to_string(index));
    return names.back().c_str();
}

// The three combustible unit captions, used in index order by both optHC and optHCGrid.
const char *const UnitCaptions[] = {"%LEL", "ppm", "vol%"};
using Unit = DataViewUnitFrame;

// The panel's controls as the main window's form makes them, containers first.
std::vector<FormControl> panelForm()
{
    std::vector<FormControl> c;
    auto add = [&](const char *name, K kind, const char *container, TwipsRect form, bool hidden = false,
                   const char *caption = "") { c.push_back({name, kind, container, form, hidden, caption}); };
    add("optBrowse_0", K::Option, "", {120, 240, 855, 315}, false, "Table");
    add("optBrowse_1", K::Option, "", {1095, 240, 975, 315}, false, "Graph");
    add("chkEvent", K::Check, "", {2190, 240, 1370, 315}, false, "Event Only");
    add("chkOutline", K::Check, "", {3680, 240, 1455, 315}, false, "Condensed");
    add("vfgSummary", K::Grid, "", {120, 675, 10080, 2304});
    add("vfgBrowse", K::Grid, "", {120, 3099, 10080, 3876});
    add("vyxGraph", K::GraphArea, "", {120, 675, 10080, 5805}, true);
    // The eight boxes sit in one row at left (k + 1) * 1474 twips: 1474 for k = 0, 11792 for k =
    // 7. Only Event (6) and Cursor (7) get a caption here; the gas boxes 0..5 start with empty
    // captions.
    for (int k = 0; k < 8; ++k)
        add(item("chkBrowse", k), K::Check, "", {(k + 1) * 1474.0, 6600, 1635, 252}, true,
            k == 6 ? "Event" : k == 7 ? "Cursor" : "");
    add("lblTitle_1", K::AutoLabel, "", {120, 6600, 600, 225}, true, "Zoom");
    add("cmbBrowse", K::Combo, "", {120, 6945, 735, 315}, true);
    add("fraUnit", K::Frame, "", {975, 6945, 3495, 585}, true, "CAT Range Select");
    add("fraIr", K::Frame, "", {7371.4, 6945, 2775, 585}, true, "IR Range Select");
    add("fraAlarmCAT", K::Frame, "", {120, 6945, 2655, 585}, true, "CAT Range Select");
    // These options name fraUnit as their container, and fraUnit was added above them; the
    // constructor relies on this because it looks up a container among the widgets already made.
    for (int k = 0; k < 3; ++k)
        add(item("optHC", k), K::Option, "fraUnit", {Unit::Lefts[k], Unit::Top, Unit::Widths[k], Unit::Height}, false,
            UnitCaptions[k]);
    for (int k = 0; k < Unit::Marks; ++k)
        add(item("lblCatCh", k), K::ColourMark, "fraUnit",
            {Unit::MarkLeft + Unit::MarkPitch * k, Unit::Top, Unit::MarkWidth, Unit::MarkHeight});
    for (int k = 0; k < 2; ++k)
        add(item("optIr", k), K::Option, "fraIr", {Unit::IrLefts[k], Unit::Top, Unit::IrWidths[k], Unit::IrHeights[k]},
            false, k == 0 ? "%LEL" : "vol%");
    for (int k = 0; k < Unit::Marks; ++k)
        add(item("lblIrCh", k), K::ColourMark, "fraIr",
            {Unit::IrMarkLeft + Unit::MarkPitch * k, Unit::Top, Unit::MarkWidth, Unit::MarkHeight});
    for (int k = 0; k < 3; ++k)
        add(item("optHCGrid", k), K::Option, "fraAlarmCAT", {Unit::Lefts[k], Unit::Top, Unit::Widths[k], Unit::Height},
            false, UnitCaptions[k]);
    static const char *const browseCaptions[] = {"Print", "To clipboard", "Export", "Summary", "Return"};
    static const double browseLefts[] = {4876.8, 4560, 6086.4, 7536, 8990.4};
    // To clipboard (index 1) is the only command made hidden, and its size is 675 by 252 instead
    // of 1209.6 by 315.
    for (int k = 0; k < 5; ++k)
        add(item("cmdBrowse", k), K::Button, "",
            {browseLefts[k], 240, k == 1 ? 675 : 1209.6, k == 1 ? 252 : 315.0}, k == 1, browseCaptions[k]);
    static const char *const pictures[] = {"Interval0", "IntervalG", "Alarm0", "AlarmG"};
    // The four pictures are 480 twips square, at lefts 5400, 6000, 6600 and 7200, and are all
    // hidden.
    for (int k = 0; k < 4; ++k)
        add(pictures[k], K::Picture, "", {5400 + 600.0 * k, 240, 480, 480}, true);
    return c;
}

// What the trend search window's form does otherwise: the controls it has no use for (no
// Condensed box, no To clipboard command, none of the pictures), the sizes its form gives the
// controls whose size the layout keeps, and the Event Only box, which it never shows.
const char *const TrendSearchLacks[] = {"chkOutline", "cmdBrowse_1", "Interval0", "IntervalG", "Alarm0", "AlarmG"};

struct FormSize
{
    const char *name;
    double width, height;
};
const FormSize TrendSearchSizes[] = {{"optBrowse_0", 1092, 252}, {"optBrowse_1", 972, 252}, {"chkEvent", 1575, 252},
                                     {"lblTitle_1", 444, 204},   {"cmbBrowse", 615, 300}};

std::vector<FormControl> variantForm(DataViewPanel::Variant variant)
{
    std::vector<FormControl> form = panelForm();
    if (variant == DataViewPanel::Variant::Page)
        return form;
    // Names are C strings, so they are matched with strcmp; the pointers that item() returns are
    // never the same as the literals in TrendSearchLacks.
    std::erase_if(form, [](const FormControl &c) {
        return std::any_of(std::begin(TrendSearchLacks), std::end(TrendSearchLacks),
                           [&c](const char *name) { return std::strcmp(name, c.name) == 0; });
    });
    // Only width and height are replaced; each control keeps the left and top that panelForm gave
    // it.
    for (FormControl &c : form) {
        for (const FormSize &size : TrendSearchSizes)
            if (std::strcmp(size.name, c.name) == 0) {
                c.form.width = size.width;
                c.form.height = size.height;
            }
        if (std::strcmp(c.name, "chkEvent") == 0)
            c.hidden = true;
    }
    return form;
}

} // namespace

const std::vector<FormControl> &DataViewPanel::form(Variant variant)
{
    // Function-local statics are built on the first call, so every later call returns the same
    // vectors for the rest of the program. This also keeps the names made by item() in use only
    // once per variant.
    static const std::vector<FormControl> page = variantForm(Variant::Page);
    static const std::vector<FormControl> trendSearch = variantForm(Variant::TrendSearch);
    return variant == Variant::Page ? page : trendSearch;
}

DataViewPanel::DataViewPanel(Variant variant, const QString &caption, QWidget *parent)
    : FrameBox(caption, parent)
{
    // Maps an option array's name prefix to its group; the loop below looks up each radio button's
    // group here.
    QHash<QString, QButtonGroup *> groups;
    for (QButtonGroup **group : {&optBrowseGroup, &optHCGroup, &optIrGroup, &optHCGridGroup}) {
        *group = new QButtonGroup(this);
        (*group)->setExclusive(true);
    }
    groups.insert(QStringLiteral("optBrowse"), optBrowseGroup);
    groups.insert(QStringLiteral("optHC"), optHCGroup);
    groups.insert(QStringLiteral("optIr"), optIrGroup);
    groups.insert(QStringLiteral("optHCGrid"), optHCGridGroup);
    for (const FormControl &c : form(variant)) {
        // An empty container string means the panel itself. Any other container must already be in
        // m_controls, which holds because the form lists containers first; Q_ASSERT checks this
        // only in debug builds.
        QWidget *container = *c.container != '\0' ? m_controls.value(QString::fromLatin1(c.container)) : this;
        Q_ASSERT(container);
        QWidget *w = FormWidgets::make(c, container);
        const QString name = QString::fromLatin1(c.name);
        w->setObjectName(name);
        TwipsApplier::place(w, c.form);
        // An AutoLabel is fitted to its text after it is placed, so the form's width and height
        // for it do not stand.
        if (c.kind == FormControl::Kind::AutoLabel)
            FormWidgets::fitToText(static_cast<QLabel *>(w));
        if (c.hidden)
            w->hide();
        m_controls.insert(name, w);
        if (auto *option = qobject_cast<QRadioButton *>(w)) {
            // For "optHC_2" the cut falls at the underscore: the group is "optHC" and the id is 2.
            // That id is what idClicked reports to the handlers. Every radio button's prefix must
            // be a key in groups.
            const qsizetype cut = name.lastIndexOf(u'_');
            groups.value(name.left(cut))->addButton(option, name.mid(cut + 1).toInt());
        }
    }
    // fields calls this lambda with each member and its name. qobject_cast gives null for a name
    // this variant never made, such as chkOutline, cmdBrowse_1 or the pictures in the trend search
    // window.
    fields([this](auto *&member, const QString &name) {
        using T = std::remove_pointer_t<std::remove_reference_t<decltype(member)>>;
        member = qobject_cast<T *>(m_controls.value(name));
    });
    for (Grid *table : {vfgSummary, vfgBrowse})
        setUpDataTable(*table);
    // The first unit of each frame is set on the form; the trend search window opens on its
    // table, with Event Only, which it has no use for, off.
    for (QRadioButton *first : {optHC[0], optIr[0], optHCGrid[0]})
        first->setChecked(true);
    // The trend search window starts on its Table view, and its Event Only box is disabled as well
    // as hidden.
    if (variant == Variant::TrendSearch) {
        optBrowse[0]->setChecked(true);
        chkEvent->setEnabled(false);
    }
    // Tab goes through the row of options and commands at the top before the grids under it,
    // which are made first.
    std::vector<QWidget *> run{variant == Variant::Page ? chkOutline : chkEvent};
    for (QPushButton *command : cmdBrowse)
        if (command != nullptr)
            run.push_back(command);
    run.push_back(vfgSummary);
    // Each pair in turn puts run[k] right after run[k - 1] in the tab chain.
    for (size_t k = 1; k < run.size(); ++k)
        QWidget::setTabOrder(run[k - 1], run[k]);
}

void DataViewPanel::setUpDataTable(Grid &table)
{
    table.setHeadingRow();
    // The last column is stretched to fill the width the other columns leave free.
    table.setExtendLastCol(true);
    // Small, so that the extended last column takes exactly the room the others leave it.
    table.setDefaultColWidth(100);
}
