// Loads the service module, lets it make its services, unloads it, and does it all again; prints what it saw. Links no
// part of the library, so the module's services are the only ones in the process.

#include <windows.h>

#include <cstdio>
#include <string>

namespace {

void printLine(const char* line) { std::printf("%s\n", line); }

using MakeSystem = int (*)(void (*)(const char*));
using RequestFromThreads = int (*)(int);

std::wstring moduleBesideThisProgram() {
  wchar_t path[MAX_PATH];
  const DWORD length = ::GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring text(path, length);
  return text.substr(0, text.find_last_of(L"\\/") + 1) + L"system_service_module.dll";
}

}  // namespace

int main() {
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  for (int round = 1; round <= 2; ++round) {
    const HMODULE module = ::LoadLibraryW(moduleBesideThisProgram().c_str());
    if (!module) {
      std::printf("round %d: cannot load the module (%lu)\n", round, ::GetLastError());
      return 1;
    }
    const auto makeSystem = reinterpret_cast<MakeSystem>(
        reinterpret_cast<void (*)()>(::GetProcAddress(module, "moduleMakeSystemBetweenWitnesses")));
    const auto requestFromThreads = reinterpret_cast<RequestFromThreads>(
        reinterpret_cast<void (*)()>(::GetProcAddress(module, "moduleRequestFromThreads")));
    std::printf("round %d: system windows %d\n", round, makeSystem(printLine));
    std::printf("round %d: services %d\n", round, requestFromThreads(8));
    ::FreeLibrary(module);
    std::printf("round %d: unloaded\n", round);
  }
  return 0;
}
