#pragma once

#include <windows.h>
#include <wbemidl.h>

#include <cstdint>

#include "zorp/CObject.h"
#include "zorp/String.h"
#include "zorp/win32/CWinString.h"
#include "zorp/win32/resources.h"

namespace zorp::win32 {

/// A connection to the management namespace "ROOT\CIMV2" for one enumeration: made, queried, released. It
/// initialises COM for the calling thread (multithreaded) and balances that itself; on a thread of another apartment
/// it goes on in that one. COM failures are not thrown: each step keeps its HRESULT as the last result, and the
/// wrapper is usable while that is not negative.
class CWmiWrapper : public CObject {
 public:
  /// With `administrativeLocator` the administrative locator class connects.
  explicit CWmiWrapper(bool administrativeLocator);
  ~CWmiWrapper() override;

  /// Runs the query in "WQL" and keeps its HRESULT as the last result. Without a connection the result is null and
  /// the HRESULT that of ERROR_INVALID_HANDLE, with no call made.
  virtual HRESULT query(const String& wql, IEnumWbemClassObject** result, int32_t flags, IWbemContext* context);
  virtual void setLastResult(HRESULT result) { lastResult_ = result; }
  virtual HRESULT getLastResult() { return lastResult_; }

 protected:
  /// Connects to another namespace.
  CWmiWrapper(const wchar_t* namespaceName, bool administrativeLocator);

 private:
  bool comInitialised_ = false;
  TComPtr<IWbemLocator> locator_;
  TComPtr<IWbemServices> services_;
  HRESULT lastResult_ = S_OK;
  CWinString queryLanguage_;
};

}  // namespace zorp::win32
