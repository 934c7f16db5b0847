// Finishing the file: null packets up to a whole number of aligned units, the real arrival time stamps in place of
// the placeholders, and the metadata document.

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "v2udoza.h"
#include "zorp/CException.h"
#include "zorp/CURI.h"
#include "zorp/IPathes.h"
#include "zorp/stringConv.h"
#include "zorp/win32/CDiskIOStream.h"
#include "zorp/win32/localPaths.h"

using v2udoza::HostRef;

namespace {

constexpr double kFirstArrivalTime = 93'872'655.0;  // 27 MHz ticks
constexpr uint32_t kArrivalTimeWrap = uint32_t{1} << 30;
constexpr uint32_t kLargestArrivalTicks = 0x3FFFFFFF;
constexpr int64_t kTicksTimesPacketBytes = 27'000'000LL * 188;  // 5,076,000,000
constexpr int kPacketsPerBlock = 4096;                          // rewritten at a time: 768 KiB

// The disk stream's disposition, share and access codes.
constexpr int32_t kShareNone = 0;
constexpr int32_t kOpenExisting = 1;
constexpr int32_t kReadWrite = 3;

bool writeNullPackets(ruk_context* ctx, v2udoza_NodeData* data) {
  const int64_t rest = data->packetCount % v2udoza::kPacketsPerUnit;
  if (rest == 0) return true;
  auto* payload = static_cast<uint8_t*>(ruk_alloc(ctx, v2udoza::kPayloadSize));
  if (!payload) return false;
  std::fill_n(payload, v2udoza::kPayloadSize, uint8_t{0xFF});
  bool written = true;
  for (int64_t i = rest; i < v2udoza::kPacketsPerUnit && written; ++i) {
    written = v2udoza_writePesPackets(ctx, data, v2udoza::kNullPid, false, payload, v2udoza::kPayloadSize) != 0;
  }
  ruk_free(ctx, payload);
  return written;
}

/// Ticks of a rate sample as the smallest-value search counts them: the whole part, in 32 bits.
uint32_t wholeTicks(double ticks) {
  return ticks >= 4294967295.0 ? 0xFFFFFFFF : ticks > 0 ? static_cast<uint32_t>(ticks) : 0;
}

/// Writes the arrival time stamps of every packet, a block at a time; gives the smallest ticks per packet found.
/// Each stamp is the one before plus the ticks of the rate sample in force, which moves on to the next sample one
/// packet after each PCR packet; before the first PCR's next packet every stamp is the start value.
uint32_t rewriteArrivalStamps(zorp::win32::CDiskIOStream& file, const v2udoza_NodeData* data) {
  const std::vector<v2udoza_RateSample>& samples = data->rateSamples;
  double time = kFirstArrivalTime;
  size_t k = 0;
  uint32_t smallest = kLargestArrivalTicks;
  std::vector<uint8_t> block(static_cast<size_t>(kPacketsPerBlock) * v2udoza::kSourcePacketSize);
  for (int64_t first = 0; first < data->packetCount; first += kPacketsPerBlock) {
    const int64_t count = std::min<int64_t>(kPacketsPerBlock, data->packetCount - first);
    const int32_t bytes = static_cast<int32_t>(count * v2udoza::kSourcePacketSize);
    file.seek(first * v2udoza::kSourcePacketSize);
    if (file.read(block.data(), bytes) != bytes) throw zorp::CException("the target file could not be read back");
    for (int64_t i = first; i < first + count; ++i) {
      const uint32_t stamp = static_cast<uint32_t>(time);
      uint8_t* at = block.data() + (i - first) * v2udoza::kSourcePacketSize;
      at[0] = static_cast<uint8_t>(stamp >> 24);
      at[1] = static_cast<uint8_t>(stamp >> 16);
      at[2] = static_cast<uint8_t>(stamp >> 8);
      at[3] = static_cast<uint8_t>(stamp);
      if (!samples.empty()) time += samples[k].ticksPerPacket;
      if (time >= kArrivalTimeWrap) time = std::fmod(time, static_cast<double>(kArrivalTimeWrap));
      if (k + 1 < samples.size() && samples[k].packetIndex <= i) {
        ++k;
        smallest = std::min(smallest, wholeTicks(samples[k].ticksPerPacket));
      }
    }
    file.seek(first * v2udoza::kSourcePacketSize);
    file.write(block.data(), bytes);
  }
  return smallest;
}

/// Bytes of 188-byte packets per second, as a positive 32-bit value.
int32_t recordingRate(uint32_t smallestTicks) {
  const int64_t rate = kTicksTimesPacketBytes / std::max<uint32_t>(smallestTicks, 1);
  return static_cast<int32_t>(std::min<int64_t>(rate, 0x7FFFFFFF));
}

/// The path that the metadata document is written to: the host's for its URI; null when the host names none.
HostRef<ruk_string> metadataPath(ruk_context* ctx, const v2udoza_Stream& stream) {
  return HostRef<ruk_string>(ruk_uriToFilePath(ctx, ruk_stringGetValue(stream.metadataUri.get())));
}

zorp::String fromUTF8(const char* text) { return zorp::toUTF8String(text); }

/// Whether the metadata document would go to the target file itself: Windows opens the host's path as it stands.
bool namesTarget(ruk_string* metadataPath, const zorp::String& targetPath) {
  return zorp::win32::isSameLocalPlace(zorp::win32::windowsLocalPath(fromUTF8(ruk_stringGetValue(metadataPath))),
                                       targetPath);
}

constexpr char kMetadataIsTarget[] = "the \"muxer.metadatauri\" names the target file itself";

/// Memory that the host gave, freed through its context.
struct HostMemoryFree {
  ruk_context* ctx;
  void operator()(void* memory) const { ruk_free(ctx, memory); }
};

/// Writes the metadata document; "" when it was written, else why not. The host converts a relative URI from its
/// current folder, which may have moved since the open: the target is looked for once more.
std::string writeMetadataFile(ruk_context* ctx, const v2udoza_NodeData* data, v2udoza_Stream& stream) {
  const HostRef<ruk_string> path = metadataPath(ctx, stream);
  if (!path) return "could not write the muxer metadata file";
  if (namesTarget(path.get(), zorp::getPathes()->uriToLocalPath(data->reopenTarget.get(), false))) {
    return kMetadataIsTarget;
  }
  const std::unique_ptr<wchar_t, HostMemoryFree> widePath(ruk_utf8ToUTF16(ctx, ruk_stringGetValue(path.get())),
                                                          HostMemoryFree{ctx});
  if (!widePath || !stream.metadata->write(widePath.get())) return "could not write the muxer metadata file";
  return {};
}

/// Whether Windows opens a full path as a file: one on a drive or a share, not a device such as "\\.\aux".
bool isFilePath(const std::wstring& full) {
  if (full.size() >= 3 && full[1] == L':' && full[2] == L'\\') return true;
  return full.size() > 2 && full.starts_with(L"\\\\") && full[2] != L'.' && full[2] != L'?';
}

constexpr char kCannotStamp[] = "the target \"uri\" cannot be opened again to stamp it: ";

/// Works out the full local path at which the library's disk stream finds the target, the file that the finish
/// opens again. Gives why there is none, or "".
std::string findReopenPath(const v2udoza_NodeData* data, zorp::String& full) {
  zorp::P<zorp::IURI> uri;
  try {
    uri = zorp::makeObject<zorp::CURI>(fromUTF8(ruk_stringGetValue(data->targetUri.get())));
  } catch (const std::exception&) {
  }
  if (!uri || (uri->hasScheme() && !uri->isScheme("file")) || !uri->hasPath()) {
    return "the target \"uri\" must be a \"file\" URI or a reference without a scheme, with a path";
  }
  zorp::String path;
  try {
    path = zorp::getPathes()->uriToLocalPath(uri.get(), false);
  } catch (const std::exception& error) {
    return kCannotStamp + std::string(error.what());
  }
  // The disk stream names no file for a path that holds a zero character, where Windows would open a shorter one.
  if (path->isNull()) return kCannotStamp + std::string("its path holds a zero character");
  // The host and the disk stream open the path as it stands: where Windows drops a name's closing dots and blanks
  // or takes the name for a device, so do they.
  full = zorp::win32::windowsLocalPath(path);
  if (!isFilePath(zorp::toStdWString(full))) {
    return kCannotStamp + ("Windows opens \"" + zorp::toStdString(full) + "\" as a device, not as a file");
  }
  return {};
}

}  // namespace

