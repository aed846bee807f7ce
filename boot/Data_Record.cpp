// The save record's text: written in one fixed form, read by a stream reader that keeps
// only the five members it knows.
#include <limits>

#include "boot/Data.hpp"
#include "platform/json.hpp"

namespace {

// Stages 0..88 and the championship, 89: every table indexed by stage has 90 rows.
constexpr std::int64_t kHighestStage = 89;

// Reads a save record's text as a stream of JSON events, keeping only the five members: the
// time is linear in the text's length and nothing else is built, however many members or
// levels of nesting the text holds. A member that is not a whole number in its type's range,
// or a stage outside 0..kHighestStage, makes the text no record.
class RecordReader final : public nlohmann::json_sax<nlohmann::json> {
 public:
  Data::JsonDataClass record;
  bool sawObject = false;

  bool null() override { return Other(); }
  bool boolean(bool) override { return Other(); }
  bool number_integer(number_integer_t v) override { return Number(v, false); }
  bool number_unsigned(number_unsigned_t v) override {
    if (v > static_cast<number_unsigned_t>(std::numeric_limits<std::int64_t>::max())) return Number(0, true);
    return Number(static_cast<std::int64_t>(v), false);
  }
  bool number_float(number_float_t, const string_t&) override { return Other(); }
  bool string(string_t&) override { return Other(); }
  bool binary(binary_t&) override { return Other(); }
  bool start_object(std::size_t) override {
    if (depth_ == 0) sawObject = true;
    return Open();
  }
  bool end_object() override { return Close(); }
  bool start_array(std::size_t) override { return depth_ == 0 ? false : Open(); }
  bool end_array() override { return Close(); }
  bool key(string_t& name) override {
    if (depth_ == 1) {
      member_ = -1;
      for (int m = 0; m < 5; ++m)
        if (name == kNames[m]) member_ = m;
    }
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

 private:
  static constexpr const char* kNames[5] = {"fishLevel", "fishCoin", "SpeedDown_Count", "LineBlank_Count",
                                            "ChampionCar_Count"};
  bool Open() {
    if (depth_ == 1 && member_ >= 0) return false;  // a known member holding an object or array
    ++depth_;
    member_ = -1;
    return true;
  }
  bool Close() {
    --depth_;
    member_ = -1;
    return true;
  }
  // A value that is not a number: fine inside an unknown member, not as the whole text or a
  // known member.
  bool Other() {
    if (depth_ == 0) return false;
    const bool ok = !(depth_ == 1 && member_ >= 0);
    if (depth_ == 1) member_ = -1;
    return ok;
  }
  bool Number(std::int64_t v, bool tooBig) {
    if (depth_ == 0) return false;
    if (depth_ > 1 || member_ < 0) return true;
    const int m = member_;
    member_ = -1;
    if (tooBig) return false;
    constexpr std::int64_t i32min = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t i32max = std::numeric_limits<std::int32_t>::max();
    if (m == 1) {
      record.fishCoin = v;
      return true;
    }
    // A stage outside 0..89 would index past every table the screens read by stage.
    const std::int64_t lo = m == 0 ? 0 : i32min, hi = m == 0 ? kHighestStage : i32max;
    if (v < lo || v > hi) return false;
    const auto n = static_cast<std::int32_t>(v);
    switch (m) {
      case 0: record.fishLevel = n; break;
      case 2: record.SpeedDown_Count = n; break;
      case 3: record.LineBlank_Count = n; break;
      default: record.ChampionCar_Count = n; break;
    }
    return true;
  }
  int depth_ = 0;
  int member_ = -1;  // the known member whose value comes next, or -1
};

}  // namespace

std::string Data::JsonDataClass::ToJson() const {
  return "{\"fishLevel\":" + std::to_string(fishLevel) + ",\"fishCoin\":" + std::to_string(fishCoin) +
         ",\"SpeedDown_Count\":" + std::to_string(SpeedDown_Count) + ",\"LineBlank_Count\":" +
         std::to_string(LineBlank_Count) + ",\"ChampionCar_Count\":" + std::to_string(ChampionCar_Count) + "}";
}

std::optional<Data::JsonDataClass> Data::JsonDataClass::Parse(std::string_view text) {
  if (text.size() > kMaxTextBytes) return std::nullopt;
  // JSON has no raw NUL anywhere, and the reader below would take one for the end of the
  // text, accepting whatever follows it unread.
  if (text.find('\0') != std::string_view::npos) return std::nullopt;
  RecordReader reader;
  // Strict: the whole text is one JSON value.
  const bool ok = nlohmann::json::sax_parse(text.begin(), text.end(), &reader, nlohmann::json::input_format_t::json,
                                            /*strict=*/true);
  if (!ok || !reader.sawObject) return std::nullopt;
  return reader.record;
}
