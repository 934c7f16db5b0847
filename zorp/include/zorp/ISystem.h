#pragma once

#include <cstdint>

#include "zorp/COSVersionInfo.h"
#include "zorp/IBase.h"
#include "zorp/IWorkerManager.h"
#include "zorp/MemoryStatus.h"
#include "zorp/P.h"
#include "zorp/String.h"

namespace zorp {

class IAction;
class IArray;
class ICopyProgressListener;
class IEnum;
class IFileInformation;
class IFileTimes;
class ILocalCopyProgressListener;
class IProcessorInformation;
class IURI;
class IWorkLoopListener;
struct IdleCallback;

/// The process-wide system object: files and folders by URI, the machine and its user, sub-systems and the work
/// loop. getSystem() gives it; cast it to win32::IWin32System for what only Windows has.
///
/// Operations marked "Locked" hold the system mutex; all others take no lock of the system object and are as safe for
/// concurrent callers as the Windows calls and services under them. Its worker and worker-manager operations are
/// locked too. File operations on "file" URIs go to the object's own Windows file system, on any other scheme to the
/// file-system manager; an operation on two URIs uses its own file system only when both are "file" URIs.
class ISystem : public virtual IWorkerManager {
 public:
  /// The locale names of the user's and the system's default locales, such as "de-DE". Throw CException when
  /// Windows cannot tell them.
  virtual String getUserLanguage() = 0;
  virtual String getSystemLanguage() = 0;
  /// The NetBIOS computer name; the empty string, never the null one, when it cannot be read.
  virtual String getComputerName() = 0;
  virtual int32_t getCurrentProcessId() = 0;
  /// The version numbers and the display name. Throws CException when Windows tells no version.
  virtual COSVersionInfo getOSVersion() = 0;
  /// One of four fixed texts on the state of Controlled Folder Access for this program.
  virtual String getControlledFolderAccessText() = 0;
  virtual void getMemoryStatus(MemoryStatus& status) = 0;
  /// Logical processors.
  virtual int32_t getNumberOfProcessors() = 0;
  /// A new description of the processor.
  virtual P<IProcessorInformation> getProcessorInformation() = 0;
  /// The address of the head of the idle-callback list; link and unlink nodes with the system mutex held.
  virtual IdleCallback** getIdleCallbacks() = 0;
  /// The shell's "open" of the URI: a local path, or the text of a URI of another scheme. Whether it opened is not
  /// told.
  virtual void open(const IURI* uri) = 0;

  /// Locked. Adds the object under the type; one object may be registered twice.
  virtual void registerSubSystem(const String& type, IBase* object) = 0;
  /// Locked. False when the object was not registered under the type.
  virtual bool unregisterSubSystem(const String& type, IBase* object) = 0;
  /// Locked. The first object of the type; throws CNoSuchObjectError when there is none.
  virtual P<IBase> getSubSystem(const String& type) = 0;
  /// Locked. The first object of the type, or null.
  virtual P<IBase> findSubSystem(const String& type) = 0;
  /// Locked. Every object of the type, in the order registered.
  virtual P<IEnum> getSubSystems(const String& type) = 0;

