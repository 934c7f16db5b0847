#include "zorp/win32/CWmiWrapper.h"

namespace zorp::win32 {
namespace {

constexpr wchar_t kNamespace[] = L"ROOT\\CIMV2";

}  // namespace

CWmiWrapper::CWmiWrapper(bool administrativeLocator) : CWmiWrapper(kNamespace, administrativeLocator) {}

CWmiWrapper::CWmiWrapper(const wchar_t* namespaceName, bool administrativeLocator) : queryLanguage_(String("WQL")) {
  // Made before COM is initialised: should it fail, the constructor throws with nothing left to balance.
  const CWinString name{String(namespaceName)};
  lastResult_ = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
  comInitialised_ = SUCCEEDED(lastResult_);

  const CLSID& locatorClass = administrativeLocator ? CLSID_WbemAdministrativeLocator : CLSID_WbemLocator;
  lastResult_ = CoCreateInstance(locatorClass, nullptr, CLSCTX_INPROC_SERVER, IID_IWbemLocator,
                                 reinterpret_cast<void**>(locator_.put()));
  if (FAILED(lastResult_)) return;

  lastResult_ = locator_->ConnectServer(name, nullptr, nullptr, nullptr, 0, nullptr, nullptr, services_.put());
  if (FAILED(lastResult_)) return;

  lastResult_ = CoSetProxyBlanket(services_.get(), RPC_C_AUTHN_WINNT, RPC_C_AUTHZ_NONE, nullptr, RPC_C_AUTHN_LEVEL_CALL,
                                  RPC_C_IMP_LEVEL_IMPERSONATE, nullptr, EOAC_NONE);
}

CWmiWrapper::~CWmiWrapper() {
  services_.reset();
  locator_.reset();
  if (comInitialised_) CoUninitialize();
}

HRESULT CWmiWrapper::query(const String& wql, IEnumWbemClassObject** result, int32_t flags, IWbemContext* context) {
  if (!services_) {
    // Without a connection there is nothing to ask; a success code here would leave the caller with no enumerator.
    *result = nullptr;
    lastResult_ = HRESULT_FROM_WIN32(ERROR_INVALID_HANDLE);
    return lastResult_;
  }
  const CWinString text(wql);
  lastResult_ = services_->ExecQuery(queryLanguage_, text, flags, context, result);
  return lastResult_;
}

}  // namespace zorp::win32
