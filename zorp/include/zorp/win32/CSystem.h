#pragma once

#include <windows.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "zorp/CWorkerManager.h"
#include "zorp/IMutex.h"
#include "zorp/IPathes.h"
#include "zorp/String.h"
#include "zorp/TFrailArray.h"
#include "zorp/win32/CMessageWindow.h"
#include "zorp/win32/CWindowTimer.h"
#include "zorp/win32/IWin32System.h"
#include "zorp/win32/IWin32SystemMessageHandler.h"

namespace zorp {
class IFileSystem;
}

namespace zorp::win32 {

/// The Windows system object, the one implementation of ISystem and IWin32System; getSystem() gives it. It is also
/// the top worker manager of the library: its workers run from its own window timer.
///
/// The message window and the window timer belong to the thread that made the object, and only that thread should
/// run the work loop. Which operations take the system mutex is told on ISystem.
class CSystem : public CWorkerManager, public virtual IWin32System, public CWindowTimer::ITimerListener {
 public:
  /// Builds the message window and the timer on the calling thread. Throws what their creation throws.
  CSystem();
  /// Stops the timer and lets go of every worker. The temporary files stay on disk unless deleteTempFiles() ran.
  ~CSystem() override;

  // Languages and folders of the user
  String getUserLanguage() override;
  String getSystemLanguage() override;
  P<IURI> getLocalAppDataFolder() override;
  P<IURI> getDesktopFolder() override;
  P<IURI> getDocumentsFolder(int32_t kind) override;
  P<IURI> getSpecialFolder(int32_t kind) override;
  P<IURI> getTempFolder() override;
  P<IURI> getSpecialFolderURI(int32_t csidl) override;

  // The machine, the user and the process
  String getComputerName() override;
  int32_t getCurrentProcessId() override;
  void getMemoryStatus(MemoryStatus& status) override;
  int32_t getNumberOfProcessors() override;
  P<IProcessorInformation> getProcessorInformation() override;
  String getUserName() override;
  P<IArray> getDisplayInformation() override;
  P<IArray> getGraphicsAdapters() override;
  P<IEnum> getNetworkAdapters() override;
  int32_t getProcessDpiAwareness() override;

  // The operating system and its libraries
  COSVersionInfo getOSVersion() override;
  int32_t getDllVersion(const String& dllName) override;
  int32_t getShell32Version() override;
  int32_t getShlwapiVersion() override;
  int32_t getComctl32Version() override;
  bool isShell32VersionAtLeast(int32_t major, int32_t minor) override;
  bool isShlwapiVersionAtLeast(int32_t major, int32_t minor) override;
  bool isComctl32VersionAtLeast(int32_t major, int32_t minor) override;
  bool isWindowsNT() override;
  bool isWin98OrWin2000OrLater() override;
  bool isWinMEOrWin2000OrLater() override;
  bool isWin2000OrLater() override;
  bool isWinXP() override;
  bool isWinXPOrLater() override;
  bool isVistaOrLater() override;
  bool isWin7OrLater() override;
  bool isWin8OrLater() override;
  bool isTouchEnabled() override;
  bool setThreadExecutionState(int32_t flags) override;
  bool isProcessDpiAware() override;
  String getControlledFolderAccessText() override;

  // Sub-systems
  void registerSubSystem(const String& type, IBase* object) override;
  bool unregisterSubSystem(const String& type, IBase* object) override;
  P<IBase> getSubSystem(const String& type) override;
  P<IBase> findSubSystem(const String& type) override;
  P<IEnum> getSubSystems(const String& type) override;

