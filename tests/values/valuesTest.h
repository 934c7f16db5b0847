#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/text.h"
#include "zorp/CURI.h"
#include "zorp/CVariant.h"
#include "zorp/CVariantArray.h"
#include "zorp/CVariantMap.h"
#include "zorp/CVariantNull.h"
#include "zorp/IConstEnum.h"
#include "zorp/IString.h"
#include "zorp/IValueStore.h"
#include "zorp/stringConv.h"

namespace zorp::test {

/// The flags of a store opened to read and change.
inline constexpr int32_t kReadWrite = kValueStoreRead | kValueStoreWrite;

inline String utf8(const std::string& text) { return toUTF8String(text.data(), static_cast<int32_t>(text.size())); }

inline P<IURI> uri(const std::string& text) { return makeObject<CURI>(utf8(text)); }

/// The texts that an enumerator of strings yields, in order.
inline std::vector<std::string> texts(IConstEnum* names) {
  std::vector<std::string> result;
  while (names->hasMore()) result.push_back(text(castTo<IString>(names->next().get())));
  return result;
}

/// The variant with its kinds shown: 5 for an integer, 5.0d for a double, "x" for a text, [..] and {k:..}.
inline std::string describe(const IVariant* value) {
  if (!value) return "<none>";
  if (const auto* map = castTo<CVariantMap>(value)) {
    std::string out = "{";
    map->forEach([&out](const String& name, const IVariant* member) {
      if (out.size() > 1) out += ",";
      out += text(name) + ":" + describe(member);
    });
    return out + "}";
  }
  if (const auto* array = castTo<CVariantArray>(value)) {
    std::string out = "[";
    for (int32_t i = 0; i < array->getCount(); ++i) out += (i ? "," : "") + describe(array->get(i));
    return out + "]";
  }
  if (const auto* integer = castTo<CVariantInt64>(value)) return std::to_string(integer->getValue());
  if (const auto* real = castTo<CVariantDouble>(value)) {
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.17gd", real->getValue());
    return buffer;
  }
  if (const auto* string = castTo<CVariantString>(value)) return "\"" + text(string->getValue()) + "\"";
  if (const auto* boolean = castTo<CVariantBoolean>(value)) return boolean->getValue() ? "true" : "false";
  if (castTo<CVariantNull>(value)) return "null";
  return "<unknown>";
}

/// How many mutated documents a robustness test tries: `usual`, or the number in ZORP_MUTATION_ROUNDS for a long run
/// (scripts/wine passes the variable on).
inline int mutationRounds(int usual) {
  const char* const rounds = std::getenv("ZORP_MUTATION_ROUNDS");
  const long number = rounds ? std::strtol(rounds, nullptr, 10) : 0;
  return number > 0 ? static_cast<int>(number) : usual;
}

/// A small generator with a fixed seed, so that a failing mutation can be found again.
class Mutator {
 public:
  explicit Mutator(uint32_t seed) : state_(seed ? seed : 1) {}

  uint32_t next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }

  /// The text with one to four random changes: a byte replaced, inserted, removed, or the rest cut off.
  std::string mutate(std::string text, const std::string& alphabet) {
    for (uint32_t changes = 1 + next() % 4; changes > 0; --changes) {
      const size_t at = text.empty() ? 0 : next() % text.size();
      const char c = alphabet[next() % alphabet.size()];
      switch (next() % 4) {
        case 0:
          if (!text.empty()) text[at] = c;
          break;
        case 1:
          text.insert(text.begin() + static_cast<std::ptrdiff_t>(at), c);
          break;
        case 2:
          if (!text.empty()) text.erase(at, 1);
          break;
        default:
          text.resize(at);
      }
    }
    return text;
  }

 private:
  uint32_t state_;
};

}  // namespace zorp::test
