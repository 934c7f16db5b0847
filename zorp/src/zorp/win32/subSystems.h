#pragma once

#include <vector>

#include "zorp/IBase.h"
#include "zorp/P.h"
#include "zorp/String.h"
#include "zorp/win32/CSystem.h"

namespace zorp::win32 {

/// The sub-system registry: objects under type names, which differ by case as well. Not locked: the system mutex
/// guards it.
class CSystem::SubSystems {
 public:
  /// Appends the object to the type's list, with a reference; one object may stand there twice.
  void add(const String& type, IBase* object);
  /// Removes the first entry of the object under the type; false when there is none.
  bool remove(const String& type, IBase* object);
  /// The first object of the type, or null.
  P<IBase> first(const String& type) const;
  /// The objects of the type in the order added; every object, type by type in the order of their first
  /// registration, for the null string.
  std::vector<P<IBase>> all(const String& type) const;

 private:
  struct Partition {
    String type;
    std::vector<P<IBase>> objects;
  };

  Partition* find(const String& type);
  const Partition* find(const String& type) const;

  std::vector<Partition> partitions_;
};

}  // namespace zorp::win32
