/*
 * Runs the module loaders on two installed executables, skipping when they are absent, and checks
 * sizes and alpha of the loaded images. A second test covers the error codes: a file that is an
 * .ico and not a module, a missing file, a group id the module lacks, a null handle, and a handle
 * already freed. Both the numeric and the "#id" forms of a group name are exercised through the
 * handle loader.
 */
#include "platform/pe/IconModuleLoader.h"

#include "RequiredInput.h"
#include "IconFixtures.h"
#include "platform/pe/PeApi.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;
using namespace corvane::pe;
using namespace corvane::pe::fixtures;

namespace {

constexpr const char* kLauncher = "/usr/lib/python3/dist-packages/distlib/w64.exe";
constexpr const char* kStub = "/usr/share/nsis/Stubs/zlib-x86-ansi";

TEST(IconModuleLoader, LoadsARealGroupAtTheAskedSize)
{
    if (!fs::exists(kLauncher) || !fs::exists(kStub))
        CORVANE_SKIP_MISSING() << "test executables not installed";
    // The launcher's group 101 holds 48, 32 and 16 at 32 bits (and palette
    // images); each size comes from its own 32-bit image, with real alpha.
    for (const int size : {48, 32, 16}) {
        IconError error = IconError::None;
        // Each size must come back at exactly that width, with alpha, which only the 32-bit images
        // provide.
        const auto image = loadIconFromModuleFile(kLauncher, 101, size, size, &error);
        ASSERT_TRUE(image) << iconErrorName(error);
        EXPECT_EQ(image->width(), size);
        EXPECT_TRUE(image->hasAlpha()) << size;
    }
    // The stub's only icon is 32 x 32 at 4 bits: shrunk to 16 x 15.
    const auto stub = loadIconFromModuleFile(kStub, 103, 16, 15);
    ASSERT_TRUE(stub);
    EXPECT_EQ(stub->width(), 16);
    EXPECT_EQ(stub->height(), 15);
}

TEST(IconModuleLoader, ReportsMissingGroupsAndFilesThatAreNoModules)
{
    // The process id keeps concurrent runs from sharing a directory.
    fs::path dir = fs::temp_directory_path() / ("iconmodule-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path ico = dir / "icon.ico";
    writeFile(ico, buildIco({{Bytes(40, 0), 16, 16, 32}}));
    IconError error = IconError::None;
    // An .ico file is no module, so opening it fails the same way a missing file does.
    EXPECT_FALSE(loadIconFromModuleFile(ico.string(), 128, 16, 15, &error));
    EXPECT_EQ(error, IconError::FileUnreadable);
    EXPECT_FALSE(loadIconFromModuleFile((dir / "missing.exe").string(), 128, 16, 15, &error));
    EXPECT_EQ(error, IconError::FileUnreadable);
    if (fs::exists(kStub)) {
        // The stub has group 103 but not 128, so this fails at the group lookup rather than at
        // opening.
        EXPECT_FALSE(loadIconFromModuleFile(kStub, 128, 16, 15, &error));
        EXPECT_EQ(error, IconError::ResourceNotFound);
        const HMODULE module = LoadLibraryA(kStub);
        ASSERT_TRUE(module);
        EXPECT_FALSE(loadIconFromModuleHandle(module, 128, 16, 15, &error));
        EXPECT_EQ(error, IconError::ResourceNotFound);
        EXPECT_TRUE(loadIconFromModuleHandle(module, 103, 16, 15));
        // The "#103" string form reaches the same group as the numeric id.
        EXPECT_TRUE(loadIconFromModuleHandle(module, "#103", 16, 15));
        FreeLibrary(module);
        // A stale handle is refused by the lookups, not dereferenced.
        EXPECT_FALSE(loadIconFromModuleHandle(module, 103, 16, 15, &error));
    }
    // A null handle fails the group lookup, as ResourceNotFound.
    EXPECT_FALSE(loadIconFromModuleHandle(nullptr, 103, 16, 15, &error));
    EXPECT_EQ(error, IconError::ResourceNotFound);
    fs::remove_all(dir);
}

}  // namespace
