// The built library as a loader sees it: its exports at their ordinals and
// nothing else, and its data in a section marked shared.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <string>

#include "harness.h"

namespace {

class KivHookImage : public ::testing::Test {
protected:
    void SetUp() override {
        module_ = LoadLibraryA((harness::binDir() + "\\kivhook.dll").c_str());
        ASSERT_TRUE(module_) << GetLastError();
        base_ = reinterpret_cast<const BYTE*>(module_);
        // A module handle is the address the image is mapped at, so the headers can be read
        // straight from memory; e_lfanew is the offset from there to the NT headers.
        const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base_);
        nt_ = reinterpret_cast<const IMAGE_NT_HEADERS*>(base_ + dos->e_lfanew);
    }
    void TearDown() override {
        // GoogleTest calls TearDown even after a failed assertion in SetUp, so the module may be
        // null here.
        if (module_) FreeLibrary(module_);
    }
    HMODULE module_ = nullptr;
    const BYTE* base_ = nullptr;
    const IMAGE_NT_HEADERS* nt_ = nullptr;
};

TEST_F(KivHookImage, ExportsSixNamesAtOrdinalsTwoToSeven) {
    const struct {
        WORD ordinal;
        const char* name;
    } exports[] = {
        {2, "SETHOTKEY"},       {3, "SETMULPHOOKDATA"}, {4, "MULPKEYBOARDPROC"},
        {5, "MULPSHELLPROC"},   {6, "SETKIVHOOKDATA"},  {7, "KIVMOUSEPROC"},
    };
    for (const auto& e : exports) {
        SCOPED_TRACE(e.name);
        FARPROC byName = GetProcAddress(module_, e.name);
        EXPECT_NE(byName, nullptr);
        // Both lookups must give the same address, which ties each name to its ordinal.
        EXPECT_EQ(GetProcAddress(module_, MAKEINTRESOURCEA(e.ordinal)), byName);
    }
    // Ordinal 1 was the exit procedure of old; nothing stands there now.
    EXPECT_EQ(GetProcAddress(module_, MAKEINTRESOURCEA(1)), nullptr);
    const IMAGE_DATA_DIRECTORY& dir = nt_->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
    // Without an export directory the address is 0, and the table below would be read from the
    // image's first bytes.
    ASSERT_NE(dir.VirtualAddress, 0u);
    const auto* table = reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*>(base_ + dir.VirtualAddress);
    // Base is the first ordinal: 6 functions from 2 on fill 2 to 7, which leaves no room for a
    // further export.
    EXPECT_EQ(table->Base, 2u);
    EXPECT_EQ(table->NumberOfFunctions, 6u);
    EXPECT_EQ(table->NumberOfNames, 6u);
}

TEST_F(KivHookImage, ItsStateLivesInOneSharedWritableSection) {
    const IMAGE_SECTION_HEADER* section = IMAGE_FIRST_SECTION(nt_);
    int shared = 0;
    for (WORD i = 0; i < nt_->FileHeader.NumberOfSections; ++i, ++section) {
        if (!(section->Characteristics & IMAGE_SCN_MEM_SHARED)) continue;
        ++shared;
        // A section name fills up to 8 bytes and has no closing null when it uses them all, so the
        // length is bounded.
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(section->Name), strnlen(reinterpret_cast<const char*>(section->Name), 8)),
                  ".kivshr");
        EXPECT_TRUE(section->Characteristics & IMAGE_SCN_MEM_WRITE);
        EXPECT_GT(section->Misc.VirtualSize, 0u);
    }
    // Also fails when no section is shared, a case in which the checks inside the loop never run.
    EXPECT_EQ(shared, 1);
}

}  // namespace
