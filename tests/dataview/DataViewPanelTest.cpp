#include "DataViewPanel.h"
#include "FormKinds.h"
#include "Grid.h"
#include "VyxGraphWidget.h"

#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

#include <map>
#include <set>
#include <string>

namespace {

using Variant = DataViewPanel::Variant;

// The panel's own form, for either window: every entry has its typed member, bound, of the
// class the entry's kind makes, under the entry's name and in the entry's container (the
// panel itself for an empty one); a typed member no entry names stays null, and the panel
// finds each control under its name.
TEST(DataViewPanelTest, EachVariantBindsEveryEntryOfItsFormAndNothingElse)
{
    for (const Variant variant : {Variant::Page, Variant::TrendSearch}) {
        SCOPED_TRACE(variant == Variant::Page ? "page" : "trend search");
        DataViewPanel panel(variant, QStringLiteral("Data View"));
        std::map<QString, QWidget *> typed;
        panel.fields([&typed](auto *&member, const QString &name) { typed.emplace(name, member); });

        std::set<QString> entries;
        for (const FormControl &c : DataViewPanel::form(variant)) {
            const QString name = QString::fromLatin1(c.name);
            SCOPED_TRACE(c.name);
            entries.insert(name);
            ASSERT_EQ(typed.count(name), 1u) << "no typed member";
            QWidget *member = typed[name];
            ASSERT_NE(member, nullptr);
            EXPECT_STREQ(member->metaObject()->className(), formKindClass(c.kind));
            EXPECT_EQ(member->objectName(), name);
            EXPECT_EQ(panel.controls().value(name), member);
            const QWidget *container =
                *c.container == '\0' ? &panel : panel.controls().value(QString::fromLatin1(c.container));
            EXPECT_EQ(member->parentWidget(), container);
        }
        for (const auto &[name, member] : typed) {
            if (!entries.count(name)) {
                EXPECT_EQ(member, nullptr) << qPrintable(name) << " is bound without an entry";
            }
        }
        EXPECT_EQ(panel.controls().size(), qsizetype(entries.size()));
    }
}

// The option groups hold their options under their indexes, and a click on one leaves it the
// only one checked.
TEST(DataViewPanelTest, TheOptionGroupsHoldTheirOptionsByIndex)
{
    for (const Variant variant : {Variant::Page, Variant::TrendSearch}) {
        DataViewPanel panel(variant, QString());
        struct Group
        {
            QButtonGroup *group;
            std::vector<QRadioButton *> options;
        };
        const Group groups[] = {
            {panel.optBrowseGroup, {panel.optBrowse.begin(), panel.optBrowse.end()}},
            {panel.optHCGroup, {panel.optHC.begin(), panel.optHC.end()}},
            {panel.optIrGroup, {panel.optIr.begin(), panel.optIr.end()}},
            {panel.optHCGridGroup, {panel.optHCGrid.begin(), panel.optHCGrid.end()}},
        };
        for (const Group &g : groups) {
            ASSERT_NE(g.group, nullptr);
            ASSERT_EQ(g.group->buttons().size(), qsizetype(g.options.size()));
            for (size_t k = 0; k < g.options.size(); ++k)
                EXPECT_EQ(g.group->button(int(k)), g.options[k]) << qPrintable(g.options[k]->objectName());
            g.options.back()->click();
            EXPECT_EQ(g.group->checkedButton(), g.options.back());
        }
    }
}

// One panel, one form: every control of the trend search window's panel is the main window's
// control of that name, of the same kind, in the same container, with the same caption, so
// that both windows draw it alike (the gas boxes condense a caption that runs into the next
// box in both). The trend search window lacks only the Condensed box, the To clipboard command
// and the pictures.
TEST(DataViewPanelTest, TheTrendSearchFormIsThePagesFormWithoutWhatItLacks)
{
    std::map<std::string, const FormControl *> page;
    for (const FormControl &c : DataViewPanel::form(Variant::Page))
        page.emplace(c.name, &c);
    std::set<std::string> lacked;
    for (const auto &[name, control] : page)
        lacked.insert(name);
    for (const FormControl &c : DataViewPanel::form(Variant::TrendSearch)) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(page.count(c.name), 1u);
        const FormControl &p = *page[c.name];
        EXPECT_EQ(c.kind, p.kind);
        EXPECT_STREQ(c.container, p.container);
        EXPECT_STREQ(c.caption, p.caption);
        lacked.erase(c.name);
    }
    EXPECT_EQ(lacked,
              (std::set<std::string>{"chkOutline", "cmdBrowse_1", "Interval0", "IntervalG", "Alarm0", "AlarmG"}));
}

} // namespace
