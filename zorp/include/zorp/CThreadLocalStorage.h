#pragma once

#include "zorp/CObject.h"
#include "zorp/IThreadLocalStorage.h"

namespace zorp {

class CThreadLocalStorageManager;

/// One slot of thread-local storage.
class CThreadLocalStorage : public CObject, public virtual IThreadLocalStorage {
 public:
  /// The library's own slot. The exceptions keep in it, per thread, the text that what() hands out.
  static CThreadLocalStorage* getLibraryStorage();

  CThreadLocalStorage();
  ~CThreadLocalStorage() override;

  void setValue(int32_t value) override;
  int32_t getValue() override;
  void setObject(IBase* object) override;
  IBase* getObject() override;

 private:
  const P<CThreadLocalStorageManager> manager_;
  const int32_t index_;
};

}  // namespace zorp
