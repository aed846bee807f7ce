// Fuzz target: the save-record reader, Data::JsonDataClass::Parse. The record comes from the
// preference store and from the cloud, so any bytes at all can reach it. For every input it
// must agree with the plain reading of the rules below (the whole text parsed as one JSON
// document, then the five members looked up), and a record it returns must write (ToJson)
// to a text that reads back as the same record.
//
// A text is a record when it is at most kMaxTextBytes long, holds no NUL byte, is one JSON
// object, and each of the five known members it has is a whole number in range: the stage
// 0..89, the coins any 64-bit value, the counts any 32-bit value. Missing members read as 0;
// unknown members are ignored, whatever they hold.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "boot/Data.hpp"

namespace {

using Record = Data::JsonDataClass;
using Json = nlohmann::json;

[[noreturn]] void Fail(const char* what, std::string_view text) {
  std::fprintf(stderr, "record: %s\n  text: %.*s\n", what, static_cast<int>(std::min<std::size_t>(text.size(), 400)),
               text.data());
  std::abort();
}

// One member by the rules: absent reads 0; present, a whole number within [lo, hi].
template <class T>
bool Member(const Json& object, const char* name, T& out, std::int64_t lo, std::int64_t hi) {
  const auto it = object.find(name);
  if (it == object.end()) {
    out = 0;
    return true;
  }
  if (it->is_number_unsigned()) {
    const std::uint64_t v = it->get<std::uint64_t>();
    if (v > static_cast<std::uint64_t>(hi)) return false;
    out = static_cast<T>(v);
    return true;
  }
  if (!it->is_number_integer()) return false;
  const std::int64_t v = it->get<std::int64_t>();
  if (v < lo || v > hi) return false;
  out = static_cast<T>(v);
  return true;
}

// The plain reading. `uniqueNames` tells whether the object named each member once: the
// document keeps only the last of repeated names, so for repeated ones it cannot tell
// whether an earlier value was a bad one.
std::optional<Record> ReadPlainly(std::string_view text, bool& uniqueNames) {
  uniqueNames = true;
  if (text.size() > Record::kMaxTextBytes || text.find('\0') != std::string_view::npos) return std::nullopt;
  std::size_t names = 0;
  const Json::parser_callback_t countNames = [&names](int depth, Json::parse_event_t event, Json&) {
    if (event == Json::parse_event_t::key && depth == 1) ++names;
    return true;
  };
  const Json j = Json::parse(text.begin(), text.end(), countNames, /*allow_exceptions=*/false);
  if (!j.is_object()) return std::nullopt;
  uniqueNames = names == j.size();
  constexpr std::int64_t i32min = std::numeric_limits<std::int32_t>::min();
  constexpr std::int64_t i32max = std::numeric_limits<std::int32_t>::max();
  Record r;
  if (!Member(j, "fishLevel", r.fishLevel, 0, 89) ||
      !Member(j, "fishCoin", r.fishCoin, std::numeric_limits<std::int64_t>::min(),
              std::numeric_limits<std::int64_t>::max()) ||
      !Member(j, "SpeedDown_Count", r.SpeedDown_Count, i32min, i32max) ||
      !Member(j, "LineBlank_Count", r.LineBlank_Count, i32min, i32max) ||
      !Member(j, "ChampionCar_Count", r.ChampionCar_Count, i32min, i32max))
    return std::nullopt;
  return r;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::optional<Record> record = Record::Parse(text);

  bool uniqueNames = true;
  const std::optional<Record> plain = ReadPlainly(text, uniqueNames);
  if (record && !plain) Fail("read a text that is no record", text);
  if (record && !(*record == *plain)) Fail("read another record than the text holds", text);
  // A text that names a member twice is refused when any of its values is a bad one; the
  // plain reading sees only the last.
  if (!record && plain && uniqueNames) Fail("refused a record", text);
  if (!record) return 0;

  const std::string written = record->ToJson();
  const std::optional<Record> again = Record::Parse(written);
  if (!again) Fail("the written text of a record is refused", written);
  if (!(*again == *record)) Fail("the written text reads as another record", written);
  // The text form is canonical: writing the record read back gives the same bytes.
  if (again->ToJson() != written) Fail("writing the record twice gives two texts", written);
  return 0;
}
