// Writing small pieces into a memory stream, as packets are built, and large ones to a file, as they are stored:
// both must take time in proportion to the bytes.

#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "timing.h"
#include "zorp/CMemoryBlock.h"
#include "zorp/CMemoryIOStream.h"
#include "zorp/CURI.h"
#include "zorp/IPathes.h"
#include "zorp/IStreamFactory.h"
#include "zorp/win32/CDiskIOStream.h"

namespace {

constexpr int64_t kMB = 1'000'000;

// The stream is made inside the timed work, so each run starts with a new one and its growth
// counts. For 1 MB that is 250,000 writes of 4 bytes.
double smallWrites(int64_t bytes) {
  return bench::fastest(5, [&] {
    const auto stream = zorp::makeObject<zorp::CMemoryIOStreamNoLock>();
    const uint8_t field[4] = {0x47, 0x10, 0x11, 0x10};
    for (int64_t written = 0; written < bytes; written += sizeof field) stream->write(field, sizeof field);
  });
}

// `folder` must end in a separator, since the file name is appended as it stands; GetTempPathW
// gives one that does.
double fileWrites(const std::wstring& folder, int64_t bytes) {
  const zorp::P<zorp::IURI> uri = zorp::getPathes()->localPathToURI((folder + L"zorp-bench.bin").c_str());
  const std::vector<uint8_t> block(192 * 1024, 0x47);
  const double seconds = bench::fastest(3, [&] {
    // Made within the run, so creating the file and letting go of the stream are timed along with
    // the writes.
    const auto stream = zorp::win32::CDiskIOStream::create(uri, zorp::kShareNone, zorp::kCreateAlways,
                                                           zorp::win32::kAccessWrite, false);
    // Whole blocks go out, so the total is rounded up: 1,000,000 bytes take 6 writes and
    // 10,000,000 take 51, which is 8.5 times as many.
    for (int64_t written = 0; written < bytes; written += static_cast<int64_t>(block.size())) {
      stream->write(block.data(), static_cast<int32_t>(block.size()));
    }
  });
  ::DeleteFileW((folder + L"zorp-bench.bin").c_str());
  return seconds;
}

}  // namespace

int main() {
  wchar_t folder[MAX_PATH];
  ::GetTempPathW(MAX_PATH, folder);
  bool proportional = bench::reportScaling("memory stream, 4-byte writes", smallWrites(kMB), smallWrites(10 * kMB));
  proportional &=
      bench::reportScaling("disk stream, 192 KiB writes", fileWrites(folder, kMB), fileWrites(folder, 10 * kMB));
  return proportional ? 0 : 1;
}
