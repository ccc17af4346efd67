#pragma once

#include <optional>

// The modem status lines of an open port, as the link watches them to see an instrument
// come and go. read() answers the line bits (Cts | Dsr), or nullopt when the port cannot
// report its lines at all (a pseudo-terminal, for example).
class ModemLines
{
public:
    static constexpr int Cts = 0x10;
    static constexpr int Dsr = 0x20;

    virtual ~ModemLines() = default;
    virtual std::optional<int> read() = 0;
};
