#pragma once

#include "zorp/CCPString.h"
#include "zorp/CGlobalObjFactory.h"
#include "zorp/CLatin1String.h"
#include "zorp/CUTF16String.h"
#include "zorp/CUTF32String.h"
#include "zorp/CUTF8String.h"
#include "zorp/CWCharString.h"

namespace zorp {

/// The null string of the string class Base: an empty string of that class that answers isNull() with true. There
/// is one per class and process, which lasts until the library is unloaded.
template <class Unit, class Base>
class TNullString : public Base {
 public:
  /// A copy of `text`, which is the empty text of Unit.
  explicit TNullString(const Unit* text) : Base(text) {}

  bool isNull() const override { return true; }

  static void create(P<IString>& out, const char* /*file*/, int /*line*/, const Unit* text) {
    out = makeObject<TNullString>(text);
  }

  /// The process-wide null string of Base.
  static const P<IString>& getInstance() { return getLastingService<IString, &createInstance>(); }

 private:
  static void createInstance(P<IString>& out) {
    // Room for the widest encoded zero: the UTF-16 null string takes its text as bytes and reads a whole unit.
    static constexpr Unit kEmpty[4] = {};
    create(out, "zorp/include/zorp/TNullString", __LINE__, kEmpty);
  }
};

using CNullCPString = TNullString<unsigned char, CCPString>;
using CNullLatin1String = TNullString<char, CLatin1String>;
using CNullUTF16String = TNullString<unsigned char, CUTF16String>;
using CNullUTF32String = TNullString<unsigned int, CUTF32String>;
using CNullUTF8String = TNullString<unsigned char, CUTF8String>;
using CNullWCharString = TNullString<wchar_t, CWCharString>;

}  // namespace zorp
