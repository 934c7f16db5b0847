#include "zorp/CException.h"

#include "zorp/CMemoryBlock.h"
#include "zorp/CObjectError.h"
#include "zorp/CThreadLocalStorage.h"
#include "zorp/ICharEncoding.h"
#include "zorp/stringConv.h"

namespace zorp {
namespace {

/// What what() gives when the description cannot be had as code-page text.
constexpr char kUnconvertibleDescription[] = "The description of this error could not be converted.";

/// The calling thread's buffer for what(), made on its first use.
IMemoryBlock& getTextBuffer(int32_t size) {
  IThreadLocalStorage* const storage = CThreadLocalStorage::getLibraryStorage();
  if (IBase* const object = storage->getObject()) return *castToOrThrow<IMemoryBlock>(object);
  P<IMemoryBlock> block;
  CMemoryBlock::create(block, __FILE__, __LINE__, size);
  storage->setObject(block);
  return *block;
}

}  // namespace

CException::CException(const String& description, const String& name) : name_(name), description_(description) {}

const char* CException::what() const noexcept {
  try {
    if (description_->hasEncoding(kCodePageTag) && description_->isZeroTerminated()) {
      return reinterpret_cast<const char*>(description_->getData());
    }
    const String text = toCPString(description_);
    const int32_t size = text->getSize() + 1;  // with the one byte that ends code-page text
    IMemoryBlock& buffer = getTextBuffer(size);
    buffer.reserve(size);
    buffer.setSize(0);
    buffer.append(text->getData(), text->getSize());
    buffer.append("", 1);
    return reinterpret_cast<const char*>(buffer.getConstData());
  } catch (...) {
    return kUnconvertibleDescription;
  }
}

String CException::getName() const { return name_; }

String CException::getDescription() const { return description_; }

P<CException> CException::clone() const { return makeObject<CException>(description_, name_); }

}  // namespace zorp
