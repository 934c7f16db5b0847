#include "CFfmpeg05MetadataBase.h"

namespace ffmpeg05_meta {

bool CFfmpeg05MetadataBase::read(const wchar_t*) { return true; }
bool CFfmpeg05MetadataBase::write(const wchar_t*) { return true; }

void CFfmpeg05MetadataBase::addKeyframe(int64_t pts, int64_t pkt, int64_t srcpkt, int64_t dstpacket) {
  keyframes_.push_back({pts, pkt, srcpkt, dstpacket});
}

}  // namespace ffmpeg05_meta
