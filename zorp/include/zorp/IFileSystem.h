#pragma once

#include <cstdint>

#include "zorp/IBase.h"
#include "zorp/P.h"
#include "zorp/String.h"

namespace zorp {

class ICopyProgressListener;
class IConstEnum;
class IFileInformation;
class IFileObject;
class IFileObjectCursor;
class IFileSystemVolume;
class IFileSystemVolumeListener;
class IURI;

/// A provider of files, folders and volumes for the URIs of its schemes. The file-system manager asks each registered
/// one whether it serves a URI. Folder URIs end in "/", file URIs do not.
class IFileSystem : public virtual IBase {
 public:
  virtual bool supportsURI(const IURI* uri) = 0;
  virtual bool isVolumeID(const String& id) = 0;
  /// The volume that holds the URI.
  virtual P<IFileSystemVolume> getVolumeForURI(const IURI* uri) = 0;
  /// Throws CInvalidVolumeIDError for an id that is none of this file system's.
  virtual P<IFileSystemVolume> getVolume(const String& id) = 0;
  /// The ids of the volumes of the scheme; the null string asks for all.
  virtual P<IConstEnum> getVolumeIDs(const String& scheme) = 0;
  /// Held without a reference: the listener removes itself before it goes.
  virtual void addFrailVolumeListener(IFileSystemVolumeListener* listener) = 0;
  virtual void addVolumeListener(IFileSystemVolumeListener* listener) = 0;
  virtual void removeVolumeListener(IFileSystemVolumeListener* listener) = 0;
  /// Bytes available to the caller on the URI's volume.
  virtual int64_t getFreeSpace(const IURI* uri) = 0;
  virtual P<IConstEnum> getRootURIs() = 0;
  /// The URIs from the root down to the item.
  virtual P<IConstEnum> getAncestorURIs(const IURI* uri) = 0;
  /// The folder's entries whose names match the pattern; the null string matches all. A folder that is missing or
  /// cannot be read gives an empty cursor.
  virtual P<IFileObjectCursor> openFolderCursor(const IURI* folder, const String& pattern) = 0;
  /// The items of a folder of the shell's namespace, hidden ones included.
  virtual P<IFileObjectCursor> openShellFolderCursor(const IURI* folder) = 0;
  /// The URI names no place of the ordinary file system.
  virtual bool isVirtual(const IURI* uri) = 0;
  /// Throws when the item is not there: CFileNotFoundError for a file or folder.
  virtual P<IFileObject> getFileObject(const IURI* uri) = 0;
  /// An icon for the file system itself.
  virtual P<IURI> getIconURI() = 0;
  /// An object that a file system may offer beyond this interface; null where it offers none.
  virtual P<IBase> getOptionalObject(IBase* argument) = 0;
  /// Throws CFileNotFoundError when the file is not there.
  virtual P<IFileInformation> getFileInformation(const IURI* uri) = 0;
  /// Copies one file. One that cannot copy by itself keeps this, and the manager copies through streams.
  virtual void copyFile(const IURI* source, const IURI* target, bool overwrite, ICopyProgressListener* listener);
  /// True when the item was deleted, false when it was not there or the URI is none of this file system's; every
  /// other failure throws. `undoable` sends the item to the recycle bin.
  virtual bool deleteFile(const IURI* uri, bool undoable) = 0;
  virtual bool deleteFolder(const IURI* uri, bool undoable) = 0;
  virtual bool deleteFolderRecursive(const IURI* uri, bool undoable) = 0;
  /// Makes the folder and every missing folder above it; true when it exists afterwards.
  virtual bool createFolder(const IURI* uri, bool failIfExists) = 0;
};

/// What a file system can tell about the places its URIs name, beyond the operations above. The manager asks the one
/// that serves a URI before a move or a copy, so that neither deletes nor empties its own source however the two
/// URIs are spelt.
class IFileSystemPlaces : public virtual IBase {
 public:
  /// Whether `inner` names the place of `outer` or one inside it, however either is spelt or named; false where the
  /// file system cannot tell.
  virtual bool isPlaceWithin(const IURI* inner, const IURI* outer) = 0;
};

}  // namespace zorp
