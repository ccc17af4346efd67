#pragma once

#include "SettingsHost.h"

#include <array>

// A SettingsHost without any window: it keeps the window values in memory, so the
// settings file keeps them across a rewrite. Its Set page shows the program-wide font and
// gas colours, so copying them changes nothing.
class MemorySettingsHost : public SettingsHost
{
public:
    int16_t WindowState() const override { return m_state; }
    float WindowWidth() const override { return m_width; }
    float WindowHeight() const override { return m_height; }
    // Accepts the states 0, 1 and 2 only.
    bool setWindowSize(int16_t state, float width, float height) override;

    // Indexes outside 0 to 2 read as 0 and are ignored on setting.
    int16_t LogGrouping(int index) const override;
    void setLogGrouping(int index, int16_t value) override;

    int32_t GraphScaleColor() const override { return m_scale; }
    void setGraphScaleColor(int32_t color) override { m_scale = color; }
    int32_t GraphBackColor() const override { return m_back; }
    void setGraphBackColor(int32_t color) override { m_back = color; }
    int32_t GraphCursorColor() const override { return m_cursor; }
    void setGraphCursorColor(int32_t color) override { m_cursor = color; }

    FontSettings SetPageFont() const override;
    int32_t SetPageGraphColor(int index) const override;

private:
    int16_t m_state = 0;
    float m_width = 7680.0f;
    float m_height = 5760.0f;
    std::array<int16_t, 3> m_grouping{};
    int32_t m_scale = 0;
    int32_t m_back = 15790320;
    int32_t m_cursor = 16728128;
};
