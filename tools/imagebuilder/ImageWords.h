#pragma once

#include <QByteArray>

#include <cstdint>

// What the writers of the memory image share: a word written high byte first, as the logger
// memory stores it. Each writer takes it with a using-declaration.
namespace ImageWords {

inline void appendWord(QByteArray &out, uint16_t word)
{
    out.append(char(word >> 8));
    out.append(char(word & 0xFF));
}

} // namespace ImageWords
