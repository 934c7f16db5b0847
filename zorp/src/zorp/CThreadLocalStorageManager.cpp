#include "zorp/CThreadLocalStorageManager.h"

#include <algorithm>
#include <utility>

#include "zorp/CGlobalObjFactory.h"
#include "zorp/CMutexLock.h"
#include "zorp/CObjectError.h"
#include "zorp/IMutexFactory.h"
#include "zorp/ISimpleThreadLocalStorageFactory.h"
#include "zorp/IThreadManager.h"

namespace zorp {
namespace {

void requireIndex(int32_t index, const char* method) {
  if (index < 0) throw CInvalidArgError("a slot index must not be negative", method);
}

}  // namespace

const P<CThreadLocalStorageManager>& CThreadLocalStorageManager::getInstance() {
  return getService<CThreadLocalStorageManager, createDefault<CThreadLocalStorageManager>>();
}

CThreadLocalStorageManager::CThreadLocalStorageManager()
    : systemSlot_(getSimpleThreadLocalStorageFactory()->createStorage()),
      mutex_(createMutex()),
      threadManager_(getThreadManager()) {}

CThreadLocalStorageManager::~CThreadLocalStorageManager() {
  while (ThreadNode* node = firstNode_) {
    firstNode_ = node->next;
    freeNode(node);
  }
  delete[] freeMarks_;
}

void CThreadLocalStorageManager::freeNode(ThreadNode* node) {
  for (int32_t i = 0; i < node->entryCount; ++i) {
    if (node->entries[i].object) node->entries[i].object->release();
  }
  delete[] node->entries;
  delete node;
}

int32_t CThreadLocalStorageManager::allocateSlot() {
  const CMutexLock lock(mutex_);
  return slotCounter_++;
}

void CThreadLocalStorageManager::freeSlot(int32_t index) {
  requireIndex(index, "CThreadLocalStorageManager::freeSlot");
  const CMutexLock lock(mutex_);
  for (ThreadNode* node = firstNode_; node; node = node->next) {
    if (index >= node->entryCount) continue;
    SlotEntry& entry = node->entries[index];
    entry.value = 0;
    // Last, because the object's destructor may use thread-local storage itself.
    if (IBase* const object = std::exchange(entry.object, nullptr)) object->release();
  }
  if (index >= slotCounter_) return;  // not handed out
  if (index == slotCounter_ - 1) {
    slotCounter_ = index;
    while (slotCounter_ > 0 && slotCounter_ - 1 < freeMarksLength_ && freeMarks_[slotCounter_ - 1]) {
      freeMarks_[--slotCounter_] = 0;
    }
    return;
  }
  if (index >= freeMarksLength_) {
    auto* const marks = new uint8_t[static_cast<size_t>(slotCounter_)]();
    std::copy(freeMarks_, freeMarks_ + freeMarksLength_, marks);
    delete[] freeMarks_;
    freeMarks_ = marks;
    freeMarksLength_ = slotCounter_;
  }
  freeMarks_[index] = 1;
}

CThreadLocalStorageManager::ThreadNode* CThreadLocalStorageManager::getThreadNode(int32_t index) {
  auto* node = static_cast<ThreadNode*>(systemSlot_->getValue());
  if (!node) {
    node = new ThreadNode{static_cast<uint64_t>(threadManager_->getCurrentThreadId())};
    const CMutexLock lock(mutex_);
    // A record of an ended thread whose id the system has given again.
    for (ThreadNode** link = &firstNode_; *link; link = &(*link)->next) {
      if ((*link)->threadId == node->threadId) {
        ThreadNode* const stale = *link;
        *link = stale->next;
        freeNode(stale);
        break;
      }
    }
    node->next = firstNode_;
    firstNode_ = node;
    systemSlot_->setValue(node);
  }
  if (index >= node->entryCount) {
    const CMutexLock lock(mutex_);
    const int32_t count = std::max(slotCounter_, index + 1);
    auto* const entries = new SlotEntry[static_cast<size_t>(count)]();
    std::copy(node->entries, node->entries + node->entryCount, entries);
    delete[] node->entries;
    node->entries = entries;
    node->entryCount = count;
  }
  return node;
}

CThreadLocalStorageManager::SlotEntry* CThreadLocalStorageManager::findEntry(int32_t index) {
  auto* const node = static_cast<ThreadNode*>(systemSlot_->getValue());
  if (!node || index < 0 || index >= node->entryCount) return nullptr;
  return &node->entries[index];
}

void CThreadLocalStorageManager::setValue(int32_t index, int32_t value) {
  requireIndex(index, "CThreadLocalStorageManager::setValue");
  getThreadNode(index)->entries[index].value = value;
}

void CThreadLocalStorageManager::setObject(int32_t index, IBase* object) {
  requireIndex(index, "CThreadLocalStorageManager::setObject");
  SlotEntry& entry = getThreadNode(index)->entries[index];
  if (object) object->addRef();
  if (IBase* const old = std::exchange(entry.object, object)) old->release();
}

int32_t CThreadLocalStorageManager::getValue(int32_t index) {
  const SlotEntry* const entry = findEntry(index);
  return entry ? entry->value : 0;
}

IBase* CThreadLocalStorageManager::getObject(int32_t index) {
  const SlotEntry* const entry = findEntry(index);
  return entry ? entry->object : nullptr;
}

void CThreadLocalStorageManager::removeThread(uint64_t threadId) {
  if (threadId == kCallingThread) threadId = static_cast<uint64_t>(threadManager_->getCurrentThreadId());
  ThreadNode* removed = nullptr;
  {
    const CMutexLock lock(mutex_);
    for (ThreadNode** link = &firstNode_; *link; link = &(*link)->next) {
      if ((*link)->threadId == threadId) {
        removed = *link;
        *link = removed->next;
        break;
      }
    }
  }
  if (!removed) return;
  // The calling thread must not find its freed record again.
  if (systemSlot_->getValue() == removed) systemSlot_->setValue(nullptr);
  freeNode(removed);
}

}  // namespace zorp
