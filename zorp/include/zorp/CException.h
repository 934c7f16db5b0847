#pragma once

#include <exception>

#include "zorp/CObject.h"
#include "zorp/String.h"

namespace zorp {

/// The root of every failure that the library raises. Exceptions are thrown by value and never change, so any thread
/// may read and copy them. The subclasses are in CError.h, CObjectError.h and CURIError.h.
class CException : public std::exception, public virtual CObject {
 public:
  /// Both texts are kept as they are, null or not.
  explicit CException(const String& description, const String& name = {});

  /// The description as code-page text, or a fixed text when it cannot be converted. Valid while the exception lives
  /// and until the calling thread asks any exception again.
  const char* what() const noexcept override;

  /// The kind of failure, such as "FileNotFoundError".
  virtual String getName() const;
  /// The message for people.
  virtual String getDescription() const;
  /// A plain CException with this name and description, whatever the class of this one.
  virtual P<CException> clone() const;

 private:
  String name_;
  String description_;
};

}  // namespace zorp
