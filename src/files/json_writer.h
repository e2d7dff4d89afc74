#pragma once
// JSON text for single values, for the files the program writes as JSON:
// strings escaped so that any JSON reader gets the same characters back,
// numbers as the shortest text that reads back as the same value.

#include <cstdint>
#include <string>
#include <string_view>

namespace borvik::files {

// A JSON string: '"', '\' and the control characters escaped (\n, \t ...,
// the others as \u00XX), everything else as UTF-8. A byte that is not part
// of well-formed UTF-8 becomes U+FFFD, so the file stays readable.
void AppendJsonString(std::string& out, std::string_view utf8);

// The shortest decimal that reads back as the same float (0.1, 1e-7,
// 3.4e38), negative zero as -0.0 so that readers that keep integers apart
// keep its sign. JSON has no infinity or NaN: they are written as null.
void AppendJsonNumber(std::string& out, float value);
// The same for a double: the shortest text that reads back as this double.
void AppendJsonNumber(std::string& out, double value);
void AppendJsonNumber(std::string& out, std::int32_t value);

}  // namespace borvik::files
