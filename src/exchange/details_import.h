#pragma once
// The depth records and the borehole's data of an exchange file as the
// log's details (model::BoreholeDetails), as the file writes them: depths
// in metres, penetration in centimetres (4.00 writes millimetres), dates
// and texts as written, a literal "\n" in a description a line break.
//
// A record without a depth, or with one that is no number, is skipped; so
// is an interval without text and a penetration test without blows or
// penetration. Each is counted. A penetration test's total the file leaves
// out is the sum of the increments it gives (blows and penetration apart).

#include <array>

#include "exchange/borehole_xml.h"
#include "model/borehole_details.h"
#include "model/layer_table.h"

namespace borvik::exchange {

enum class RecordKind { kColour, kDescription, kDensity, kUnit, kSpt, kGroundwater, kSample };
inline constexpr std::size_t kRecordKinds = 7;

struct RecordCounts {
  int kept = 0;
  int withoutDepth = 0;    // no depth, or one that is no number
  int withoutContent = 0;  // depths only: no text, no state, no blows

  friend bool operator==(const RecordCounts&, const RecordCounts&) = default;
};
using RecordTally = std::array<RecordCounts, kRecordKinds>;

inline RecordCounts& CountsOf(RecordTally& tally, RecordKind kind) {
  return tally[static_cast<std::size_t>(kind)];
}
inline const RecordCounts& CountsOf(const RecordTally& tally, RecordKind kind) {
  return tally[static_cast<std::size_t>(kind)];
}

// The details of `borehole`, whose layers are `layers`: each layer's notes
// hold its name as written and the unit that holds its middle.
model::BoreholeDetails ReadDetails(const Borehole& borehole, const model::LayerTable& layers,
                                   RecordTally& tally);

}  // namespace borvik::exchange
