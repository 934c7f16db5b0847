// The accessors of the services that stand under the streams, and the creators that make their Windows forms.

#include "zorp/CGlobalObjFactory.h"
#include "zorp/CStreamManager.h"
#include "zorp/IPathes.h"
#include "zorp/ISignal.h"
#include "zorp/IThreadManager.h"
#include "zorp/ITimeManager.h"
#include "zorp/uriToLocalPath.h"
#include "zorp/win32/CDiskStreamFactory.h"
#include "zorp/win32/CPathes.h"
#include "zorp/win32/CSignalImpl.h"
#include "zorp/win32/CThreadManager.h"
#include "zorp/win32/CTimeManager.h"

namespace zorp {
namespace {

void createStreamManager(P<IStreamManager>& out) {
  const P<IStreamManager> manager = makeObject<CStreamManager>();
  manager->registerFactory(makeObject<win32::CDiskStreamFactory>());
  out = manager;
}

}  // namespace

const P<IStreamManager>& getStreamManager() { return getService<IStreamManager, createStreamManager>(); }

const P<IPathes>& getPathes() { return getService<IPathes, createDefault<IPathes, win32::CPathes>>(); }

const P<IThreadManager>& getThreadManager() {
  return getService<IThreadManager, createDefault<IThreadManager, win32::CThreadManager>>();
}

const P<ISignalFactory>& getSignalFactory() {
  return getService<ISignalFactory, createDefault<ISignalFactory, win32::CSignalFactory>>();
}

const P<ITimeManager>& getTimeManager() {
  return getService<ITimeManager, createDefault<ITimeManager, win32::CTimeManager>>();
}

// The answer of the system object, which asks the same path service. Going to that service directly keeps a file
// error raised on some other thread from making the system object there, with its window on that thread.
String uriToLocalPath(const IURI* uri, bool keepOtherSchemes) {
  return getPathes()->uriToLocalPath(uri, keepOtherSchemes);
}

}  // namespace zorp
