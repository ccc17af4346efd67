#pragma once

#include <cstdint>

// The name of each numbered interface text: Text::ProgramTitle is text 5001. Names, numbers
// and words stand together in InterfaceTextList.h; modMain::LoadText (InterfaceTexts.h) reads
// the words. This header holds the names alone, for code that only passes a text on.
enum class Text : int16_t {
#define QUARDO_TEXT(name, number, words) name = number,
#include "InterfaceTextList.h"
#undef QUARDO_TEXT
};
