/*
 * Gives tests a file system to derive from that works without any storage behind it. Only
 * supportsURI looks at its argument; the other operations answer with a constant or do nothing.
 * The class adds no state but the scheme, which is fixed at construction, so calls can come in any
 * order.
 */
#pragma once

#include "zorp/CObject.h"
#include "zorp/IFileSystem.h"
#include "zorp/IURI.h"

namespace zorp::test {

/// A file system of one scheme that holds nothing: each operation answers null, false or 0, and a test overrides
/// those it needs.
class CNullFileSystem : public CObject, public virtual IFileSystem {
 public:
  explicit CNullFileSystem(const char* scheme) : scheme_(scheme) {}

  // The URI is used without a check, so it must not be null.
  bool supportsURI(const IURI* uri) override { return uri->isScheme(scheme_); }
  bool isVolumeID(const String&) override { return false; }
  P<IFileSystemVolume> getVolumeForURI(const IURI*) override { return nullptr; }
  P<IFileSystemVolume> getVolume(const String&) override { return nullptr; }
  P<IConstEnum> getVolumeIDs(const String&) override { return nullptr; }
  // Listeners are neither stored nor called, so adding one keeps no reference to it and removing
  // one needs no earlier add.
  void addFrailVolumeListener(IFileSystemVolumeListener*) override {}
  void addVolumeListener(IFileSystemVolumeListener*) override {}
  void removeVolumeListener(IFileSystemVolumeListener*) override {}
  int64_t getFreeSpace(const IURI*) override { return 0; }
  P<IConstEnum> getRootURIs() override { return nullptr; }
  P<IConstEnum> getAncestorURIs(const IURI*) override { return nullptr; }
  P<IFileObjectCursor> openFolderCursor(const IURI*, const String&) override { return nullptr; }
  P<IFileObjectCursor> openShellFolderCursor(const IURI*) override { return nullptr; }
  // True here, not false: whatever the URI, a caller is told that it is virtual.
  bool isVirtual(const IURI*) override { return true; }
  P<IFileObject> getFileObject(const IURI*) override { return nullptr; }
  P<IURI> getIconURI() override { return nullptr; }
  P<IBase> getOptionalObject(IBase*) override { return nullptr; }
  P<IFileInformation> getFileInformation(const IURI*) override { return nullptr; }
  bool deleteFile(const IURI*, bool) override { return false; }
  bool deleteFolder(const IURI*, bool) override { return false; }
  bool deleteFolderRecursive(const IURI*, bool) override { return false; }
  bool createFolder(const IURI*, bool) override { return false; }

 private:
  const String scheme_;
};

}  // namespace zorp::test
