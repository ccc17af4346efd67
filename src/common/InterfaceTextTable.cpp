#include "InterfaceTextTable.h"

namespace modMain {

const InterfaceTextEntry kInterfaceTexts[] = {
    {99, "It has already started."},
    {101, "EN"},
    {1000, "modMain"},
};

const size_t kInterfaceTextCount = sizeof(kInterfaceTexts) / sizeof(kInterfaceTexts[0]);

} // namespace modMain
