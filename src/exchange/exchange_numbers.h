#pragma once
// Numbers as exchange files write them: "001.90", "６", "-3.5", with
// full-width digits now and then, and nothing else around them.

#include <optional>
#include <string_view>

namespace borvik::exchange {

// A number that is the whole text (spaces around it aside), finite and
// within the float range.
std::optional<float> ParseNumber(std::string_view text);

// The same at double precision, for positions.
std::optional<double> ParseDouble(std::string_view text);

// A whole number that is the whole text ("0001", "12"), within int.
std::optional<int> ParseWhole(std::string_view text);

}  // namespace borvik::exchange
