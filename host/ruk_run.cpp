// ruk_run JOB [MODULE]: runs one node of a plug-in module on the stand-in host, as job.h describes, and exits with
// 0 when the node finished its file, 1 otherwise (with the host's log entries or a message on standard error).
// MODULE is zix_v2udoza.dll beside this program unless given. The node runs in the job's folder, so that every
// relative name in the job (data and units files, a relative "uri" or "muxer.metadatauri") is taken from there. A
// "uri" that names one of the job's own files (the job, a data or units file) is refused before anything is written.

#include <windows.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "NodeRun.h"
#include "Ref.h"

namespace {

int failWith(const std::string& message) {
  std::fprintf(stderr, "ruk_run: %s\n", message.c_str());
  return 1;
}

std::string utf8(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

std::filesystem::path programFolder() {
  std::wstring path(MAX_PATH, L'\0');
  while (true) {
    const DWORD length = ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length < path.size()) {
      path.resize(length);
      return std::filesystem::path(path).parent_path();
    }
    path.resize(path.size() * 2);
  }
}

int run(const std::filesystem::path& jobPath, const std::filesystem::path& modulePath) {
  std::ifstream file(jobPath, std::ios::binary);
  if (!file) return failWith("cannot read the job " + utf8(jobPath));
  std::ostringstream text;
  text << file.rdbuf();
  auto parsed = ruk::parseJob(text.str());
  if (const auto* error = std::get_if<std::string>(&parsed)) return failWith(utf8(jobPath) + ", " + *error);
  const ruk::Job& job = std::get<ruk::Job>(parsed);

  const auto ctx = ruk::Ref<ruk_context>::adopt(ruk_newContext());
  if (!ctx) return failWith("the host ran out of memory");
  const HMODULE module = ::LoadLibraryW(modulePath.c_str());
  if (!module) return failWith("cannot load " + utf8(modulePath));
  bool finished = false;
  std::string message;
  const auto init = reinterpret_cast<ruk_pluginModuleInitFunc>(
      reinterpret_cast<void (*)()>(::GetProcAddress(module, "ruk_pluginModuleInit")));
  if (!init) {
    message = utf8(modulePath) + " has no ruk_pluginModuleInit";
  } else if (init(ctx.get()) != 1) {
    message = utf8(modulePath) + " did not register its plug-in";
  } else if (const auto plugin = ruk::Ref<ruk_plugin>::adopt(ruk_contextFindPlugin(ctx.get(), "v2udoza")); !plugin) {
    message = utf8(modulePath) + " registered no plug-in \"v2udoza\"";
  } else {
    std::filesystem::current_path(jobPath.parent_path());
    message = ruk::overwritesInput(ctx.get(), job, jobPath, utf8(jobPath.filename()));
    if (message.empty()) finished = ruk::runJob(ctx.get(), plugin.get(), job, jobPath.parent_path(), message);
  }
  ruk_contextDropPlugins(ctx.get());
  ::FreeLibrary(module);
  return finished ? 0 : failWith(message);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: ruk_run JOB [MODULE]\n");
    return 1;
  }
  const std::filesystem::path job = std::filesystem::absolute(argv[1]);
  const std::filesystem::path module =
      argc == 3 ? std::filesystem::absolute(argv[2]) : programFolder() / L"zix_v2udoza.dll";
  try {
    return run(job, module);
  } catch (const std::exception& error) {
    return failWith(error.what());
  }
}
