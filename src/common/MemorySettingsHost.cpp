/*
 * Keeps the window values in plain members. It answers the Set page's font and graph colours from
 * the program-wide values in modMain.
 */
#include "MemorySettingsHost.h"

#include "AppSettings.h"

bool MemorySettingsHost::setWindowSize(int16_t state, float width, float height)
{
    // A state outside 0 to 2 leaves the state and the size unchanged and reports false.
    if (state < 0 || state > 2)
        return false;
    m_state = state;
    m_width = width;
    m_height = height;
    return true;
}

int16_t MemorySettingsHost::LogGrouping(int index) const
{
    // The index is checked against the array size (3), so a bad index reads 0 instead of going out
    // of bounds.
    if (index < 0 || index >= static_cast<int>(m_grouping.size()))
        return 0;
    return m_grouping[static_cast<size_t>(index)];
}

void MemorySettingsHost::setLogGrouping(int index, int16_t value)
{
    if (index < 0 || index >= static_cast<int>(m_grouping.size()))
        return;
    m_grouping[static_cast<size_t>(index)] = value;
}

FontSettings MemorySettingsHost::SetPageFont() const
{
    return modMain::AppFont;
}

int32_t MemorySettingsHost::SetPageGraphColor(int index) const
{
    // There are six gas colours; any other index reads as colour 0.
    if (index < 0 || index >= 6)
        return 0;
    return modMain::GraphGasColors[static_cast<size_t>(index)];
}
