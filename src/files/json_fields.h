#pragma once
// What a field of a JSON file is allowed to be. A file's records are
// described once, as calls to a visitor with these rules; the reader checks
// them and the writer passes over them, so that the two cannot disagree on a
// key, its order or its type.

namespace borvik::files {

enum class Need { kRequired, kOptional };
enum class Sign { kAny, kNotNegative };

}  // namespace borvik::files
