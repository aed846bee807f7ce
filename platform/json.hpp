#pragma once
// JSON for plain records: nlohmann-json with members kept in the order they are written,
// so a record's text lists its fields in declaration order.
#include <nlohmann/json.hpp>

namespace rt {
using Json = nlohmann::ordered_json;
}
