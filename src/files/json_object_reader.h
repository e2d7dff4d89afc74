#pragma once
// Reads the members of a JSON object into typed fields, in the order a
// record's description visits them. The first value that does not fit stops
// the reading and is kept as the refusal, named by its key path
// ("layers[3].bot", elements counted from 1); a key the description never
// asks for, or one given twice, is refused when the object is finished.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "files/error.h"
#include "files/json_fields.h"
#include "files/json_tree.h"

namespace borvik::files {

// Where a value is, built on the stack as the reader goes down and only
// written out for a refusal.
struct JsonPath {
  const JsonPath* parent = nullptr;
  std::string_view key;  // a member's key
  int element = 0;       // an array's element from 1; 0 for a member

  std::string Text() const;
};

// The first refusal of one reading, shared by the objects it reads.
class JsonReading {
 public:
  explicit JsonReading(const JsonTree& tree) : tree_(tree) {}
  const JsonTree& Tree() const { return tree_; }
  bool Failed() const { return error_.has_value(); }
  void Fail(Refusal refusal, const JsonPath& path, int count = 0);
  Status Result() const { return error_ ? Status::Fail(*error_) : Status::Ok(); }

 private:
  friend class JsonObjectReader;
  const JsonTree& tree_;
  std::optional<Error> error_;
  // The members of the objects being read, innermost last, and whether each
  // has been taken: one stack for all, since an object is read within the
  // one that holds it.
  std::vector<JsonTree::Index> members_;
  std::vector<char> taken_;
};

class JsonObjectReader {
 public:
  using Index = JsonTree::Index;
  // `node` must be an object.
  JsonObjectReader(JsonReading& reading, Index node, const JsonPath& path);
  ~JsonObjectReader();
  JsonObjectReader(const JsonObjectReader&) = delete;
  JsonObjectReader& operator=(const JsonObjectReader&) = delete;

  // A number that reads as a float (a decimal beyond the float range is
  // refused, one too small for it reads as the nearest float). An optional
  // one left out keeps its value, or takes *fallback when given.
  void Float(std::string_view key, float& value, Need need, Sign sign,
             const float* fallback = nullptr);
  // A whole number within int32 (2 and 2.0 alike).
  void Int(std::string_view key, std::int32_t& value, Need need, Sign sign);
  // A string; left out, it stays as it was.
  void Text(std::string_view key, std::string& value);
  // null or left out is nullopt.
  void OptionalInt(std::string_view key, std::optional<int>& value, Sign sign);
  void OptionalFloat(std::string_view key, std::optional<float>& value);
  void OptionalDouble(std::string_view key, std::optional<double>& value);
  // One of `words` gives the enumerator of its position from 1; null or
  // left out gives the enumerator 0 (unknown); any other string is refused
  // with `unknown`.
  template <typename Enum>
  void Word(std::string_view key, Enum& value, std::span<const std::string_view> words,
            Refusal unknown) {
    int position = 0;
    ReadWord(key, position, words, unknown);
    value = static_cast<Enum>(position);
  }

  // An array of objects, each read by fields(reader, record) into a record
  // that starts as T{}; more than `most` of them is refused with `tooMany`
  // (count: how many there are). Left out, it is empty.
  template <typename T, typename Fields>
  void Records(std::string_view key, std::vector<T>& records, std::size_t most, Refusal tooMany,
               Fields fields) {
    const std::optional<Index> array = Member(key, JsonType::kArray, Refusal::kNotArray);
    if (!array) return;
    const JsonTree& tree = reading_.Tree();
    const JsonPath arrayPath{&path_, key};
    if (tree.ChildCount(*array) > most) {
      reading_.Fail(tooMany, arrayPath, static_cast<int>(tree.ChildCount(*array)));
      return;
    }
    records.clear();
    records.reserve(tree.ChildCount(*array));
    int element = 0;
    for (Index child = tree.FirstChild(*array); child != tree.End(*array);
         child = tree.Next(child)) {
      const JsonPath elementPath{&arrayPath, {}, ++element};
      if (tree.Type(child) != JsonType::kObject) {
        reading_.Fail(Refusal::kNotObject, elementPath);
        return;
      }
      JsonObjectReader reader(reading_, child, elementPath);
      T& record = records.emplace_back();
      fields(reader, record);
      reader.Finish();
      if (reading_.Failed()) return;
    }
  }

  // An object read by fields(reader, record); left out, the record stays.
  template <typename T, typename Fields>
  void Object(std::string_view key, T& record, Fields fields) {
    const std::optional<Index> object = Member(key, JsonType::kObject, Refusal::kNotObject);
    if (!object) return;
    const JsonPath objectPath{&path_, key};
    JsonObjectReader reader(reading_, *object, objectPath);
    fields(reader, record);
    reader.Finish();
  }

  // The member with this key, taken as read; nullopt when there is none.
  std::optional<Index> Take(std::string_view key);
  // Refuses the first member never taken: a key twice, or one unknown.
  void Finish();

 private:
  // The member of a key when it has the type; nullopt when it is left out
  // (a required one fails the reading), when it is null where null is
  // allowed, or when the reading has failed. A member of another type fails
  // the reading with `wrongType`.
  std::optional<Index> Member(std::string_view key, JsonType type, Refusal wrongType,
                              Need need = Need::kOptional, bool nullable = false);
  void ReadInt(Index number, std::string_view key, Sign sign, std::int32_t& value);
  void ReadWord(std::string_view key, int& position, std::span<const std::string_view> words,
                Refusal unknown);

  JsonReading& reading_;
  const JsonPath& path_;
  std::size_t first_;  // this object's members in the reading's stack
  std::size_t count_;
  std::size_t next_ = 0;  // where the next key is looked for first: files list them in order
};

}  // namespace borvik::files
