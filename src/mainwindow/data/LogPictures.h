#pragma once

#include <QIcon>
#include <QString>
#include <QStringList>

// The small pictures of the Data page's tree and list, drawn by the program and known by
// name: "QUARDO" (the root), "CloseFolder" and "OpenFolder" (folders), "Interval0",
// "Interval1" and "Interval2" (interval trends by sampling kind), "Barhole", "Alarm0",
// "History", "AEvent", "TEvent", "PEvent" and "Change". Any other name gives a null icon.
namespace LogPictures {
QStringList names();
QIcon icon(const QString &name);
} // namespace LogPictures
