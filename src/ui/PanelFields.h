#pragma once

#include <QString>

#include <array>
#include <cstddef>

// A panel struct names each of its typed controls once, in its `fields(F)`: for a control
// `f(member, "name")`, for an array of controls `PanelFields::items(f, array, "name")`, which
// gives its members the names "name_0", "name_1" ... The one list serves both to bind the
// members to the controls a window made (by object name, once, when the window is built) and
// to walk them (the check that every member was bound to a control of the right class).
namespace PanelFields {

template <typename F, typename T, std::size_t N>
void items(F &&f, std::array<T *, N> &array, const char *name)
{
    for (std::size_t k = 0; k < N; ++k)
        f(array[k], QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(k));
}

} // namespace PanelFields
