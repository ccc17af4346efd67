#include "InterfaceTextTable.h"

namespace modMain {

// The string table, made from the list of names, numbers and words.
const InterfaceTextEntry kInterfaceTexts[] = {
#define QUARDO_TEXT(name, number, words) {number, words},
#include "InterfaceTextList.h"
#undef QUARDO_TEXT
};

const size_t kInterfaceTextCount = sizeof(kInterfaceTexts) / sizeof(kInterfaceTexts[0]);

namespace {

// The table is searched by number: the list must run in ascending order, each number once.
// Gives the first number that does not follow its predecessor, 0 when all do.
constexpr int firstNumberOutOfOrder()
{
    constexpr int numbers[] = {
#define QUARDO_TEXT(name, number, words) number,
#include "InterfaceTextList.h"
#undef QUARDO_TEXT
    };
    for (size_t i = 1; i < sizeof(numbers) / sizeof(numbers[0]); ++i)
        if (numbers[i - 1] >= numbers[i])
            return numbers[i];
    return 0;
}

static_assert(firstNumberOutOfOrder() == 0, "InterfaceTextList.h: the numbers must ascend, each once");

} // namespace

} // namespace modMain
