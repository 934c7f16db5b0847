#pragma once

#include <cstdint>

#include "zorp/CObject.h"
#include "zorp/IMutex.h"
#include "zorp/ISimpleThreadLocalStorage.h"

namespace zorp {

class IThreadManager;

/// Keeps the slots of every CThreadLocalStorage for every thread: one record per thread that wrote to a slot, found
/// through one operating-system slot. A thread reads its own record without a lock.
class CThreadLocalStorageManager : public CObject {
 public:
  /// The process-wide manager.
  static const P<CThreadLocalStorageManager>& getInstance();

  CThreadLocalStorageManager();
  ~CThreadLocalStorageManager() override;

  /// The lowest index above every index in use; an index freed below the top is handed out again only once every
  /// index above it has been freed too.
  int32_t allocateSlot();
  /// Drops every thread's object in the slot.
  void freeSlot(int32_t index);

  void setValue(int32_t index, int32_t value);
  void setObject(int32_t index, IBase* object);
  int32_t getValue(int32_t index);
  IBase* getObject(int32_t index);

  /// The calling thread.
  static constexpr uint64_t kCallingThread = ~uint64_t{0};
  /// Forgets a thread's record and drops the objects in it; a thread without one is no error. Threads that the
  /// library starts call it for themselves as they end. Removing another thread's record while that thread still
  /// uses its slots is not allowed.
  void removeThread(uint64_t threadId);

 private:
  struct SlotEntry {
    int32_t value = 0;
    IBase* object = nullptr;  // holds a reference
  };
  struct ThreadNode {
    uint64_t threadId;
    int32_t entryCount = 0;
    SlotEntry* entries = nullptr;
    ThreadNode* next = nullptr;
  };

  /// The calling thread's record, made or grown so that it has an entry at `index`.
  ThreadNode* getThreadNode(int32_t index);
  /// The calling thread's entry at `index`, or null when it has none.
  SlotEntry* findEntry(int32_t index);
  static void freeNode(ThreadNode* node);

  P<ISimpleThreadLocalStorage> systemSlot_;
  P<IMutex> mutex_;
  P<IThreadManager> threadManager_;
  ThreadNode* firstNode_ = nullptr;
  int32_t slotCounter_ = 0;
  uint8_t* freeMarks_ = nullptr;
  int32_t freeMarksLength_ = 0;
};

}  // namespace zorp
