#pragma once
// The standard's words for the codes an exchange file writes where it could
// have written words: the state of relative density and consistency, the
// stage of drilling and the kind of a groundwater level, the datum and the
// kind of log. The DTDs name the elements only; the words are those the
// standard's own example files and the real files pair with each code
// (BED0110.XML writes both for density and consistency, BED0300.XML and
// BED0400.XML the same groundwater as code and as words). The mud-water
// kinds (2x), which no file pairs, follow the clear-water ones.

#include <string>
#include <string_view>

#include "model/borehole_details.h"

namespace borvik::exchange {

// A state, stage or kind as the import keeps it: the file's text when it
// gives one, else the standard's word for the code, else the code as
// written. Codes 0 and 00 of density and consistency are "none": "".
std::string DensityState(std::string_view code, std::string_view text);
std::string ConsistencyState(std::string_view code, std::string_view text);
std::string DrillingStage(std::string_view code, std::string_view text);
std::string WaterKind(std::string_view code, std::string_view text);

// 測地系 0, 1, 2 (00, 01, 02 in 4.00).
model::Datum DatumOfCode(std::string_view code);

// 柱状図様式: 1 soil, 2 rock, 3 landslide; 4.00 writes two digits, the first
// of them the kind (12 soil, 21 rock, 31 landslide).
model::LogKind LogKindOfCode(std::string_view code);

}  // namespace borvik::exchange
