/*
 * Makers are kept in a map for lookup by name. The registration order is kept in a separate list,
 * so names() reports shots in the order they were added.
 */
#include "ShotRegistry.h"

#include <QWidget>

#include <stdexcept>

void ShotRegistry::add(const QString &name, Maker maker)
{
    // The duplicate check runs before anything is stored, so a rejected name leaves both the map
    // and the order list unchanged.
    if (m_makers.count(name))
        throw std::invalid_argument("shot \"" + name.toStdString() + "\" is registered twice");
    m_makers.emplace(name, std::move(maker));
    m_order << name;
}

std::unique_ptr<QWidget> ShotRegistry::make(const QString &name, const ShotContext &context) const
{
    const auto it = m_makers.find(name);
    if (it == m_makers.end())
        return nullptr;
    // The maker runs again on every call, so each make returns a newly built widget that the
    // caller owns.
    return it->second(context);
}
