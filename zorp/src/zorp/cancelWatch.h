#pragma once

#include <cstdint>

#include "zorp/CObject.h"
#include "zorp/ICopyProgressListener.h"

namespace zorp {

/// Passes a copy's progress on to the caller's listener, if any, and remembers whether it cancelled.
class CCancelWatch : public CObject, public virtual ICopyProgressListener {
 public:
  explicit CCancelWatch(ICopyProgressListener* listener) : listener_(listener) {}

  bool onProgress(int64_t bytesDone, int64_t bytesTotal) override {
    const bool goOn = !listener_ || listener_->onProgress(bytesDone, bytesTotal);
    cancelled_ = cancelled_ || !goOn;
    return goOn;
  }
  bool cancelled() const { return cancelled_; }

 private:
  const P<ICopyProgressListener> listener_;
  bool cancelled_ = false;
};

}  // namespace zorp
