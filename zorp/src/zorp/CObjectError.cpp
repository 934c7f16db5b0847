#include "zorp/CObjectError.h"

namespace zorp {
namespace {

/// How the errors name the object they blame.
String describeObject(const IBase* object, const std::type_info* type) {
  if (object) return "object: " + object->toString();
  if (type) return String(("object class: " + getReadableName(*type)).c_str());
  return "unknown object";
}

bool hasCharacters(const String& text) { return !text->isEmpty(); }

std::string classOf(const IBase* object) { return object ? getReadableName(typeid(*object)) : "<null>"; }

String describeState(const String& detail, const IBase* object, const std::type_info* type) {
  return "The object is in an invalid state (" + describeObject(object, type) + "): " + detail + ".";
}

}  // namespace

CObjectError::CObjectError(const IBase* object, const std::type_info* type, const String& descriptionTemplate)
    : CObjectError(Texts{descriptionTemplate->isNull()
                             ? describeObject(object, type)
                             : descriptionTemplate.replace("%OBJECTDESC%", describeObject(object, type))}) {}

CObjectError::CObjectError(const Texts& texts) : CError(texts.description, texts.name) {}

CInvalidArgError::CInvalidArgError(const String& argumentText, const String& methodName, const IBase* object,
                                   const std::type_info* type)
    : CObjectError(Texts{"An invalid argument was passed to method '" +
                         (hasCharacters(methodName) ? methodName : String("unspecified method")) + "' of '" +
                         describeObject(object, type) +
                         "': " + (hasCharacters(argumentText) ? argumentText : String("unspecified argument"))}) {}

CMethodNotImplementedError::CMethodNotImplementedError(const String& methodName, const IBase* object,
                                                       const std::type_info* type)
    : CObjectError(Texts{"Method not implemented (" + describeObject(object, type) +
                         "): " + (hasCharacters(methodName) ? methodName + "." : String("unspecified method."))}) {}

CCastError::CCastError(const IBase* object, const std::type_info& targetType)
    : CObjectError(Texts{
          String(
              ("Error casting a '" + classOf(object) + "' object to '" + getReadableName(targetType) + "'.").c_str()),
          "Cast error"}) {}

CInvalidObjectStateError::CInvalidObjectStateError(const String& detail, const IBase* object,
                                                   const std::type_info* type)
    : CObjectError(Texts{describeState(detail, object, type)}) {}

CEndOfEnumError::CEndOfEnumError(const IBase* object, const std::type_info* type)
    : CInvalidObjectStateError("end of enumeration already reached", object, type) {}

namespace detail {

void raiseCastError(const IBase* object, const std::type_info& target) { throw CCastError(object, target); }

}  // namespace detail
}  // namespace zorp
