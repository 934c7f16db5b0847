// The sub-system registry: any part of a program publishes an object under a type name, any other finds it there.
// Type names differ by case.

#include <algorithm>

#include "zorp/CArray.h"
#include "zorp/CError.h"
#include "zorp/CMutexLock.h"
#include "zorp/win32/subSystems.h"

namespace zorp::win32 {
CSystem::SubSystems::Partition* CSystem::SubSystems::find(const String& type) {
  const auto partition =
      std::find_if(partitions_.begin(), partitions_.end(), [&type](const Partition& p) { return p.type == type; });
  return partition == partitions_.end() ? nullptr : &*partition;
}

const CSystem::SubSystems::Partition* CSystem::SubSystems::find(const String& type) const {
  return const_cast<SubSystems*>(this)->find(type);
}

void CSystem::SubSystems::add(const String& type, IBase* object) {
  Partition* partition = find(type);
  if (!partition) partition = &partitions_.emplace_back(Partition{type, {}});
  partition->objects.emplace_back(object);
}

bool CSystem::SubSystems::remove(const String& type, IBase* object) {
  Partition* const partition = find(type);
  if (!partition) return false;
  const auto entry = std::find(partition->objects.begin(), partition->objects.end(), object);
  if (entry == partition->objects.end()) return false;
  partition->objects.erase(entry);
  return true;
}

P<IBase> CSystem::SubSystems::first(const String& type) const {
  const std::vector<P<IBase>> objects = all(type);
  return objects.empty() ? nullptr : objects.front();
}

std::vector<P<IBase>> CSystem::SubSystems::all(const String& type) const {
  if (!type->isNull()) {
    const Partition* const partition = find(type);
    return partition ? partition->objects : std::vector<P<IBase>>{};
  }
  std::vector<P<IBase>> objects;
  for (const Partition& partition : partitions_) {
    objects.insert(objects.end(), partition.objects.begin(), partition.objects.end());
  }
  return objects;
}

void CSystem::registerSubSystem(const String& type, IBase* object) {
  const CMutexLock lock(mutex_);
  subSystems_->add(type, object);
}

bool CSystem::unregisterSubSystem(const String& type, IBase* object) {
  const CMutexLock lock(mutex_);
  return subSystems_->remove(type, object);
}

P<IBase> CSystem::getSubSystem(const String& type) {
  const CMutexLock lock(mutex_);
  P<IBase> object = subSystems_->first(type);
  if (!object) throw CNoSuchObjectError("No sub system of type " + type + " was found.");
  return object;
}

P<IBase> CSystem::findSubSystem(const String& type) {
  const CMutexLock lock(mutex_);
  return subSystems_->first(type);
}

P<IEnum> CSystem::getSubSystems(const String& type) {
  const CMutexLock lock(mutex_);
  // A copy: the caller walks it after the lock is gone, while others may change the registry.
  const P<CArray> copy = makeObject<CArray>();
  for (const P<IBase>& object : subSystems_->all(type)) copy->add(object);
  return copy->getEnum();
}

}  // namespace zorp::win32
