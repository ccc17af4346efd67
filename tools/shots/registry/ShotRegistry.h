#pragma once

#include "FontSettings.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <optional>

class QWidget;

// What a screenshot is taken of: the client area size in twips, the edition code and the
// program font that the main window's settings file names (none: a first start's).
struct ShotContext
{
    double width = 12555;
    double height = 8250;
    QString edition = QStringLiteral("EN");
    std::optional<FontSettings> programFont;
};

// The named screenshots of the program's windows, as quardo-shots renders them. Each maker
// builds its window (or lone widget) in the state a first start on an empty data folder
// leaves it, sized and laid out for the context's client area, and returns the widget that is
// the client area; the tool then draws and describes it. Each window library adds its shots
// with a registration function that the tool calls.
class ShotRegistry
{
public:
    using Maker = std::function<std::unique_ptr<QWidget>(const ShotContext &)>;

    // A name already registered is an error (std::invalid_argument).
    void add(const QString &name, Maker maker);
    bool contains(const QString &name) const { return m_makers.count(name) != 0; }
    // In the order added.
    QStringList names() const { return m_order; }
    // nullptr for an unknown name.
    std::unique_ptr<QWidget> make(const QString &name, const ShotContext &context) const;

private:
    std::map<QString, Maker> m_makers;
    QStringList m_order;
};

// The widget kit's own shot, "kit": every kit widget on one client area.
void registerKitShots(ShotRegistry &registry);
