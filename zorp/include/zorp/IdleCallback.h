#pragma once

#include <utility>

#include "zorp/IBase.h"
#include "zorp/PFrail.h"

namespace zorp {

/// One node of the work loop's list of idle callbacks. Callers link and unlink nodes through the head pointer that
/// the system object hands out, with the system mutex held; the loop calls each node's method on its object, in list
/// order, whenever the queue has drained.
struct IdleCallback {
  /// Makes a node that calls `object->Method()`.
  template <auto Method, class Class>
  static IdleCallback* create(Class* object, IBase* owner, bool ownerIsStrong) {
    auto* node = new IdleCallback;
    node->owner = PFrail<IBase>(owner, ownerIsStrong);
    node->function = [](void* target) { (static_cast<Class*>(target)->*Method)(); };
    node->object = object;
    return node;
  }

  void run() const { function(object); }

  /// Frees the node and those after it, releasing the owners held strongly.
  static void freeList(IdleCallback* head) {
    while (head) delete std::exchange(head, head->next);
  }

  /// The object that owns the callback; a strong owner is released when the list is freed.
  PFrail<IBase> owner;
  /// The member function, as a thunk that is given `object`.
  void (*function)(void* object) = nullptr;
  void* object = nullptr;
  IdleCallback* next = nullptr;
};

}  // namespace zorp
