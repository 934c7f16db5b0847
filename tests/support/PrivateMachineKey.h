#pragma once

#include <gtest/gtest.h>

#include <windows.h>

#include "zorp/win32/resources.h"

namespace zorp::test {

/// Gives this process a HKEY_LOCAL_MACHINE of its own for as long as the object lives: an empty key under the test
/// user's, so that tests can lay out machine settings that Wine lacks or that no test may touch.
class PrivateMachineKey {
 public:
  PrivateMachineKey() {
    ::RegDeleteTreeW(HKEY_CURRENT_USER, kRoot);
    EXPECT_EQ(::RegCreateKeyExW(HKEY_CURRENT_USER, kRoot, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, root_.put(), nullptr),
              ERROR_SUCCESS);
    EXPECT_EQ(::RegOverridePredefKey(HKEY_LOCAL_MACHINE, root_.get()), ERROR_SUCCESS);
  }
  ~PrivateMachineKey() {
    ::RegOverridePredefKey(HKEY_LOCAL_MACHINE, nullptr);
    root_.reset();
    ::RegDeleteTreeW(HKEY_CURRENT_USER, kRoot);
  }
  PrivateMachineKey(const PrivateMachineKey&) = delete;
  PrivateMachineKey& operator=(const PrivateMachineKey&) = delete;

  /// The key that stands in for HKEY_LOCAL_MACHINE.
  HKEY get() const { return root_.get(); }

 private:
  static constexpr wchar_t kRoot[] = L"Software\\zorp-tests\\machine";

  win32::UniqueRegistryKey root_;
};

}  // namespace zorp::test
