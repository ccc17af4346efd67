/*
 * Keeps a working copy of the caller's instrument record and coordinates the tabs over it.
 * activate copies everything in once and lowers the change flags. Edits by the tabs and by
 * loadFile then raise flags only on what they change, and pressOk copies just those flagged
 * settings back to the caller.
 */
#include "DetailSettingsFrame.h"

#include "DetailFiles.h"
#include "DetailTab.h"
#include "GridEdits.h"
#include "MaintenanceFile.h"
#include "SettingsCopy.h"

DetailSettingsFrame::DetailSettingsFrame(Dialogs &dialogs, clsInstrument &caller)
    : m_dialogs(dialogs), m_caller(caller)
{
}

void DetailSettingsFrame::activate()
{
    if (m_activated)
        return;
    m_activated = true;
    // The working record is reset before the full copy, so nothing from its earlier contents
    // remains.
    m_working = clsInstrument();
    SettingsCopy::CopyInstrumentSettings(m_working, m_caller, SettingsCopy::Everything);
    // Lowering the flags here is what limits pressOk's Flagged copy to this showing's edits.
    m_working.ClearChangeFlags();
    fillAll();
}

void DetailSettingsFrame::fillAll()
{
    for (DetailTab *tab : m_tabs)
        tab->fill(m_working);
}

bool DetailSettingsFrame::pressOk()
{
    // The grids take no typing today; should one ever open an editor, OK goes by what its
    // cells show, or stays.
    for (const DetailTab *tab : m_tabs)
        if (!GridEdits::Settle(m_dialogs, tab->grids()))
            return false;
    // Every tab is checked before any tab writes back, so a refused OK leaves the working record
    // untouched.
    for (const DetailTab *tab : m_tabs) {
        const QString invalid = tab->invalidGrid();
        if (!invalid.isEmpty()) {
            DetailFiles::improperData(m_dialogs, invalid);
            return false;
        }
    }
    for (const DetailTab *tab : m_tabs)
        tab->writeBack(m_working);
    SettingsCopy::CopyInstrumentSettings(m_caller, m_working, SettingsCopy::Flagged);
    return true;
}

void DetailSettingsFrame::loadFile()
{
    const std::optional<QString> path = DetailFiles::askOpen(m_dialogs, MaintenanceFile::filter(), 2);
    if (!path)
        return;
    if (const std::optional<UserFileError> error = MaintenanceFile::LoadConfig(m_working, *path)) {
        DetailFiles::improperFile(m_dialogs, *error);
        return;
    }
    // The load changed the working record, so every grid is filled again to show it.
    fillAll();
}
