// muxer_bench [--past-4gib]: muxes a film of 1 GB of 35 Mbit/s video, once with AC-3 and once with 6-channel PCM,
// through the module on the stand-in host, and compares each time with a plain block copy of the same input in this
// run. Goals: at most twice the copy's time, and a peak of memory under 64 MiB. The copy makes its file as programs
// do (create-always), which under Wine makes the close write the whole file back; a second copy that makes its file
// as new, as the stand-in host makes the film, is timed too and its ratio shown beside.
// --past-4gib muxes 4.5 GB of video instead and checks the file's length and its arrival stamps past 4 GiB.

#include <windows.h>

#include <psapi.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "NodeRun.h"
#include "Ref.h"
#include "timing.h"

namespace fs = std::filesystem;

namespace {

constexpr int kFramesPerSecond = 25;
constexpr size_t kVideoFrameBytes = 35'000'000 / 8 / kFramesPerSecond;  // 175,000
constexpr double kGreatestRatio = 2.0;
constexpr size_t kGreatestPeakBytes = 64u << 20;

/// Bytes that look like nothing in particular, so that no start code or stuffing pattern helps anyone.
void fillPseudoRandom(std::vector<char>& bytes, uint32_t& seed) {
  for (auto& byte : bytes) {
    seed = seed * 1664525u + 1013904223u;
    byte = static_cast<char>(seed >> 24);
  }
}

struct Stream {
  std::string name;
  size_t unitBytes;
  int unitsPerSecond;  // of time
  std::string words;   // besides size and times
};

/// Writes a job of `seconds` of the streams into `folder`; gives the input's size.
uint64_t writeJob(const fs::path& folder, const std::vector<Stream>& streams, double seconds,
                  const std::string& content) {
  fs::create_directories(folder);
  uint64_t total = 0;
  uint32_t seed = 1;
  std::ofstream job(folder / "job.txt");
  job << "node uri="
      << "film.m2ts"
      << " mux.streamcount=" << streams.size() << "\n";
  for (size_t i = 0; i < streams.size(); ++i) {
    const Stream& stream = streams[i];
    std::ofstream data(folder / (stream.name + ".es"), std::ios::binary);
    std::ofstream units(folder / (stream.name + ".units"));
    std::vector<char> unit(stream.unitBytes);
    const long count = static_cast<long>(seconds * stream.unitsPerSecond);
    for (long n = 0; n < count; ++n) {
      if (n < 64) fillPseudoRandom(unit, seed);  // then the same 64 again: writing the input is not what we time
      data.write(unit.data(), static_cast<std::streamsize>(unit.size()));
      units << "size=" << unit.size() << " presentationtime=" << n << "/" << stream.unitsPerSecond << " "
            << stream.words << "\n";
      total += unit.size();
    }
    job << "stream index=" << i << " data=" << stream.name << ".es units=" << stream.name << ".units "
        << (i == 0                 ? content
            : stream.name == "ac3" ? "mediatype=audio format=audio.ac3 languageiso639=eng"
                                   : "mediatype=audio format=audio.pcm.s16le pcm.framesperpacket=240 "
                                     "languageiso639=eng")
        << "\n";
  }
  return total;
}

/// A plain copy of every data file of the job, a megabyte at a time, into files made with the disposition.
void copyInput(const fs::path& folder, DWORD disposition) {
  std::vector<char> block(1 << 20);
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().extension() != ".es") continue;
    const HANDLE in = ::CreateFileW(entry.path().c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                    FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    const fs::path copy = folder / (entry.path().filename().wstring() + L".copy");
    const HANDLE out = ::CreateFileW(copy.c_str(), GENERIC_WRITE, 0, nullptr, disposition, 0, nullptr);
    DWORD read = 0, written = 0;
    while (::ReadFile(in, block.data(), static_cast<DWORD>(block.size()), &read, nullptr) && read > 0) {
      ::WriteFile(out, block.data(), read, &written, nullptr);
    }
    ::CloseHandle(in);
    ::CloseHandle(out);
    fs::remove(copy);
  }
}

