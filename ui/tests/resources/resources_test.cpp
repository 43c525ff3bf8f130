// SPDX-License-Identifier: MIT
// The resources of tessaline.exe, read from the program file as Windows reads them.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tessaline {

namespace {

// The program file loaded as data: its resources, without running any of its code.
class ProgramResources : public testing::Test {
 protected:
  void SetUp() override {
    module = ::LoadLibraryExA(TESSALINE_PROGRAM, nullptr,
                              LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    ASSERT_NE(module, nullptr) << TESSALINE_PROGRAM;
  }
  void TearDown() override {
    if (module != nullptr) {
      ::FreeLibrary(module);
    }
  }

  // The bytes of resource `name` (or MAKEINTRESOURCEA(number)) of `type`, empty when there is none.
  std::string Resource(LPCSTR type, LPCSTR name) const {
    const HRSRC found = ::FindResourceA(module, name, type);
    if (found == nullptr) {
      return {};
    }
    const HGLOBAL loaded = ::LoadResource(module, found);
    const auto* bytes = static_cast<const char*>(::LockResource(loaded));
    return std::string(bytes, ::SizeofResource(module, found));
  }

  HMODULE module = nullptr;
};

TEST_F(ProgramResources, TheManifestDeclaresDensityAwarenessCommonControlsAndTheUsersRights) {
  const std::string manifest = Resource(MAKEINTRESOURCEA(24), MAKEINTRESOURCEA(1));  // RT_MANIFEST
  ASSERT_FALSE(manifest.empty());
  EXPECT_NE(manifest.find(">PerMonitorV2</dpiAwareness>"), std::string::npos) << manifest;
  EXPECT_NE(manifest.find(">true/pm</dpiAware>"), std::string::npos);
  EXPECT_NE(manifest.find("name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\""),
            std::string::npos);
  EXPECT_NE(manifest.find("level=\"asInvoker\""), std::string::npos);
}

TEST_F(ProgramResources, TheIconHoldsEverySizeOfTheDieIcon) {
  // The icon group: a header, then one 14-byte entry per image (width, height; 0 stands for 256).
  // Named as Qt's windows platform looks for it, to give it to windows that have no icon.
  const std::string group = Resource(MAKEINTRESOURCEA(14), "IDI_ICON1");  // RT_GROUP_ICON
  ASSERT_GE(group.size(), 6u);
  const int count = static_cast<unsigned char>(group[4]) | static_cast<unsigned char>(group[5])
                                                               << 8;
  ASSERT_EQ(group.size(), 6u + 14u * static_cast<unsigned>(count));
  std::vector<int> sizes;
  for (int i = 0; i < count; ++i) {
    const int width = static_cast<unsigned char>(group[6 + 14 * i]);
    sizes.push_back(width == 0 ? 256 : width);
  }
  EXPECT_EQ(sizes, (std::vector<int>{16, 24, 32, 48, 64, 128, 256}));
  // Windows draws it: the icon of the size the taskbar takes loads from the program file.
  const HANDLE icon = ::LoadImageA(module, "IDI_ICON1", IMAGE_ICON, 32, 32, 0);
  EXPECT_NE(icon, nullptr);
  if (icon != nullptr) {
    ::DestroyIcon(static_cast<HICON>(icon));
  }
}

TEST(ProgramVersion, NamesTheProductItsVersionAndWhatTheFileIs) {
  DWORD ignored = 0;
  const DWORD size = ::GetFileVersionInfoSizeA(TESSALINE_PROGRAM, &ignored);
  ASSERT_GT(size, 0u);
  std::vector<char> info(size);
  ASSERT_TRUE(::GetFileVersionInfoA(TESSALINE_PROGRAM, 0, size, info.data()));
  const auto text = [&](const char* name) {
    char* value = nullptr;
    UINT length = 0;
    const std::string key = std::string("\\StringFileInfo\\040904B0\\") + name;
    if (!::VerQueryValueA(info.data(), key.c_str(), reinterpret_cast<void**>(&value), &length) ||
        length == 0) {
      return std::string();
    }
    return std::string(value);
  };
  EXPECT_EQ(text("ProductName"), "Tessaline");
  EXPECT_EQ(text("ProductVersion"), TESSALINE_VERSION);
  EXPECT_EQ(text("FileVersion"), TESSALINE_VERSION);
  EXPECT_EQ(text("FileDescription"), "Tessaline, a dice game for one player");
  EXPECT_EQ(text("OriginalFilename"), "tessaline.exe");
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  ASSERT_TRUE(::VerQueryValueA(info.data(), "\\", reinterpret_cast<void**>(&fixed), &length));
  EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));
  EXPECT_EQ(HIWORD(fixed->dwProductVersionMS), TESSALINE_VERSION_MAJOR);
  EXPECT_EQ(LOWORD(fixed->dwProductVersionMS), TESSALINE_VERSION_MINOR);
  EXPECT_EQ(HIWORD(fixed->dwProductVersionLS), TESSALINE_VERSION_PATCH);
}

}  // namespace

}  // namespace tessaline
