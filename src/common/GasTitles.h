#pragma once

#include "GasListSource.h"
#include "GasTitleFields.h"

#include <QString>

#include <cstdint>

// Column titles of gases for tables, graphs and printed reports: the gas name with its unit
// in brackets, or with its full scale and unit, or, for a channel with a second (high)
// range, the change-over reading and the second range's full scale. "---(---)" heads a
// column that has no gas. Numbers are written with PointFormat of their decimals, with no
// blank between a number and its unit. The title of an instrument record's channel is in
// InstrumentGasTitle.h (instrument library).
namespace modGasCommon {

// The title of one gas from its values:
// - "---(---)" when the name, blanks trimmed, is empty or "---";
// - without full scale: name "(" unit ")", the name as it stands (trailing blanks kept);
// - with full scale: name "(" full scale unit ")";
// - with full scale and second range: "---(---)" when the second range's full scale is
//   -101, else change-over hiUnit "(" second full scale hiUnit ")", both numbers with the
//   second range's decimals.
QString GasTitle(const GasTitleFields &gas, bool withFullScale, bool secondRange);

// The same for gas gasNo of a stored log. A missing source (nullptr) gives "---(---)"; so
// does a gas number outside the log's list (its name is empty).
QString GasTitle(const GasListSource *source, int16_t gasNo, bool withFullScale, bool secondRange);
QString GasTitle(const GasListSource &source, int16_t gasNo, bool withFullScale, bool secondRange);

// The title from loose values: "---(---)" for an empty or "---" name (blanks trimmed);
// name "(" unit ")" for a full scale of exactly -1; otherwise name "(" full scale unit ")".
QString GasTitleFS(const QString &name, const QString &unit, float fullScale, int16_t decimals);

// The title of a two-range column: "---(---)" when firstFullScale is -101; otherwise
// firstFullScale "(" secondFullScale unit ")", both with the given decimals.
QString RangeTitle(float firstFullScale, const QString &unit, float secondFullScale, int16_t decimals);

} // namespace modGasCommon
