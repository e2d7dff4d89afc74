#pragma once
// Where each version keeps the depth records and the borehole's data, and
// their text read out of the elements. The names differ by version (1.10
// names its own; 4.00 renames a few and gives penetration in millimetres):
// each field is looked for under every name it has had, so a file is read
// by what it holds whatever version it claims.

#include <string_view>

#include "exchange/borehole_records.h"
#include "exchange/xml_text.h"

namespace borvik::exchange {

// Reads a record element of コア情報 into its list; false when the element
// is none of the depth records (layers and what has no place are not).
bool ReadRecord(const pugi::xml_node& element, std::string_view name, int line,
                BoreholeRecords& records);

// The borehole's data from 標題情報.
SurveyText ReadSurvey(const pugi::xml_node& title);

}  // namespace borvik::exchange