  /// The process's main module.
  virtual P<IURI> getExecutableURI() = 0;
  /// The program that opens the file, or null when none is registered for it.
  virtual P<IURI> getAssociatedExecutable(const IURI* file) = 0;
  /// The user's local application-data and desktop folders, or null when neither the shell nor the registry can
  /// tell them.
  virtual P<IURI> getLocalAppDataFolder() = 0;
  virtual P<IURI> getDesktopFolder() = 0;
  /// The current directory, as a folder URI. Throws when Windows cannot tell it.
  virtual P<IURI> getCurrentFolder() = 0;
  /// The user's logon name. Throws when Windows cannot tell it.
  virtual String getUserName() = 0;
  /// The "file" URI of a folder of the user, or null. Kinds: 0 and 4 documents, 1 music, 2 videos, 3 pictures,
  /// 5 start-up, 6 to 8 the shared pictures, videos and music, 9 the profile, 10 the network, 11 the computer. A kind
  /// whose folder is missing here, or an unknown kind, gives the documents folder.
  virtual P<IURI> getDocumentsFolder(int32_t kind) = 0;
  /// The same folders as "shellid" URIs, for kinds 0 to 9 (8 as a "file" URI where it has a path).
  virtual P<IURI> getSpecialFolder(int32_t kind) = 0;
  /// The Windows folder, as a folder URI. Throws when Windows cannot tell it.
  virtual P<IURI> getWindowsFolder() = 0;
  /// The temporary folder, as a folder URI.
  virtual P<IURI> getTempFolder() = 0;
  /// A new empty file in the temporary folder, remembered for deleteTempFiles().
  virtual P<IURI> createTempFile(const String& prefix, const String& suffix) = 0;
  /// Deletes the remembered temporary files that are still there and forgets them all. Stops at the first error and
  /// then remembers them still. Not to be called while another thread makes temporary files.
  virtual void deleteTempFiles() = 0;
  /// A new empty file in the folder, named prefix, eight random upper-case hexadecimal digits and suffix; the folder
  /// is made first when it is missing. No two callers get one name, in this process or another. Throws when no
  /// free name was found.
  virtual P<IURI> createUniqueFile(const IURI* folder, const String& prefix, const String& suffix) = 0;
  /// A new folder in the temporary folder; it is not remembered.
  virtual P<IURI> createTempFolder(const String& prefix, const String& suffix) = 0;
  /// A new folder, named as createUniqueFile() names files; its URI ends with "/". Throws with the last failure's
  /// text when no free name was found.
  virtual P<IURI> createUniqueFolder(const IURI* folder, const String& prefix, const String& suffix) = 0;
  /// "\r\n".
  virtual String getLineSeparator() = 0;

  /// A file, not a folder, exists.
  virtual bool fileExists(const IURI* uri) = 0;
  /// A folder exists, whether or not the URI ends with "/".
  virtual bool isFolder(const IURI* uri) = 0;
  /// In bytes; throws CFileNotFoundError for a missing file.
  virtual int64_t getFileSize(const IURI* uri) = 0;
  virtual P<IFileInformation> getFileInformation(const IURI* uri) = 0;
  /// The URI's volume is removable; false for a URI that no Windows volume holds.
  virtual bool isRemovableDrive(const IURI* uri) = 0;
  /// Waits until the local file opens without sharing, trying at least every 100 ms; false when the time ran out,
  /// and at once for a URI that is not a "file" URI. A negative time-out waits without limit. Without `mustExist` a
  /// missing file counts as free: the file that a try made is deleted again.
  virtual bool waitForExclusiveAccess(const IURI* uri, int32_t timeoutMillis, int32_t pollMillis, bool mustExist) = 0;
  /// Moves a file, replacing the target only with `overwrite`; a file is never replaced by itself. The listener hears
  /// (0, size) before a local move and (size, size) after it. Throws CFileNotFoundError for a missing local source
  /// and CFileError, naming both paths and the system's code, when the move fails.
  virtual void moveFile(const IURI* source, const IURI* target, bool overwrite, ICopyProgressListener* listener) = 0;
  virtual void moveFile(const IURI* source, const IURI* target, bool overwrite) = 0;
  /// Moves a folder with all it holds. With `overwrite` an existing target folder is replaced, and stays as it was
  /// when the move fails. A folder is not moved onto itself, into itself or onto a folder that holds it. Throws
  /// CFileError, naming both URIs, when the move fails.
  virtual void moveFolder(const IURI* source, const IURI* target, bool overwrite) = 0;
  /// Copies a file; true unless the listener cancelled. Throws when the copy fails: CFileError for an existing target
  /// without `overwrite` and for a local copy that Windows refuses.
  virtual bool copyFile(const IURI* source, const IURI* target, bool overwrite, ICopyProgressListener* listener) = 0;
  virtual bool copyFile(const IURI* source, const IURI* target, bool overwrite) = 0;
  /// The local copy of `source` in `folder`, under its name made fit for Windows and, when that is taken, with a
  /// random number before its extension; a "file" URI is its own copy. Null when no file system knows the source or
  /// the listener cancelled; the part already copied then stays. The listener may be null.
  virtual P<IURI> copyToLocalFile(const IURI* folder, const IURI* source, ILocalCopyProgressListener* listener) = 0;
  /// False for an empty URI and for a file that is not there; other failures throw.
  virtual bool deleteFile(const IURI* uri) = 0;
  /// Sends the file to the recycle bin.
  virtual bool deleteFileUndoable(const IURI* uri) = 0;
  /// An empty folder. False for an empty URI and for a folder that is not there.
  virtual bool deleteFolder(const IURI* uri) = 0;
  /// The folder and all it holds.
  virtual bool deleteFolderRecursive(const IURI* uri) = 0;
  /// Sends the folder, with all it holds, to the recycle bin.
  virtual bool deleteFolderUndoable(const IURI* uri) = 0;
  /// Makes the folder and the missing ones above it. Throws when it cannot be made, or when it exists and
  /// `failIfExists`.
  virtual void createFolder(const IURI* uri, bool failIfExists) = 0;
  /// Makes the missing parents first, one by one.
  virtual void createFolders(const IURI* uri, bool failIfExists) = 0;

