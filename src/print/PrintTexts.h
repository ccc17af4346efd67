#pragma once

#include "InterfaceTexts.h"

#include <QString>

#include <cstdint>

// What the printed pages share of the interface texts: a text by its number, and the name of
// the printer that writes a PDF file (the printer list shows it, the print driver takes it).
// The files that print take them with using-declarations.
namespace PrintTexts {

constexpr int16_t TextPrintToPdf = 9800;

inline QString text(int number)
{
    return modMain::LoadText(int16_t(number));
}

} // namespace PrintTexts
