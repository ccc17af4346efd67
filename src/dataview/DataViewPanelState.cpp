/*
 * Copies the state of a Data View panel's widgets into DataViewPage::Controls and writes it back.
 * read samples the frame title, the two view options, the command buttons, the Event and Outline
 * boxes, the eight browse boxes and whether the summary grid is hidden. apply compares the wanted
 * Controls with an earlier snapshot and touches only the widgets whose value differs. The helpers
 * skip null pointers, so a panel without some box or command leaves that field at its default on
 * read and unchanged on apply.
 */
#include "DataViewPanelState.h"

#include "DataViewPanel.h"
#include "Grid.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

namespace DataViewPanelState {

namespace {

// A null button leaves `into` as it was, so the field keeps the value the Controls started with.
void readChecked(const QAbstractButton *b, bool &into)
{
    if (b)
        into = b->isChecked();
}

void readEnabled(const QWidget *w, bool &into)
{
    if (w)
        into = w->isEnabled();
}

void setChecked(QAbstractButton *b, bool on)
{
    if (b)
        b->setChecked(on);
}

void setEnabled(QWidget *w, bool on)
{
    if (w)
        w->setEnabled(on);
}

} // namespace

DataViewPage::Controls read(const DataViewPanel &panel, const QGroupBox &frame)
{
    DataViewPage::Controls c;
    c.caption = frame.title();
    // The two view options and the eight browse boxes are used without a null check, so every
    // panel must supply all of them.
    for (size_t k = 0; k < 2; ++k) {
        c.viewChecked[k] = panel.optBrowse[k]->isChecked();
        c.viewEnabled[k] = panel.optBrowse[k]->isEnabled();
    }
    for (size_t k = 0; k < c.commandEnabled.size(); ++k)
        readEnabled(panel.cmdBrowse[k], c.commandEnabled[k]);
    readChecked(panel.chkEvent, c.eventOnlyChecked);
    readEnabled(panel.chkEvent, c.eventOnlyEnabled);
    readChecked(panel.chkOutline, c.condensedChecked);
    readEnabled(panel.chkOutline, c.condensedEnabled);
    for (size_t k = 0; k < 8; ++k) {
        c.boxChecked[k] = panel.chkBrowse[k]->isChecked();
        // Reading "not hidden" rather than isVisible gives the box's own flag, so the answer holds
        // even while the panel itself is not shown.
        c.boxVisible[k] = !panel.chkBrowse[k]->isHidden();
    }
    c.summaryVisible = !panel.vfgSummary->isHidden();
    return c;
}

void apply(const DataViewPanel &panel, QGroupBox &frame, const DataViewPage::Controls &before,
           const DataViewPage::Controls &c)
{
    // Each field is written only when it differs from `before`, so a control the layout pass has
    // set since keeps its state unless this Controls changes it.
    if (c.caption != before.caption)
        frame.setTitle(c.caption);
    // An exclusive group ignores an attempt to uncheck its checked option, so exclusivity is
    // dropped while both are set and restored afterwards.
    if (c.viewChecked != before.viewChecked) {
        // One option by code, or none of them.
        panel.optBrowseGroup->setExclusive(false);
        for (size_t k = 0; k < 2; ++k)
            panel.optBrowse[k]->setChecked(c.viewChecked[k]);
        panel.optBrowseGroup->setExclusive(true);
    }
    for (size_t k = 0; k < 2; ++k)
        if (c.viewEnabled[k] != before.viewEnabled[k])
            panel.optBrowse[k]->setEnabled(c.viewEnabled[k]);
    for (size_t k = 0; k < c.commandEnabled.size(); ++k)
        if (c.commandEnabled[k] != before.commandEnabled[k])
            setEnabled(panel.cmdBrowse[k], c.commandEnabled[k]);
    if (c.eventOnlyChecked != before.eventOnlyChecked)
        setChecked(panel.chkEvent, c.eventOnlyChecked);
    if (c.eventOnlyEnabled != before.eventOnlyEnabled)
        setEnabled(panel.chkEvent, c.eventOnlyEnabled);
    if (c.condensedChecked != before.condensedChecked)
        setChecked(panel.chkOutline, c.condensedChecked);
    if (c.condensedEnabled != before.condensedEnabled)
        setEnabled(panel.chkOutline, c.condensedEnabled);
    for (size_t k = 0; k < 8; ++k) {
        if (c.boxChecked[k] != before.boxChecked[k])
            panel.chkBrowse[k]->setChecked(c.boxChecked[k]);
        if (c.boxVisible[k] != before.boxVisible[k])
            panel.chkBrowse[k]->setHidden(!c.boxVisible[k]);
    }
    if (c.summaryVisible != before.summaryVisible)
        panel.vfgSummary->setHidden(!c.summaryVisible);
}

} // namespace DataViewPanelState
