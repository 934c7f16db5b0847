/*
 * Looks up texts by key in a table guarded by a mutex, then in an optional fallback, and last
 * takes the caller's default. The free localize() asks the shared service, whose default is this
 * class.
 */
#include "zorp/CStringLocalizer.h"

#include "zorp/CGlobalObjFactory.h"
#include "zorp/CMutexLock.h"
#include "zorp/IMutexFactory.h"
#include "zorp/localize.h"

namespace zorp {

CStringLocalizer::CStringLocalizer() : texts_(true), mutex_(createMutex()) {}

CStringLocalizer::~CStringLocalizer() = default;

void CStringLocalizer::clear() {
  const CMutexLock lock(mutex_);
  texts_.clear();
}

void CStringLocalizer::setFallback(IStringLocalizer* fallback) {
  const CMutexLock lock(mutex_);
  fallback_ = fallback;
}

void CStringLocalizer::setText(const String& key, const String& text) {
  const CMutexLock lock(mutex_);
  texts_.setString(key, text);
}

String CStringLocalizer::localize(const String& key, const String& defaultText) {
  // Held during the fallback's lookup too, so a slow fallback also delays setText() and clear().
  const CMutexLock lock(mutex_);
  String text = texts_.getStringValue(key);
  // Only a null string counts as missing.
  if (!text->isNull()) return text;
  if (fallback_) return fallback_->localize(key, defaultText);
  return defaultText;
}

const P<IStringLocalizer>& getStringLocalizer() {
  return getService<IStringLocalizer, createDefault<IStringLocalizer, CStringLocalizer>>();
}

String localize(const String& key, const String& defaultText) {
  return getStringLocalizer()->localize(key, defaultText);
}

}  // namespace zorp
