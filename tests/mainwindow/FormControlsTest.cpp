#include "DataViewPanel.h"
#include "FormControls.h"
#include "FormKinds.h"
#include "frmMain.h"

#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QMetaObject>
#include <QRadioButton>
#include <QWidget>

#include <map>
#include <set>

namespace {

// Every entry of the form table, and of the Data View panel's form on the Data View page, has
// its typed member in one of the window's panels: bound (not null), of the class the entry's
// kind makes, under the entry's name and in the entry's container; and every typed member is
// such an entry, once.
TEST(FormControlsTest, EveryEntryHasItsTypedMemberOfItsKindNameAndParent)
{
    frmMain w;
    std::map<QString, QWidget *> typed;
    int nulls = 0;
    for (QWidget *member : w.typedControls()) {
        if (member == nullptr) {
            ++nulls;
            continue;
        }
        EXPECT_TRUE(typed.emplace(member->objectName(), member).second)
            << "bound twice: " << qPrintable(member->objectName());
    }
    EXPECT_EQ(nulls, 0) << "typed members bound to no control of their class";

    std::vector<FormControl> form = MainFormControls();
    for (FormControl c : DataViewPanel::form(DataViewPanel::Variant::Page)) {
        if (*c.container == '\0')
            c.container = "fraMenu_3";
        form.push_back(c);
    }
    std::set<QString> entries;
    for (const FormControl &c : form) {
        const QString name = QString::fromLatin1(c.name);
        SCOPED_TRACE(c.name);
        entries.insert(name);
        const auto found = typed.find(name);
        ASSERT_NE(found, typed.end()) << "no typed member";
        QWidget *member = found->second;
        EXPECT_STREQ(member->metaObject()->className(), formKindClass(c.kind));
        EXPECT_EQ(member, w.control(name)) << "not the control the window made under that name";
        const QString container = QString::fromLatin1(c.container);
        if (container == QLatin1String("frmMain"))
            EXPECT_EQ(member->parentWidget(), w.centralWidget());
        else
            EXPECT_EQ(member->parentWidget(), w.control(container)) << "parent " << c.container;
    }
    for (const auto &[name, member] : typed)
        EXPECT_TRUE(entries.count(name)) << "a typed member that is no entry: " << qPrintable(name);
}

// The option groups the panels hand out hold their options under their indexes.
TEST(FormControlsTest, TheOptionGroupsHoldTheirOptionsByIndex)
{
    frmMain w;
    const DataViewPanel &view = w.dataView();
    const LastCalibrationPanel &calibration = w.lastCalibration();
    struct Group
    {
        const QButtonGroup *group;
        std::vector<QRadioButton *> options;
    };
    const Group groups[] = {
        {view.optBrowseGroup, {view.optBrowse.begin(), view.optBrowse.end()}},
        {view.optHCGroup, {view.optHC.begin(), view.optHC.end()}},
        {view.optIrGroup, {view.optIr.begin(), view.optIr.end()}},
        {view.optHCGridGroup, {view.optHCGrid.begin(), view.optHCGrid.end()}},
        {calibration.optHistoryGroup, {calibration.optHistory.begin(), calibration.optHistory.end()}},
    };
    for (const Group &g : groups) {
        ASSERT_NE(g.group, nullptr);
        ASSERT_EQ(g.group->buttons().size(), qsizetype(g.options.size()));
        for (size_t k = 0; k < g.options.size(); ++k)
            EXPECT_EQ(g.group->button(int(k)), g.options[k]) << qPrintable(g.options[k]->objectName());
    }
}

} // namespace
