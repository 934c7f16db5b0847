#pragma once

#include "zorp/IURI.h"
#include "zorp/P.h"

namespace zorp::win32 {

/// The small icons of one item, in its normal and in its open state, each looked up once until the item changes. Not
/// locked.
class CItemIcons {
 public:
  /// The icon of the state, asked of `lookUp(open)` the first time; it may be null.
  template <class LookUp>
  P<IURI> get(bool open, LookUp&& lookUp) {
    const int state = open ? 1 : 0;
    if (!read_[state]) {
      icons_[state] = lookUp(open);
      read_[state] = true;
    }
    return icons_[state];
  }

  /// Forgets both icons, for another item.
  void forget() {
    read_[0] = read_[1] = false;
    icons_[0] = icons_[1] = nullptr;
  }

 private:
  bool read_[2] = {false, false};
  P<IURI> icons_[2];
};

}  // namespace zorp::win32