std::string v2udoza_placeFiles(ruk_context* ctx, v2udoza_NodeData* data) {
  data->reopenTarget = nullptr;
  zorp::String full;
  if (std::string fault = findReopenPath(data, full); !fault.empty()) return fault;
  // The host writes the file that its own path service names for the target; the stamps must go to that one.
  const HostRef<ruk_string> written(ruk_uriToFilePath(ctx, ruk_stringGetValue(data->targetUri.get())));
  if (!written) return kCannotStamp + std::string("the host names no local file for it");
  const zorp::String writtenPath = zorp::win32::windowsLocalPath(fromUTF8(ruk_stringGetValue(written.get())));
  if (!zorp::win32::isSameLocalPlace(writtenPath, full)) {
    return kCannotStamp + ("the host writes \"" + zorp::toStdString(writtenPath) + "\" and the stamps would go to \"" +
                           zorp::toStdString(full) + "\"");
  }
  const v2udoza_Stream* pcrStream = data->pcrStream();
  if (pcrStream && pcrStream->metadataUri) {
    const HostRef<ruk_string> metadata = metadataPath(ctx, *pcrStream);
    if (metadata && namesTarget(metadata.get(), full)) return kMetadataIsTarget;
  }
  data->reopenTarget = zorp::getPathes()->localPathToURI(full);
  return {};
}

