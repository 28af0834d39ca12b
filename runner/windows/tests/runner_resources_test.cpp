/*
 * Checks the resources built into tavrin.exe without ever running it. The version test reads the
 * file by its path through the version functions, while the manifest and icon tests use the module
 * handle that the fixture opens before each test and frees afterwards.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// tavrin.exe lies beside this test program.
std::wstring TavrinPath() {
  wchar_t path[MAX_PATH];
  const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring folder(path, length);
  folder.resize(folder.find_last_of(L"\\/"));
  return folder + L"\\tavrin.exe";
}

// Null gives empty text. Each unit beyond ASCII becomes a question mark, so an unexpected
// character shows up in the comparison instead of vanishing.
std::string Narrow(const wchar_t* text) {
  std::string out;
  for (; text && *text; ++text) out.push_back(*text < 128 ? static_cast<char>(*text) : '?');
  return out;
}

class RunnerResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Maps the file for its resources only: no code of the program runs and its imports are not
    // loaded.
    module_ = LoadLibraryExW(TavrinPath().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    ASSERT_NE(module_, nullptr) << "tavrin.exe not found beside the tests";
  }
  void TearDown() override {
    // Also runs after a failed SetUp, when there is no module to free.
    if (module_) FreeLibrary(module_);
  }
  HMODULE module_ = nullptr;
};

TEST_F(RunnerResourcesTest, VersionBlockNamesTheProgram) {
  const std::wstring path = TavrinPath();
  DWORD handle = 0;
  const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &handle);
  ASSERT_GT(size, 0u);
  std::vector<unsigned char> block(size);
  ASSERT_TRUE(GetFileVersionInfoW(path.c_str(), 0, size, block.data()));

  struct Translation {
    WORD language;
    WORD code_page;
  };
  // Will point into `block`, so it is not freed and is valid only as long as the block is.
  Translation* translations = nullptr;
  UINT translations_size = 0;
  ASSERT_TRUE(VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translations),
                             &translations_size));
  ASSERT_GE(translations_size, sizeof(Translation));
  // These two values form the key of the string table queried below: 0x409 gives 0409, and 1252 is
  // 04e4 in hex.
  EXPECT_EQ(translations[0].language, 0x409);
  EXPECT_EQ(translations[0].code_page, 1252);

  // A missing entry gives empty text, so its own comparison fails and the others are still
  // checked.
  auto text = [&](const wchar_t* name) {
    const std::wstring query = std::wstring(L"\\StringFileInfo\\040904e4\\") + name;
    wchar_t* value = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(block.data(), query.c_str(), reinterpret_cast<void**>(&value), &length)) return std::string();
    return Narrow(value);
  };
  EXPECT_EQ(text(L"FileDescription"), "Quorvi");
  EXPECT_EQ(text(L"InternalName"), "Quorvi");
  EXPECT_EQ(text(L"ProductName"), "Quorvi");
  EXPECT_EQ(text(L"OriginalFilename"), "tavrin.exe");
  EXPECT_EQ(text(L"FileVersion"), QUORVI_TEST_VERSION_STRING);
  EXPECT_EQ(text(L"ProductVersion"), QUORVI_TEST_VERSION_STRING);

  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT fixed_size = 0;
  // The single backslash asks for the fixed binary part of the block, which does not depend on a
  // language.
  ASSERT_TRUE(VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &fixed_size));
  EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
  EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));
}

TEST_F(RunnerResourcesTest, ManifestAsksForPerMonitorDpiAndWindows10) {
  // Windows looks for a program's own manifest under id 1, so another id would not take effect.
  HRSRC resource = FindResourceW(module_, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24) /* RT_MANIFEST */);
  ASSERT_NE(resource, nullptr);
  const DWORD size = SizeofResource(module_, resource);
  HGLOBAL loaded = LoadResource(module_, resource);
  ASSERT_NE(loaded, nullptr);
  // Resource bytes have no terminator, so the length has to come from SizeofResource.
  const std::string manifest(static_cast<const char*>(LockResource(loaded)), size);
  // A plain text search: other spacing or another order of attributes would fail even with the
  // same meaning.
  EXPECT_NE(manifest.find("<requestedExecutionLevel level=\"asInvoker\" uiAccess=\"false\"/>"), std::string::npos);
  EXPECT_NE(manifest.find(">PerMonitorV2</dpiAwareness>"), std::string::npos);
  EXPECT_NE(manifest.find("{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"), std::string::npos);
}

TEST_F(RunnerResourcesTest, Icon101Loads) {
  HICON icon = static_cast<HICON>(LoadImageW(module_, MAKEINTRESOURCEW(101), IMAGE_ICON, 0, 0, LR_DEFAULTSIZE));
  ASSERT_NE(icon, nullptr);
  ICONINFO info{};
  ASSERT_TRUE(GetIconInfo(icon, &info));
  BITMAP bitmap{};
  // A black and white icon has no colour bitmap, so its mask is measured instead.
  GetObjectW(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof bitmap, &bitmap);
  EXPECT_GT(bitmap.bmWidth, 0);
  // GetIconInfo hands out bitmaps of its own, which DestroyIcon does not free.
  if (info.hbmColor) DeleteObject(info.hbmColor);
  if (info.hbmMask) DeleteObject(info.hbmMask);
  DestroyIcon(icon);
}

}  // namespace
