// The module as a host sees it: what it exports and imports, loading it again, and nodes side by side.

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "Host.h"
#include "support/TempFolder.h"

namespace muxer_test {
namespace {

// A module handle is the address at which the image is mapped, and e_lfanew is the offset from
// there to the NT headers. The pointer holds only while the module stays loaded.
const auto* ntHeaders(HMODULE module) {
  const auto* base = reinterpret_cast<const uint8_t*>(module);
  return reinterpret_cast<const IMAGE_NT_HEADERS*>(base + reinterpret_cast<const IMAGE_DOS_HEADER*>(base)->e_lfanew);
}

// Turns an offset from the image base, as the PE directories hold them, into a pointer. Plain
// addition is enough because the image is mapped; in the raw file the sections lie elsewhere.
template <class T>
const T* at(HMODULE module, DWORD offset) {
  return reinterpret_cast<const T*>(reinterpret_cast<const uint8_t*>(module) + offset);
}

TEST(Module, ExportsItsEntryPointAloneAndImportsOnlyTheHostAndWindows) {
  Module module;
  const auto& directories = ntHeaders(module.handle())->OptionalHeader.DataDirectory;
  const auto* exports =
      at<IMAGE_EXPORT_DIRECTORY>(module.handle(), directories[IMAGE_DIRECTORY_ENTRY_EXPORT].VirtualAddress);
  ASSERT_EQ(exports->NumberOfNames, 1u);
  // AddressOfNames leads to an array of offsets, not to text, so it takes two steps: the inner
  // call reads the first offset, the outer one the name behind it.
  EXPECT_STREQ(at<char>(module.handle(), *at<DWORD>(module.handle(), exports->AddressOfNames)), "ruk_pluginModuleInit");

  wchar_t system[MAX_PATH];
  ::GetSystemDirectoryW(system, MAX_PATH);
  // The import table has no count; a descriptor whose Name is 0 ends it.
  for (const auto* import =
           at<IMAGE_IMPORT_DESCRIPTOR>(module.handle(), directories[IMAGE_DIRECTORY_ENTRY_IMPORT].VirtualAddress);
       import->Name != 0; ++import) {
    std::string name = at<char>(module.handle(), import->Name);
    // DLL names ignore case, but the comparison below does not. The lambda takes unsigned char
    // because std::tolower is undefined for negative values.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    if (name == "zix_ruk.dll") continue;
    const std::wstring path = std::wstring(system) + L"\\" + std::wstring(name.begin(), name.end());
    EXPECT_NE(::GetFileAttributesW(path.c_str()), INVALID_FILE_ATTRIBUTES) << name << " is no Windows DLL";
  }
}

TEST(Module, LoadsUnloadsAndLoadsAgainWithoutLeavingHostObjects) {
  // Taken before the first load and compared as a baseline, so whatever earlier tests left alive
  // does not count here.
  const int64_t objects = ruk_standinLiveObjects(), allocations = ruk_standinLiveAllocations();
  zorp::test::TempFolder folder;
  std::string first;
  for (int round = 0; round < 2; ++round) {
    {
      // Lives in an inner block so that it is gone before the counts are compared.
      Module module;
      ASSERT_EQ(mux(module, folder.uri("out.m2ts"),
                    {"mediatype=video format=mpeg2.video framerate=25/1 muxer.metadatauri=" + folder.uri("out.xml")},
                    {{0, "presentationtime=0/1 keyframe=1 width=720 height=576", "frame"}}),
                "");
    }
    EXPECT_EQ(ruk_standinLiveObjects(), objects);
    EXPECT_EQ(ruk_standinLiveAllocations(), allocations);
    // Both rounds write to the same path, so the first result must be kept before the second round
    // replaces it.
    if (round == 0) first = folder.read("out.m2ts");
  }
  EXPECT_EQ(folder.read("out.m2ts"), first);
}

TEST(Module, RunsTwoNodesAtOnce) {
  zorp::test::TempFolder folder;
  Module module;
  {
    // Both nodes come from one module, so state shared between them would show up as a difference
    // in their files. The block ends them before the files are read.
    Node a(module), b(module);
    for (auto [node, name] : {std::pair{&a, "a"}, std::pair{&b, "b"}}) {
      ASSERT_TRUE(node->connectCommand("uri=" + folder.uri(std::string(name) + ".m2ts") + " mux.streamcount=1"));
      ASSERT_TRUE(node->connect(0, "mediatype=video format=h264.video framerate=25/1"));
    }
    // Entries go to both in turn, and each call of one is followed by a call of the other.
    for (int frame = 0; frame < 4; ++frame) {
      const std::string words = "presentationtime=" + std::to_string(frame) + "/25";
      ASSERT_TRUE(a.push(0, words, std::string(300, 'a')));
      ASSERT_TRUE(b.push(0, words, std::string(300, 'a')));
      EXPECT_EQ(a.work(), 1);
      EXPECT_EQ(b.work(), 1);
    }
    ASSERT_TRUE(a.push(0, "endofstream=1", nullptr) && b.push(0, "endofstream=1", nullptr));
    // Both nodes are called until the slower one is done, so a node that has finished must still
    // answer 1.
    while (!a.finished() || !b.finished()) {
      ASSERT_EQ(a.work(), 1);
      ASSERT_EQ(b.work(), 1);
    }
  }
  // The reference: the same four frames through a single node. Times and data must stay equal to
  // those pushed above, or the comparison means nothing.
  Module alone;
  ASSERT_EQ(mux(alone, folder.uri("alone.m2ts"), {"mediatype=video format=h264.video framerate=25/1"},
                {{0, "presentationtime=0/25", std::string(300, 'a')},
                 {0, "presentationtime=1/25", std::string(300, 'a')},
                 {0, "presentationtime=2/25", std::string(300, 'a')},
                 {0, "presentationtime=3/25", std::string(300, 'a')}}),
            "");
  EXPECT_EQ(folder.read("a.m2ts"), folder.read("alone.m2ts"));
  EXPECT_EQ(folder.read("b.m2ts"), folder.read("alone.m2ts"));
}

}  // namespace
}  // namespace muxer_test
