#pragma once

#include <typeinfo>

#include "zorp/CError.h"

// The errors that blame an object. Each describes it by its toString(), or failing that by `type`, or else as
// "unknown object". None keeps the object.
namespace zorp {

class CObjectError : public CError {
 public:
  /// "%OBJECTDESC%" in the template stands for the object's description, which is the whole message without one.
  explicit CObjectError(const IBase* object = nullptr, const std::type_info* type = nullptr,
                        const String& descriptionTemplate = {});

 protected:
  struct Texts {
    String description;
    String name = "Object error";
  };
  explicit CObjectError(const Texts& texts);
};

class CInvalidArgError : public CObjectError {
 public:
  explicit CInvalidArgError(const String& argumentText = {}, const String& methodName = {},
                            const IBase* object = nullptr, const std::type_info* type = nullptr);
};

/// An operation that this implementation of an interface does not offer.
class CMethodNotImplementedError : public CObjectError {
 public:
  explicit CMethodNotImplementedError(const String& methodName = {}, const IBase* object = nullptr,
                                      const std::type_info* type = nullptr);
};

class CCastError : public CObjectError {
 public:
  /// `object` is not null.
  CCastError(const IBase* object, const std::type_info& targetType);
};

class CInvalidObjectStateError : public CObjectError {
 public:
  explicit CInvalidObjectStateError(const String& detail, const IBase* object = nullptr,
                                    const std::type_info* type = nullptr);
};

/// An enumerator was asked for an element past its end.
class CEndOfEnumError : public CInvalidObjectStateError {
 public:
  explicit CEndOfEnumError(const IBase* object = nullptr, const std::type_info* type = nullptr);
};

}  // namespace zorp
