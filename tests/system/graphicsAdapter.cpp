/*
 * Checks how WMI values are converted to numbers and text and how CGraphicsAdapter and CWmiWrapper
 * build on that. Most tests need no WMI service: they make VARIANTs by hand or put them in a
 * FakeObject, which the code under test queries like a real management object. The conversions
 * clear the VARIANT they are given, so ownership of its contents passes to them. The last tests
 * use the real service, once with a working connection and once with a failed one.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "support/text.h"
#include "zorp/win32/CGraphicsAdapter.h"
#include "zorp/win32/CWmiWrapper.h"
#include "zorp/win32/resources.h"
#include "zorp/win32/wmiProperties.h"

namespace zorp::win32 {
namespace {

using test::text;

VARIANT intVariant(LONG value) {
  VARIANT variant;
  VariantInit(&variant);
  V_VT(&variant) = VT_I4;
  V_I4(&variant) = value;
  return variant;
}

// Allocates the text, so the VARIANT must be cleared by whoever ends up with it; here the
// conversions or the FakeObject do that.
VARIANT textVariant(const wchar_t* value) {
  VARIANT variant;
  VariantInit(&variant);
  V_VT(&variant) = VT_BSTR;
  V_BSTR(&variant) = SysAllocString(value);
  return variant;
}

// A property that exists but has no value, as opposed to VT_EMPTY, which the tests use to
// recognise a cleared VARIANT.
VARIANT nullVariant() {
  VARIANT variant;
  VariantInit(&variant);
  V_VT(&variant) = VT_NULL;
  return variant;
}

/// A management object that holds a table of properties and knows nothing else.
class FakeObject : public IWbemClassObject {
 public:
  // Owns its VARIANTs: the tests move freshly made ones in, and the destructor clears them.
  std::map<std::wstring, VARIANT> properties;
  // Starts at 1 for the test itself. A test can compare it afterwards to see whether every AddRef
  // was matched by a Release.
  LONG references = 1;

  ~FakeObject() {
    for (auto& [name, value] : properties) VariantClear(&value);
  }

  HRESULT STDMETHODCALLTYPE Get(LPCWSTR name, LONG, VARIANT* value, CIMTYPE*, LONG*) override {
    // The lookup is by exact name, while a missing one gives the same error code as WMI and leaves
    // the caller's VARIANT alone.
    const auto found = properties.find(name);
    if (found == properties.end()) return WBEM_E_NOT_FOUND;
    // Copies text as well, so the caller can clear its result without damaging the table. The
    // target must be initialised, since VariantCopy clears it first.
    return VariantCopy(value, &found->second);
  }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references; }
  // Only counts and never deletes, because the tests keep the object on the stack.
  ULONG STDMETHODCALLTYPE Release() override { return --references; }
  HRESULT STDMETHODCALLTYPE GetQualifierSet(IWbemQualifierSet**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Put(LPCWSTR, LONG, VARIANT*, CIMTYPE) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Delete(LPCWSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetNames(LPCWSTR, LONG, VARIANT*, SAFEARRAY**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE BeginEnumeration(LONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Next(LONG, BSTR*, VARIANT*, CIMTYPE*, LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE EndEnumeration() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetPropertyQualifierSet(LPCWSTR, IWbemQualifierSet**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Clone(IWbemClassObject**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetObjectText(LONG, BSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SpawnDerivedClass(LONG, IWbemClassObject**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SpawnInstance(LONG, IWbemClassObject**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE CompareTo(LONG, IWbemClassObject*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetPropertyOrigin(LPCWSTR, BSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE InheritsFrom(LPCWSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetMethod(LPCWSTR, LONG, IWbemClassObject**, IWbemClassObject**) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE PutMethod(LPCWSTR, LONG, IWbemClassObject*, IWbemClassObject*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE DeleteMethod(LPCWSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE BeginMethodEnumeration(LONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE NextMethod(LONG, BSTR*, IWbemClassObject**, IWbemClassObject**) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE EndMethodEnumeration() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetMethodQualifierSet(LPCWSTR, IWbemQualifierSet**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetMethodOrigin(LPCWSTR, BSTR*) override { return E_NOTIMPL; }
};

// Text that holds a number is accepted too. On failure the output is set to -1, so it never keeps
// its earlier value.
TEST(WmiProperties, ReadNumbersOfAnyIntegerTypeAndFailOnNothing) {
  const struct {
    const char* name;
    VARIANT value;
    HRESULT result;
    int32_t expected;
  } cases[] = {
      {"a number", intVariant(42), S_OK, 42},
      {"a numeric text", textVariant(L"17"), S_OK, 17},
      {"null", nullVariant(), E_FAIL, -1},
      {"no number", textVariant(L"many"), DISP_E_TYPEMISMATCH, -1},
  };
  // Copying the row copies only the pointer to the text, and the conversion frees that text. Each
  // row can therefore be converted once, and the table must not be used afterwards.
  for (auto c : cases) {
    int32_t value = 0;
    EXPECT_EQ(variantToInt(c.value, &value), c.result) << c.name;
    EXPECT_EQ(value, c.expected) << c.name;
    // VT_EMPTY shows that the VARIANT was cleared, on failure as well as on success.
    EXPECT_EQ(V_VT(&c.value), VT_EMPTY) << c.name;
  }
}

TEST(WmiProperties, ReadSixtyFourBitNumbers) {
  VARIANT big;
  VariantInit(&big);
  V_VT(&big) = VT_UI8;
  // Too large for 32 bits: cut down, it would read as 1'705'032'704.
  V_UI8(&big) = 6'000'000'000ull;
  int64_t value = 0;
  EXPECT_EQ(variantToInt64(big, &value), S_OK);
  EXPECT_EQ(value, 6'000'000'000);

  // A 32-bit number must be widened with its sign, so -5 stays -5 and does not become a large
  // positive value.
  VARIANT negative = intVariant(-5);
  EXPECT_EQ(variantToInt64(negative, &value), S_OK);
  EXPECT_EQ(value, -5);

  VARIANT nothing = nullVariant();
  EXPECT_EQ(variantToInt64(nothing, &value), E_FAIL);
  // The -5 from the previous call must have been replaced, although this call failed.
  EXPECT_EQ(value, -1);
}

// Unlike the numbers, a null succeeds here and gives an empty text.
TEST(WmiProperties, ReadTextAndTheTextOfNumbers) {
  const struct {
    const char* name;
    VARIANT value;
    HRESULT result;
    const char* expected;
  } cases[] = {
      {"text", textVariant(L"Caf\u00e9"), S_OK, "Caf\u00e9"},
      {"a number", intVariant(22), S_OK, "22"},
      {"null", nullVariant(), S_OK, ""},
  };
  for (auto c : cases) {
    String value;
    EXPECT_EQ(variantToString(c.value, &value), c.result) << c.name;
    EXPECT_EQ(text(value), c.expected) << c.name;
  }

  // An array of texts is no text: its payload is the array.
  VARIANT texts;
  VariantInit(&texts);
  // Two elements, counted from index 0.
  SAFEARRAYBOUND bounds{2, 0};
  V_VT(&texts) = VT_ARRAY | VT_BSTR;
  V_ARRAY(&texts) = SafeArrayCreate(VT_BSTR, 1, &bounds);
  // Filled beforehand to prove that a failing conversion empties the output.
  String fromArray = String("left over");
  EXPECT_EQ(variantToString(texts, &fromArray), E_FAIL);
  EXPECT_EQ(text(fromArray), "");
  EXPECT_EQ(V_VT(&texts), VT_EMPTY);

  BSTR referenced = SysAllocString(L"by reference");
  VARIANT reference;
  VariantInit(&reference);
  V_VT(&reference) = VT_BSTR | VT_BYREF;
  // The VARIANT only points to the text. Clearing it does not free the text, so the test does that
  // itself at the end.
  V_BSTRREF(&reference) = &referenced;
  String value;
  EXPECT_EQ(variantToString(reference, &value), S_OK);
  EXPECT_EQ(text(value), "by reference");
  SysFreeString(referenced);
}

TEST(WmiProperties, AMissingPropertyGivesItsFailureAndTheDefault) {
  FakeObject object;
  int32_t number = 0;
  // The cast is needed because WBEM_E_NOT_FOUND is an enumerator and not an HRESULT.
  EXPECT_EQ(getWmiIntProperty(&object, String("Missing"), &number), static_cast<HRESULT>(WBEM_E_NOT_FOUND));
  EXPECT_EQ(number, -1);
  String textValue = String("left over");
  EXPECT_EQ(getWmiStringProperty(&object, String("Missing"), &textValue), static_cast<HRESULT>(WBEM_E_NOT_FOUND));
  EXPECT_EQ(text(textValue), "");
}

TEST(GraphicsAdapter, ReadsTheControllersPropertiesWithTheirDefaults) {
  FakeObject object;
  object.properties[L"DeviceID"] = textVariant(L"VideoController1");
  object.properties[L"Name"] = textVariant(L"Test Graphics");
  object.properties[L"DriverVersion"] = textVariant(L"1.2.3");
  // Stored in a LONG this is -1'073'741'824. The adapter has to take the bits as unsigned to
  // arrive at 3'221'225'472 bytes.
  object.properties[L"AdapterRAM"] = intVariant(static_cast<LONG>(0xC0000000u));  // 3 GiB in a signed 32-bit value
  object.properties[L"ConfigManagerErrorCode"] = intVariant(0);
  object.properties[L"CurrentBitsPerPixel"] = intVariant(32);
  // A null width must turn into 0 without spoiling the height, giving 0 by 1080 below.
  object.properties[L"CurrentHorizontalResolution"] = nullVariant();
  object.properties[L"CurrentVerticalResolution"] = intVariant(1080);

  const P<CGraphicsAdapter> adapter = makeObject<CGraphicsAdapter>(&object);
  EXPECT_EQ(text(adapter->getDeviceId()), "VideoController1");
  EXPECT_EQ(text(adapter->getName()), "Test Graphics");
  // This property and the refresh rate were never put in the table, so they show the defaults for
  // missing ones: an empty text and 0.
  EXPECT_EQ(text(adapter->getInstalledDisplayDrivers()), "");
  EXPECT_EQ(text(adapter->getDriverVersion()), "1.2.3");
  EXPECT_EQ(adapter->getAdapterRAM(), 3 * (int64_t{1} << 30));
  EXPECT_EQ(adapter->getConfigManagerErrorCode(), 0);
  EXPECT_EQ(adapter->getCurrentBitsPerPixel(), 32);
  EXPECT_EQ(adapter->getCurrentRefreshRate(), 0);
  EXPECT_EQ(adapter->getCurrentResolution(), (Size{0, 1080}));
  // The adapter is still alive here, so it must not be holding a reference to the object.
  EXPECT_EQ(object.references, 1);
}

// With no object at all the refresh rate is -1, where a missing property of an existing object
// gave 0. The resolution is 0 by 0 in place of negative sizes.
TEST(GraphicsAdapter, WithoutAnObjectEveryValueIsItsDefault) {
  const P<CGraphicsAdapter> adapter = makeObject<CGraphicsAdapter>(nullptr);
  EXPECT_EQ(text(adapter->getName()), "");
  EXPECT_EQ(adapter->getAdapterRAM(), -1);
  EXPECT_EQ(adapter->getConfigManagerErrorCode(), -1);
  EXPECT_EQ(adapter->getCurrentBitsPerPixel(), -1);
  EXPECT_EQ(adapter->getCurrentRefreshRate(), -1);
  EXPECT_EQ(adapter->getCurrentResolution(), (Size{0, 0}));
}

// Needs a running WMI service and at least one video controller on the machine.
TEST(WmiWrapper, FindsTheVideoControllersOfThisMachine) {
  const P<CWmiWrapper> wmi = makeObject<CWmiWrapper>(false);
  ASSERT_GE(wmi->getLastResult(), 0);
  TComPtr<IEnumWbemClassObject> objects;
  ASSERT_GE(wmi->query(String("SELECT * FROM Win32_VideoController"), objects.put(),
                       WBEM_FLAG_RETURN_IMMEDIATELY | WBEM_FLAG_FORWARD_ONLY, nullptr),
            0);
  int found = 0;
  for (;;) {
    // Declared inside the loop so that each object is released before the next one is fetched.
    TComPtr<IWbemClassObject> object;
    ULONG returned = 0;
    // Asks for one object at a time and waits without limit. The end of the list and an error both
    // leave the loop; the count below catches the case where nothing was delivered.
    if (objects->Next(static_cast<LONG>(WBEM_INFINITE), 1, object.put(), &returned) != WBEM_S_NO_ERROR) break;
    const P<CGraphicsAdapter> adapter = makeObject<CGraphicsAdapter>(object.get());
    EXPECT_FALSE(adapter->getName()->isNull());
    ++found;
  }
  EXPECT_GE(found, 1);
}

/// A wrapper whose connection failed: its namespace does not exist.
class UnconnectedWmi : public CWmiWrapper {
 public:
  UnconnectedWmi() : CWmiWrapper(L"ROOT\\zorp-no-such-namespace", false) {}
};

TEST(WmiWrapper, AQueryWithoutAConnectionFailsWithoutAsking) {
  const P<CWmiWrapper> wmi = makeObject<UnconnectedWmi>();
  ASSERT_LT(wmi->getLastResult(), 0);
  // A pointer that is not null and is never followed. It shows that query itself sets the output
  // to null when it fails.
  auto* objects = reinterpret_cast<IEnumWbemClassObject*>(1);
  EXPECT_EQ(wmi->query(String("SELECT * FROM Win32_VideoController"), &objects, 0, nullptr),
            HRESULT_FROM_WIN32(ERROR_INVALID_HANDLE));
  EXPECT_EQ(objects, nullptr);
  // The failed query replaces the connection's error as the last result.
  EXPECT_EQ(wmi->getLastResult(), HRESULT_FROM_WIN32(ERROR_INVALID_HANDLE));
}

}  // namespace
}  // namespace zorp::win32
