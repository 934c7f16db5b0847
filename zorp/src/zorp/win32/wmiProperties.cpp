#include "zorp/win32/wmiProperties.h"

#include <initializer_list>

#include "zorp/stringConv.h"
#include "zorp/win32/CWinString.h"

namespace zorp::win32 {
namespace {

bool holdsNothing(const VARIANT& variant) { return V_VT(&variant) == VT_EMPTY || V_VT(&variant) == VT_NULL; }

/// Converts in place to the first of the types that works; the last failure when none does.
HRESULT changeToFirstOf(VARIANT& variant, std::initializer_list<VARTYPE> types) {
  HRESULT result = E_FAIL;
  for (const VARTYPE type : types) {
    result = VariantChangeType(&variant, &variant, 0, type);
    if (SUCCEEDED(result)) break;
  }
  return result;
}

/// Where the value of a variant lies, through the reference when it holds one.
const void* payload(const VARIANT& variant) {
  return V_ISBYREF(&variant) ? variant.byref : static_cast<const void*>(&variant.llVal);
}

/// Converts to the first of `types` that works and reads the value as a `Number`: for a wider type, its lower bits.
template <typename Number>
HRESULT variantToNumber(VARIANT& variant, Number* value, std::initializer_list<VARTYPE> types) {
  *value = -1;
  if (holdsNothing(variant)) {
    VariantClear(&variant);
    return E_FAIL;
  }
  const HRESULT result = changeToFirstOf(variant, types);
  if (SUCCEEDED(result)) *value = *static_cast<const Number*>(payload(variant));
  VariantClear(&variant);
  return SUCCEEDED(result) ? S_OK : result;
}

/// Reads the property and converts it with `convert`; the value keeps -1 when the property cannot be read.
template <typename Number>
HRESULT getWmiNumberProperty(IWbemClassObject* object, const String& name, Number* value,
                             HRESULT (*convert)(VARIANT&, Number*)) {
  *value = -1;
  VARIANT variant;
  const HRESULT read = getWmiProperty(object, name, &variant);
  if (FAILED(read)) return read;
  return convert(variant, value);
}

}  // namespace

HRESULT getWmiProperty(IWbemClassObject* object, const String& name, VARIANT* value) {
  VariantInit(value);
  const CWinString propertyName(name);
  return object->Get(propertyName, 0, value, nullptr, nullptr);
}

HRESULT variantToInt(VARIANT& variant, int32_t* value) {
  return variantToNumber(variant, value, {VT_I4, VT_I8, VT_UI4, VT_UI8});
}

HRESULT variantToInt64(VARIANT& variant, int64_t* value) { return variantToNumber(variant, value, {VT_I8, VT_UI8}); }

HRESULT variantToString(VARIANT& variant, String* value) {
  *value = String::getEmpty();
  if (holdsNothing(variant)) {
    VariantClear(&variant);
    return S_OK;
  }
  // An array of texts has a text's base type, but its payload is the array: it must not be read as one text.
  const auto isText = [](const VARIANT& held) {
    const VARTYPE base = V_VT(&held) & VT_TYPEMASK;
    return !V_ISARRAY(&held) && (base == VT_BSTR || base == VT_LPWSTR || base == VT_LPSTR);
  };
  if (!isText(variant) && (FAILED(changeToFirstOf(variant, {VT_BSTR, VT_LPSTR})) || !isText(variant))) {
    VariantClear(&variant);
    return E_FAIL;
  }
  const VARTYPE type = V_VT(&variant) & VT_TYPEMASK;
  const void* text = *static_cast<const void* const*>(payload(variant));
  if (text) {
    *value = type == VT_LPSTR ? toCPString(static_cast<const char*>(text), -1)
                              : toWCharString(static_cast<const wchar_t*>(text), -1);
  }
  VariantClear(&variant);
  return S_OK;
}

HRESULT getWmiIntProperty(IWbemClassObject* object, const String& name, int32_t* value) {
  return getWmiNumberProperty(object, name, value, variantToInt);
}

HRESULT getWmiInt64Property(IWbemClassObject* object, const String& name, int64_t* value) {
  return getWmiNumberProperty(object, name, value, variantToInt64);
}

HRESULT getWmiStringProperty(IWbemClassObject* object, const String& name, String* value) {
  VARIANT variant;
  const HRESULT read = getWmiProperty(object, name, &variant);
  *value = String::getEmpty();
  if (FAILED(read)) return read;
  const HRESULT converted = variantToString(variant, value);
  return FAILED(converted) ? converted : read;
}

}  // namespace zorp::win32