struct Host {
  Host() : ctx(ruk::Ref<ruk_context>::adopt(ruk_newContext())) {
    wchar_t path[MAX_PATH];
    ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    module = ::LoadLibraryW((fs::path(path).parent_path() / L"zix_v2udoza.dll").c_str());
    const auto init = module ? reinterpret_cast<ruk_pluginModuleInitFunc>(
                                   reinterpret_cast<void (*)()>(::GetProcAddress(module, "ruk_pluginModuleInit")))
                             : nullptr;
    if (init && init(ctx.get())) plugin = ruk::Ref<ruk_plugin>::adopt(ruk_contextFindPlugin(ctx.get(), "v2udoza"));
  }
  ~Host() {
    plugin = {};
    ruk_contextDropPlugins(ctx.get());
    if (module) ::FreeLibrary(module);
  }
  ruk::Ref<ruk_context> ctx;
  HMODULE module = nullptr;
  ruk::Ref<ruk_plugin> plugin;
};

/// Seconds of the last mux's finishing call: null packets, closing the host's file, the arrival-stamp rewrite and
/// the metadata.
double finishSeconds = 0;

bool mux(const fs::path& folder) {
  Host host;
  if (!host.plugin) {
    std::printf("cannot load zix_v2udoza.dll\n");
    return false;
  }
  // The job names its target relative to the current folder.
  fs::current_path(folder);
  const auto text = [&] {
    std::ifstream file(folder / "job.txt");
    return std::string(std::istreambuf_iterator<char>(file), {});
  }();
  const auto job = ruk::parseJob(text);
  const auto graph = ruk::Ref<ruk_graph>::adopt(ruk_newGraph(host.ctx.get()));
  ruk::NodeRun run(host.ctx.get(), host.plugin.get(), graph.get(), std::get<ruk::Job>(job), folder);
  for (auto state = ruk::NodeRun::State::Working; state == ruk::NodeRun::State::Working;) {
    const auto start = std::chrono::steady_clock::now();
    state = run.step();
    finishSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  if (run.state() != ruk::NodeRun::State::Finished) {
    std::printf("the mux failed: %s\n", run.message().c_str());
    return false;
  }
  return true;
}

/// The larger of the peak private bytes and the peak working set.
size_t peakMemory() {
  PROCESS_MEMORY_COUNTERS counters{};
  counters.cb = sizeof counters;
  ::GetProcessMemoryInfo(::GetCurrentProcess(), &counters, sizeof counters);
  return std::max(counters.PeakPagefileUsage, counters.PeakWorkingSetSize);
}

const char* kVideoContent = "mediatype=video format=h264.video framerate=25/1";
const std::string kVideoWords = "keyframe=1 width=1920 height=1080";

bool compareWithCopy(const fs::path& root, const Stream& audio) {
  const double seconds = 1e9 / (kVideoFrameBytes * kFramesPerSecond);
  const fs::path folder = root / audio.name;
  const uint64_t input =
      writeJob(folder, {{"video", kVideoFrameBytes, kFramesPerSecond, kVideoWords}, audio}, seconds, kVideoContent);
  bool muxed = true;
  // The two copies take turns, so that neither meets more of the input's write-back than the other. The copy is
  // removed after each run, and so is the film.
  double copyTime = 1e9, newCopyTime = 1e9;
  for (int run = 0; run < 3; ++run) {
    copyTime = std::min(copyTime, bench::fastest(1, [&] { copyInput(folder, CREATE_ALWAYS); }));
    newCopyTime = std::min(newCopyTime, bench::fastest(1, [&] { copyInput(folder, CREATE_NEW); }));
  }
  // Like the copy's, each run starts without the output of the one before, which would take time to empty.
  double muxTime = 1e9;
  for (int run = 0; run < 3; ++run) {
    fs::remove(folder / "film.m2ts");
    const auto start = std::chrono::steady_clock::now();
    muxed = mux(folder) && muxed;
    muxTime = std::min(muxTime, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  const double ratio = muxTime / copyTime;
  std::printf(
      "%-16s %6.0f MB in %5.2f s, copy %5.2f s: x%.2f (copy to a new file %5.2f s: x%.2f; finish with "
      "stamp rewrite %.2f s)%s\n",
      ("video and " + audio.name).c_str(), input / 1e6, muxTime, copyTime, ratio, newCopyTime, muxTime / newCopyTime,
      finishSeconds, ratio <= kGreatestRatio ? "" : "   SLOWER THAN TWICE THE COPY");
  fs::current_path(root);
  fs::remove_all(folder);
  return muxed && ratio <= kGreatestRatio;
}

/// Muxes video past 4 GiB and checks that the file is whole and stamped to its end.
bool past4GiB(const fs::path& root) {
  const fs::path folder = root / "past4gib";
  const double seconds = 4.5e9 / (kVideoFrameBytes * kFramesPerSecond);
  writeJob(folder, {{"video", kVideoFrameBytes, kFramesPerSecond, kVideoWords}}, seconds, kVideoContent);
  const bool muxed = mux(folder);
  fs::current_path(root);
  const uint64_t length = muxed ? fs::file_size(folder / "film.m2ts") : 0;
  bool sound = muxed && length > (uint64_t{1} << 32) && length % (192 * 32) == 0;
  uint64_t placeholders = 0, backwards = 0;
  if (sound) {
    const HANDLE file = ::CreateFileW((folder / "film.m2ts").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                      OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    std::vector<unsigned char> block(192 * 4096);
    uint32_t previous = 0;
    DWORD read = 0;
    while (::ReadFile(file, block.data(), static_cast<DWORD>(block.size()), &read, nullptr) && read > 0) {
      for (DWORD at = 0; at + 192 <= read; at += 192) {
        const uint32_t stamp =
            uint32_t{block[at]} << 24 | uint32_t{block[at + 1]} << 16 | uint32_t{block[at + 2]} << 8 | block[at + 3];
        if (stamp >= (1u << 30)) ++placeholders;
        if (stamp < previous && previous - stamp < (1u << 29)) ++backwards;
        previous = stamp;
      }
    }
    ::CloseHandle(file);
    sound = placeholders == 0 && backwards == 0;
  }
  std::printf("past 4 GiB: %llu bytes, %llu packets; %llu stamps unwritten, %llu going back: %s\n",
              static_cast<unsigned long long>(length), static_cast<unsigned long long>(length / 192),
              static_cast<unsigned long long>(placeholders), static_cast<unsigned long long>(backwards),
              sound ? "sound" : "FAULTY");
  fs::remove_all(folder);
  return sound;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  const bool big = argc > 1 && std::wcscmp(argv[1], L"--past-4gib") == 0;
  const fs::path root = fs::temp_directory_path() / ("muxer-bench-" + std::to_string(::GetCurrentProcessId()));
  fs::create_directories(root);
  bool good = true;
  if (big) {
    good = past4GiB(root);
  } else {
    good = compareWithCopy(root, {"ac3", 1792, 48000 / 1536, "keyframe=1 samplerate=48000 channels=6"}) && good;
    good = compareWithCopy(root, {"pcm6", 2880, 200, "keyframe=1 samplerate=48000 channels=6"}) && good;
  }
  const size_t peak = peakMemory();
  std::printf("peak memory %.1f MiB%s\n", peak / 1048576.0, peak < kGreatestPeakBytes ? "" : "   ABOVE 64 MiB");
  fs::current_path(fs::temp_directory_path());
  fs::remove_all(root);
  return good && peak < kGreatestPeakBytes ? 0 : 1;
}
