// Fuzz target: the save-record reader, Data::JsonDataClass::Parse. The record comes from the
// preference store and from the cloud, so any bytes at all can reach it. For every input it
// must either refuse it or return a record within the limits it promises, and a record it
// returns must write (ToJson) to a text that reads back as the same record.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "boot/Data.hpp"

namespace {

using Record = Data::JsonDataClass;

[[noreturn]] void Fail(const char* what, const std::string& text) {
  std::fprintf(stderr, "record: %s\n  text: %.400s\n", what, text.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::optional<Record> record = Record::Parse(text);
  if (!record) return 0;

  if (size > Record::kMaxTextBytes) Fail("a text over the size limit was read", std::string(text));
  // Every table the screens index by stage has 90 rows (0..88 and the championship, 89).
  if (record->fishLevel < 0 || record->fishLevel > 89) Fail("a stage outside 0..89 was read", std::string(text));

  const std::string written = record->ToJson();
  const std::optional<Record> again = Record::Parse(written);
  if (!again) Fail("the written text of a record is refused", written);
  if (!(*again == *record)) Fail("the written text reads as another record", written);
  // The text form is canonical: writing the record read back gives the same bytes.
  if (again->ToJson() != written) Fail("writing the record twice gives two texts", written);
  return 0;
}
