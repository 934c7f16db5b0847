#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "zorp/win32/resources.h"

namespace zorp::win32 {
namespace {

// Runs the program beside this one and gives what it printed, and its exit code.
std::string runBesideThisProgram(const wchar_t* name, DWORD& exitCode) {
  wchar_t path[MAX_PATH];
  const DWORD length = ::GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring program(path, length);
  program.resize(program.find_last_of(L"\\/") + 1);
  program += name;

  SECURITY_ATTRIBUTES inheritable{sizeof inheritable, nullptr, TRUE};
  HANDLE readEnd = nullptr, writeEnd = nullptr;
  if (!::CreatePipe(&readEnd, &writeEnd, &inheritable, 0)) return "<no pipe>";
  const UniqueHandle reader(readEnd);
  UniqueHandle writer(writeEnd);
  ::SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);

  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdOutput = writeEnd;
  startup.hStdError = writeEnd;
  startup.hStdInput = ::GetStdHandle(STD_INPUT_HANDLE);
  PROCESS_INFORMATION process{};
  std::wstring commandLine = L"\"" + program + L"\"";
  if (!::CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                        &process)) {
    return "<cannot start>";
  }
  const UniqueHandle processHandle(process.hProcess);
  const UniqueHandle thread(process.hThread);
  writer.reset();  // the child's copy is the last one, so the pipe ends with the child

  // Read while the child runs and after it has ended; a helper process of the system may hold the pipe longer.
  std::string output;
  for (bool ended = false;;) {
    DWORD available = 0;
    while (::PeekNamedPipe(readEnd, nullptr, 0, nullptr, &available, nullptr) && available > 0) {
      char buffer[512];
      DWORD read = 0;
      if (!::ReadFile(readEnd, buffer, sizeof buffer, &read, nullptr)) break;
      output.append(buffer, read);
    }
    if (ended) break;
    ended = ::WaitForSingleObject(process.hProcess, 50) == WAIT_OBJECT_0;
  }
  ::GetExitCodeProcess(process.hProcess, &exitCode);
  return output;
}

TEST(StartUpAndExit, ServicesComeOnFirstRequestAndGoNewestFirstAndTheModuleLoadsAgain) {
  DWORD exitCode = 1;
  std::string output = runBesideThisProgram(L"system_module_host.exe", exitCode);
  std::erase(output, '\r');
  // The system object makes its message window and its timer on the asking thread, not at load; at unload it goes
  // before the witness asked for before it and after the one asked for after it.
  const std::string round =
      "round %: system windows 2\n"
      "round %: services 27\n"
      "witness 2 goes, message windows 2\n"
      "witness 1 goes, message windows 0\n"
      "round %: unloaded\n";
  std::string expected;
  for (const char n : {'1', '2'}) {
    std::string text = round;
    for (size_t at; (at = text.find('%')) != std::string::npos;) text[at] = n;
    expected += text;
  }
  EXPECT_EQ(output, expected);
  EXPECT_EQ(exitCode, 0u);
}

}  // namespace
}  // namespace zorp::win32