  // Files and folders. The tests, sizes, times, moves, new files and exclusive-access waits of local files reach
  // exactly the item that a URI names, also where a name ends in a dot or a blank, which Windows would otherwise drop;
  // the copies, deletions, folders and file information are those of the Windows file system.
  void open(const IURI* uri) override;
  P<IURI> getExecutableURI() override;
  P<IURI> getAssociatedExecutable(const IURI* file) override;
  P<IURI> getCurrentFolder() override;
  P<IURI> getWindowsFolder() override;
  P<IURI> createTempFile(const String& prefix, const String& suffix) override;
  void deleteTempFiles() override;
  P<IURI> createUniqueFile(const IURI* folder, const String& prefix, const String& suffix) override;
  P<IURI> createTempFolder(const String& prefix, const String& suffix) override;
  P<IURI> createUniqueFolder(const IURI* folder, const String& prefix, const String& suffix) override;
  bool fileExists(const IURI* uri) override;
  bool isFolder(const IURI* uri) override;
  int64_t getFileSize(const IURI* uri) override;
  P<IFileInformation> getFileInformation(const IURI* uri) override;
  P<IFileTimes> getFileTimes(const IURI* uri) override;
  bool copyFile(const IURI* source, const IURI* target, bool overwrite, ICopyProgressListener* listener) override;
  bool copyFile(const IURI* source, const IURI* target, bool overwrite) override;
  bool deleteFile(const IURI* uri) override;
  bool deleteFileUndoable(const IURI* uri) override;
  bool deleteFolder(const IURI* uri) override;
  bool deleteFolderRecursive(const IURI* uri) override;
  bool deleteFolderUndoable(const IURI* uri) override;
  void createFolder(const IURI* uri, bool failIfExists) override;
  void createFolders(const IURI* uri, bool failIfExists) override;
  P<IURI> copyToLocalFile(const IURI* folder, const IURI* source, ILocalCopyProgressListener* listener) override;
  P<IURI> mapToTargetURI(const IURI* source, const IURI* sourceRoot, const IURI* targetRoot) override;
  bool isRemovableDrive(const IURI* uri) override;
  bool waitForExclusiveAccess(const IURI* uri, int32_t timeoutMillis, int32_t pollMillis, bool mustExist) override;
  void moveFile(const IURI* source, const IURI* target, bool overwrite, ICopyProgressListener* listener) override;
  void moveFile(const IURI* source, const IURI* target, bool overwrite) override;
  void moveFolder(const IURI* source, const IURI* target, bool overwrite) override;

  // Names and paths
  String getLineSeparator() override;
  String uriToLocalPath(const IURI* uri, bool keepOtherSchemes) override;
  P<IURI> localPathToURI(const String& path) override;
  bool isRelativePath(const String& path) override;
  String makeValidFileName(const String& name, const String& replacement) override;
  String makeValidPath(const String& path, const String& replacement, bool keepDriveColon) override;

  // Shell item-ID lists
  ITEMIDLIST* splitIDList(const ITEMIDLIST* list, ITEMIDLIST** last) override;
  void* bindToParent(const ITEMIDLIST* list, REFIID iid, ITEMIDLIST** last) override;
  void* bindToObject(const ITEMIDLIST* list, REFIID iid) override;
  void* getUIObjectOf(const ITEMIDLIST* list, REFIID iid, HWND owner) override;
  ITEMIDLIST* getLinkTarget(const ITEMIDLIST* list, bool orSelf) override;
  IShellFolder* getDesktopShellFolder() override;
  String idListToPath(const ITEMIDLIST* list, bool resolveLink) override;
  P<IURI> idListToURI(const ITEMIDLIST* list, bool resolveLink) override;
  ITEMIDLIST* cloneIDList(const ITEMIDLIST* list) override;
  void shellFree(void* memory) override;
  void* shellAlloc(size_t size) override;
  bool isRecycleBin(const IURI* uri) override;

  // The work loop
  IdleCallback** getIdleCallbacks() override;
  void runWorkLoop() override;
  void processNextMessage() override;
  bool tryProcessMessage() override;
  void postAction(IAction* action) override;
  void requestStop() override;
  bool isStopRequested() override;
  void setExitCode(int32_t code) override;
  int32_t getExitCode() override;
  void setUseMessageWindow(bool use) override;
  void addFrailWorkLoopListener(IWorkLoopListener* listener) override;
  void addWorkLoopListener(IWorkLoopListener* listener) override;
  bool removeWorkLoopListener(IWorkLoopListener* listener) override;

  // Workers, each under the system mutex. work() is the timer pass.
  void work() override;
  int32_t getInterval() override;
  void addManager(IWorkerManager* manager) override;
  bool removeManager(IWorkerManager* manager) override;
  void addFrailWorker(IWorker* worker) override;
  void addWorker(IWorker* worker) override;
  void removeWorker(IWorker* worker) override;
  void updateInterval(IWorker* worker) override;

