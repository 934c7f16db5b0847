#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

#include "zorp/CObject.h"
#include "zorp/IFileSystem.h"
#include "zorp/IFileSystemVolumeListener.h"
#include "zorp/IMutex.h"
#include "zorp/IPathes.h"
#include "zorp/TFrailArray.h"
#include "zorp/win32/CMessageWindow.h"
#include "zorp/win32/CVolumeManager.h"

namespace zorp::win32 {

/// The Windows file system: "file" URIs, turned into local paths by its own path service, and "shellid" URIs of the
/// shell's namespace. Copies, file information and folder creation take a shell item that lies in the file system as
/// its "file" URI; deletions work on "file" URIs alone. Copies, deletions, folders, file objects, cursors and file
/// information reach exactly the item that a URI names, also where a name ends in a dot or a blank, which Windows
/// would otherwise drop.
/// The shell's operations need COM initialised on the calling thread on real Windows.
///
/// Volume listeners hear of drives that arrive or go on the thread that added the first listener, while it pumps
/// messages; they are called without the file system's lock held.
class CFileSystem : public CObject,
                    public virtual IFileSystem,
                    public virtual IFileSystemPlaces,
                    public virtual CMessageWindow::IMessageListener {
 public:
  CFileSystem();
  /// Cancels a copy that is still running on another thread.
  ~CFileSystem() override;

  /// "file" and "shellid", in any case.
  bool supportsURI(const IURI* uri) override;
  /// Ids start with "osfs:".
  bool isVolumeID(const String& id) override;
  P<IFileSystemVolume> getVolumeForURI(const IURI* uri) override;
  P<IFileSystemVolume> getVolume(const String& id) override;
  P<IConstEnum> getVolumeIDs(const String& scheme) override;
  void addFrailVolumeListener(IFileSystemVolumeListener* listener) override;
  void addVolumeListener(IFileSystemVolumeListener* listener) override;
  void removeVolumeListener(IFileSystemVolumeListener* listener) override;
  int64_t getFreeSpace(const IURI* uri) override;
  /// The desktop, shellid:/.
  P<IConstEnum> getRootURIs() override;
  P<IConstEnum> getAncestorURIs(const IURI* uri) override;
  P<IFileObjectCursor> openFolderCursor(const IURI* folder, const String& pattern) override;
  P<IFileObjectCursor> openShellFolderCursor(const IURI* folder) override;
  /// Every URI but a "file" one.
  bool isVirtual(const IURI* uri) override;
  P<IFileObject> getFileObject(const IURI* uri) override;
  P<IURI> getIconURI() override;
  /// Null.
  P<IBase> getOptionalObject(IBase* argument) override;
  P<IFileInformation> getFileInformation(const IURI* uri) override;
  /// Throws CMethodNotImplementedError unless both URIs name places of the file system (a "file" URI, or a shell item
  /// with a path), so that the manager copies any other through streams, and CFileError when Windows cannot copy. A
  /// listener that cancels ends the copy without an error.
  void copyFile(const IURI* source, const IURI* target, bool overwrite, ICopyProgressListener* listener) override;
  /// Read-only files are deleted too. A folder is no file: with undo as without, it raises CError and stays. With
  /// undo, an item whose path has a name that ends in a dot or a blank raises CInvalidArgError and stays, for the
  /// shell would take another item for it; so do the folder deletions.
  bool deleteFile(const IURI* uri, bool undoable) override;
  bool deleteFolder(const IURI* uri, bool undoable) override;
  /// A junction or symbolic link inside is removed as a link; its target keeps what it holds.
  bool deleteFolderRecursive(const IURI* uri, bool undoable) override;
  /// Throws CError when a file is in the way, when the folder exists and `failIfExists`, or when Windows refuses.
  bool createFolder(const IURI* uri, bool failIfExists) override;
  /// Compares the full local paths of "file" URIs and of shell items with a path, then, for places that exist, the
  /// disk's identity of the folder and each folder above it; false for any other URI.
  bool isPlaceWithin(const IURI* inner, const IURI* outer) override;

  /// The error of a folder that cannot be made, with the system's text for the code.
  [[noreturn]] static void raiseCreateFolderError(const String& folderText, uint32_t code);

  /// Device changes: each drive of a volume that arrived or went is told to the listeners.
  void onMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  /// Tells every listener about the volume whose root folder is `path`; false for an empty path.
  bool onVolumeChange(const String& path, bool arrived);

  /// The roots, such as "D:\", of the drives of a WM_DEVICECHANGE message that concern listeners; none for other
  /// events, other device types or a missing record.
  static std::vector<String> drivesOfDeviceChange(WPARAM wParam, LPARAM lParam);
  /// The root of a path that GetVolumePathNameW could not resolve: \\server\share\ or C:\.
  static String fallbackVolumeRoot(const String& path);

 private:
  /// The "file" URI under which Windows reaches the item: a "file" URI itself, or the path of a shell item in the
  /// file system; null for any other item. A malformed "shellid" URI throws.
  static P<IURI> fileURIOfItem(const IURI* uri);
  /// The local path of a "file" URI, as Windows must be given it to reach exactly the item named, also where a name
  /// ends in a dot or a blank (exactLocalPath); null when the URI names no local item.
  String exactPathOf(const IURI* uri);
  void addListener(IFileSystemVolumeListener* listener, bool strong);
  bool deleteFileAtPath(const String& path);
  bool deleteFolderAtPath(const String& path);
  /// `path` ends with a separator.
  bool deleteFolderTree(const String& path);
  bool shellDeleteUndoable(const IURI* uri);

  const P<CVolumeManager> volumes_;
  const P<IMutex> mutex_;
  const P<TFrailArray<IFileSystemVolumeListener>> listeners_;
  P<CMessageWindow> window_;
  uint32_t shellRegistration_ = 0;
  P<IPathes> pathes_;
  /// Set when destruction begins; a running copy reads it as its cancel flag.
  BOOL shuttingDown_ = FALSE;
};

}  // namespace zorp::win32
