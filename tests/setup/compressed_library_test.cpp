// The compressed copy made at build time expands, through the system's own
// expansion library, back into our ctl3dv2.dll byte for byte.
#include <gtest/gtest.h>

#include <windows.h>
#include <lzexpand.h>

#include <string>

#include "harness.h"
#include "setup_paths.h"

namespace {

// Expands `from` into `to` with LZOpenFile / LZCopy; the copy's result.
LONG Expand(std::string from, std::string to) {
    OFSTRUCT sourceInfo{}, targetInfo{};
    const INT source = LZOpenFileA(from.data(), &sourceInfo, OF_READ);
    // A negative handle is the expansion library's error code. Returned as it is, it can't equal
    // the positive size the test expects, so a failed open fails the same check as a failed copy.
    if (source < 0) return source;
    const INT target = LZOpenFileA(to.data(), &targetInfo, OF_CREATE);
    // The source is already open here, so this way out has to close it as well.
    if (target < 0) {
        LZClose(source);
        return target;
    }
    const LONG copied = LZCopy(source, target);
    LZClose(source);
    LZClose(target);
    return copied;
}

TEST(CompressedLibrary, ExpandsBackToOurLibraryByteForByte) {
    const std::string library = harness::readFile(harness::binDir() + "\\ctl3dv2.dll");
    const std::string compressed = harness::readFile(harness::binDir() + "\\ctl3dv2.dl_");
    ASSERT_GT(library.size(), 1000u);
    // Strictly greater, so at least one byte of compressed data follows the head.
    ASSERT_GT(compressed.size(), kCompressedHeadSize);
    EXPECT_LT(compressed.size(), library.size()) << "not compressed at all";

    const CompressedHead head =
        ReadCompressedHead(reinterpret_cast<const unsigned char*>(compressed.data()), compressed.size());
    ASSERT_TRUE(head.valid);
    EXPECT_EQ(head.expandedLength, library.size());

    const std::string dir = harness::scratchDir("compressed-library");
    ASSERT_TRUE(harness::writeFile(dir + "\\ctl3dv2.dl_", compressed));
    // LZCopy returns the size of the expanded file, or a negative error code.
    EXPECT_EQ(Expand(dir + "\\ctl3dv2.dl_", dir + "\\ctl3dv2.dll"), static_cast<LONG>(library.size()));
    // Compared inside EXPECT_TRUE, so a mismatch prints the short message and not two binary
    // files.
    EXPECT_TRUE(harness::readFile(dir + "\\ctl3dv2.dll") == library) << "expanded bytes differ";
    harness::removeTree(dir);
}

}  // namespace