int v2udoza_finishFile(ruk_context* ctx, v2udoza_NodeData* data) {
  const bool filled = writeNullPackets(ctx, data);
  // The host's file is closed before the rewrite so that every byte written through it is on disk.
  data->outputFile.reset();
  if (!filled) {
    v2udoza_log(ctx, "could not write data to file.");
    return 0;
  }

  uint32_t smallest;
  try {
    if (!data->reopenTarget) throw zorp::CException("the target was not placed before it was opened");
    const zorp::P<zorp::win32::CDiskIOStream> file =
        zorp::win32::CDiskIOStream::create(data->reopenTarget.get(), kShareNone, kOpenExisting, kReadWrite, false);
    // The host's close cannot report a full disk: the length shows whether every packet arrived.
    const int64_t expected = data->packetCount * v2udoza::kSourcePacketSize;
    if (file->getSize() != expected) {
      v2udoza_log(ctx, ("the target file holds " + std::to_string(file->getSize()) + " bytes where its " +
                        std::to_string(data->packetCount) + " packets need " + std::to_string(expected))
                           .c_str());
      return 0;
    }
    smallest = rewriteArrivalStamps(*file, data);
    file->close();
  } catch (const std::exception& error) {
    v2udoza_log(ctx, (std::string("could not write the arrival time stamps: ") + error.what()).c_str());
    return 0;
  }

  v2udoza_Stream* pcrStream = data->pcrStream();
  if (pcrStream && pcrStream->metadata) {
    pcrStream->metadata->setTsRecordingRate(recordingRate(smallest));
    pcrStream->metadata->setNumberOfSourcePackets(pcrStream->frameCount);
    pcrStream->metadata->setLastPts(data->lastPts);
    pcrStream->metadata->setNumberOfStreamPackets(data->packetCount);
    if (pcrStream->metadataUri) {
      if (const std::string fault = writeMetadataFile(ctx, data, *pcrStream); !fault.empty()) {
        v2udoza_log(ctx, fault.c_str());
        return 0;
      }
    }
  }
  return 1;
}