  /// Runs the timer pass.
  void onTimer(CWindowTimer* timer) override;

  /// Offers the message to the system-message handlers, the newest first; true when one took it.
  virtual bool dispatchSystemMessage(MSG* message);

  /// The display name of the system that the record describes. Throws CException "Unsupported OS" for NT 4.0 and
  /// older.
  static String buildOSDisplayName(OSVERSIONINFOEXW version);
  /// 0 Controlled Folder Access is off, 1 on and this program allowed, 2 on and not allowed, 3 unknown.
  int32_t getControlledFolderAccessState();
  /// The root folder of the first fixed drive from C: on, or null.
  P<IURI> getFirstFixedDrive();
  /// The known folder Local AppData as a folder URI, or null.
  P<IURI> getLocalAppDataKnownFolder();
  /// A text value of the registry, or `defaultValue` when it cannot be read.
  String readShellFolder(HKEY root, const String& keyPath, const String& valueName, const String& defaultValue);
  /// The "shellid" folder URI of a CSIDL value, or null.
  P<IURI> getSpecialFolderShellURI(int32_t csidl);

  /// The value that the library's version caches hold until they are first read.
  static constexpr int32_t kNotRead = -1;

 protected:
  /// The window timer's interval in milliseconds; 0 without a message window.
  int32_t getTimerInterval() const { return timer_ ? timer_->getInterval() : 0; }
  /// For classes that take messages before the work loop dispatches them. Kept without a reference.
  void addSystemMessageHandler(IWin32SystemMessageHandler* handler) { systemMessageHandlers_.add(handler, false); }
  bool removeSystemMessageHandler(IWin32SystemMessageHandler* handler) {
    return systemMessageHandlers_.remove(handler);
  }

 private:
  /// The objects registered under each type name, types in the order of their first registration.
  class SubSystems;

  void setUpMessageWindow();
  void dropMessageWindow();
  /// Hands the message to the system-message handlers or else to its window; true when a handler took it.
  bool handleMessage(MSG& message);
  /// Every idle callback, in list order, with the system mutex held.
  void runIdleCallbacks();
  void notifyWorkLoopListeners();
  bool isOwnTimerTick(const MSG& message) const;
  void initExecutableURI();
  /// The name as the single segment of a reference without scheme, resolved against the folder.
  static P<IURI> inFolder(const String& name, const IURI* folder);
  /// The path, with a closing "\" unless it ends in a separator, as a folder URI.
  P<IURI> asFolderURI(String path);
  /// The file system that serves a "file" URI, or the pair, when both are; the file-system manager otherwise.
  IFileSystem* fileSystemFor(const IURI* uri, const IURI* other = nullptr);
  /// The next number of the process-wide random generator, which other threads may be drawing from too.
  uint32_t drawRandomNumber();
  int32_t cachedDllVersion(std::atomic<int32_t>& cache, const wchar_t* dllName);

  P<IPathes> pathes_;
  P<CWindowTimer> timer_;
  TFrailArray<IWin32SystemMessageHandler> systemMessageHandlers_;
  TFrailArray<IWorkLoopListener> workLoopListeners_;
  P<CMessageWindow> messageWindow_;
  FARPROC getUserNameEx_ = nullptr;  // GetUserNameExW of secur32.dll, where it is found
  std::atomic<int32_t> shell32Version_ = kNotRead;
  std::atomic<int32_t> shlwapiVersion_ = kNotRead;
  std::atomic<int32_t> comctl32Version_ = kNotRead;
  P<IMutex> mutex_;
  std::unique_ptr<SubSystems> subSystems_;
  std::atomic<bool> stopRequested_ = false;
  int32_t exitCode_ = 0;
  std::vector<P<IAction>> actions_;
  std::vector<P<IURI>> tempFiles_;
  P<IURI> executableURI_;
  String lineSeparator_;
  IdleCallback* idleCallbacks_ = nullptr;
  P<IFileSystem> fileSystem_;
  P<IMutex> randomMutex_;
};

}  // namespace zorp::win32
