#pragma once

#include <windows.h>
#include <wbemidl.h>

#include <cstdint>

#include "zorp/String.h"

// Readers of the properties of a management object. None throws for a COM failure: each gives its HRESULT and leaves
// its default in the value.
namespace zorp::win32 {

/// The property as it comes, in a variant that the caller clears.
HRESULT getWmiProperty(IWbemClassObject* object, const String& name, VARIANT* value);

/// A number of any integer type; the value is -1 when the property cannot be read, is null or is no number.
HRESULT getWmiIntProperty(IWbemClassObject* object, const String& name, int32_t* value);
HRESULT getWmiInt64Property(IWbemClassObject* object, const String& name, int64_t* value);

/// Text, or the text of any value that converts to it; the empty text when the property is empty or null.
HRESULT getWmiStringProperty(IWbemClassObject* object, const String& name, String* value);

/// The conversions of the readers above, on a variant read already. Each clears the variant.
HRESULT variantToInt(VARIANT& variant, int32_t* value);
HRESULT variantToInt64(VARIANT& variant, int64_t* value);
HRESULT variantToString(VARIANT& variant, String* value);

}  // namespace zorp::win32
