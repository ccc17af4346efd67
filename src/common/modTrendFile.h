#pragma once

#include "TrendDatFile.h"

#include <QDateTime>
#include <QString>

#include <cstdint>

// The value-file procedures under their module's names. They work on an open TrendDatFile
// (see TrendDatFile.h for the record layout, the 0 / -100 / -101 rules and the "Data"
// folder).
namespace modTrendFile {

// Writes the sample time and the value of gas g (1 to 6) into record r (from 1).
inline void PutTrendValue(qint32 r, TrendDatFile &file, int16_t g, float value, const QDateTime &time)
{
    file.PutTrendValue(r, g, value, time);
}

// Reads the value of gas g (1 to 6) of record r (from 1) into value.
inline void GetTrendValue(qint32 r, const TrendDatFile &file, int16_t g, float &value)
{
    file.GetTrendValue(r, g, value);
}

// The text with every "*" replaced by "_".
inline QString StarToUnderscore(const QString &text)
{
    return TrendDatFile::StarToUnderscore(text);
}

// Deletes a folder of the value files with its content; false, with what was left in
// *error, when something could not be deleted or the folder lies outside "Data".
inline bool DeleteFolder(const QString &path, QString *error = nullptr)
{
    return TrendDatFile::DeleteFolder(path, error);
}

} // namespace modTrendFile
