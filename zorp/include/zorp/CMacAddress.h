#pragma once

#include <array>
#include <cstdint>

#include "zorp/CObject.h"
#include "zorp/String.h"

namespace zorp {

/// A hardware address of six bytes, in transmission order. Its text is "00-1A-2B-3C-4D-5E".
class CMacAddress : public CObject {
 public:
  using Bytes = std::array<uint8_t, 6>;

  explicit CMacAddress(const uint8_t bytes[6]);
  /// Reads "00-1A-2B-3C-4D-5E", "00:1a:2b:3c:4d:5e" or "001A2B3C4D5E". Throws CException "Could not parse mac address
  /// '…'" for anything else.
  explicit CMacAddress(const String& text);

  const Bytes& getBytes() const { return bytes_; }
  String toString() const override;

 private:
  Bytes bytes_{};
};

}  // namespace zorp
