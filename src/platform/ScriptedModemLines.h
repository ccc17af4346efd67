#pragma once

#include "ModemLines.h"

// Modem lines whose state a test (or the simulator) sets by hand.
class ScriptedModemLines : public ModemLines
{
public:
    std::optional<int> read() override { return m_lines; }

    void set(int lines) { m_lines = lines; }
    void setBoth(bool on) { m_lines = on ? (Cts | Dsr) : 0; }
    // Makes the port look like one that cannot report its lines.
    void setUnsupported() { m_lines.reset(); }

private:
    std::optional<int> m_lines = 0;
};