  /// Locked between messages. Runs the message loop on this thread until a stop is requested; the object's message
  /// window and timer belong to the thread that first asked for it, so run it there.
  virtual void runWorkLoop() = 0;
  /// Waits for one message, then handles it locked.
  virtual void processNextMessage() = 0;
  /// Locked. Handles one waiting message; false when there was none.
  virtual bool tryProcessMessage() = 0;
  /// Locked; any thread. Queues the action, with a reference, for the next timer pass.
  virtual void postAction(IAction* action) = 0;
  /// Locked; any thread. Ends the work loop; the request cannot be taken back.
  virtual void requestStop() = 0;
  /// Locked, as are the exit code's two operations.
  virtual bool isStopRequested() = 0;
  virtual void setExitCode(int32_t code) = 0;
  virtual int32_t getExitCode() = 0;

  /// The local path of a "file" URI, or of one without a scheme. Any other scheme gives its text when
  /// `keepOtherSchemes`, else the empty text.
  virtual String uriToLocalPath(const IURI* uri, bool keepOtherSchemes) = 0;
  virtual P<IURI> localPathToURI(const String& path) = 0;
  virtual bool isRelativePath(const String& path) = 0;
  virtual bool isTouchEnabled() = 0;
  /// Locked. Drops the message window and timer, or makes new ones on the calling thread.
  virtual void setUseMessageWindow(bool use) = 0;
  /// Told whenever the work loop's queue has drained. The frail form keeps no reference.
  virtual void addFrailWorkLoopListener(IWorkLoopListener* listener) = 0;
  virtual void addWorkLoopListener(IWorkLoopListener* listener) = 0;
  virtual bool removeWorkLoopListener(IWorkLoopListener* listener) = 0;
  /// The IDisplayInformation of every display attached to the desktop.
  virtual P<IArray> getDisplayInformation() = 0;
  /// The IGraphicsAdapter of every video controller; empty when the management service cannot be asked.
  virtual P<IArray> getGraphicsAdapters() = 0;
  /// An enumerator of the INetworkAdapterInformation of every Ethernet and wireless adapter.
  virtual P<IEnum> getNetworkAdapters() = 0;
  /// The three times of the file. A local file that cannot be read gives times of 0.
  virtual P<IFileTimes> getFileTimes(const IURI* uri) = 0;
  /// The name with every character that a file name cannot hold replaced.
  virtual String makeValidFileName(const String& name, const String& replacement) = 0;
  virtual String makeValidPath(const String& path, const String& replacement, bool keepDriveColon) = 0;
  /// 2 keeps the state, 4 keeps the display on, 8 keeps the system awake; false when Windows refused.
  virtual bool setThreadExecutionState(int32_t flags) = 0;
  /// Where `source`, under `sourceRoot`, goes under `targetRoot`, with names from another file system made fit for
  /// a local target. Null when `source` is empty, when a root needed is no absolute folder URI, or when the place
  /// would lie outside `targetRoot`.
  virtual P<IURI> mapToTargetURI(const IURI* source, const IURI* sourceRoot, const IURI* targetRoot) = 0;
  /// Asked of Windows once per process.
  virtual bool isProcessDpiAware() = 0;
  /// 0 unaware, 1 system aware, 2 per-monitor aware.
  virtual int32_t getProcessDpiAwareness() = 0;
};

/// The process-wide system object, made on the first request on the calling thread, whose message window and timer
/// then belong to that thread.
const P<ISystem>& getSystem();

}  // namespace zorp
