// The handle guards: what a select guard puts back, what a move leaves
// behind, what goes when a guard ends, and the error mode restored.
#include "win_guards.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

bool IsGdiObject(HGDIOBJ object) { return GetObjectType(object) != 0; }

bool IsOpenHandle(HANDLE handle) {
    DWORD flags = 0;
    return GetHandleInformation(handle, &flags) != FALSE;
}

TEST(SelectGuard, PutsBackWhatWasSelectedBefore) {
    MemoryDC dc(nullptr);
    ASSERT_TRUE(dc.get());
    GdiObject<HPEN> first(CreatePen(PS_SOLID, 1, RGB(1, 2, 3))), second(CreatePen(PS_SOLID, 1, RGB(4, 5, 6)));
    GdiObject<HBITMAP> bitmap(CreateBitmap(4, 4, 1, 1, nullptr));
    const HGDIOBJ stockPen = GetCurrentObject(dc, OBJ_PEN), stockBitmap = GetCurrentObject(dc, OBJ_BITMAP);
    {
        SelectGuard pen(dc, first.get());
        EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), first.get());
        {
            SelectGuard inner(dc, second.get());
            SelectGuard other(dc, bitmap.get());
            EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), second.get());
            EXPECT_EQ(GetCurrentObject(dc, OBJ_BITMAP), bitmap.get());
        }
        EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), first.get()) << "the inner guard puts back the outer's pen";
        EXPECT_EQ(GetCurrentObject(dc, OBJ_BITMAP), stockBitmap);
        // A guard given nothing selects nothing and puts nothing back.
        { SelectGuard none(dc, nullptr); }
        EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), first.get());
    }
    EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), stockPen);
    // Deselected, so the pens can really go.
    const HPEN firstPen = first.get();
    first.reset();
    EXPECT_FALSE(IsGdiObject(firstPen));
}

TEST(GdiObject, AMoveLeavesTheSourceEmptyAndTheObjectAliveOnce) {
    GdiObject<HBRUSH> a(CreateSolidBrush(RGB(10, 20, 30)));
    const HBRUSH brush = a.get();
    ASSERT_TRUE(brush);
    GdiObject<HBRUSH> b(std::move(a));
    EXPECT_EQ(a.get(), nullptr);
    EXPECT_EQ(b.get(), brush);
    EXPECT_TRUE(IsGdiObject(brush));

    // Assigned over: the target's old object is deleted, the source left empty.
    GdiObject<HBRUSH> c(CreateSolidBrush(RGB(40, 50, 60)));
    const HBRUSH replaced = c.get();
    c = std::move(b);
    EXPECT_FALSE(IsGdiObject(replaced));
    EXPECT_EQ(b.get(), nullptr);
    EXPECT_EQ(c.get(), brush);

    // A moved-from guard deletes nothing when it ends; the owner does.
    { GdiObject<HBRUSH> gone(std::move(c)); }
    EXPECT_FALSE(IsGdiObject(brush));
    EXPECT_EQ(c.get(), nullptr);
}

TEST(HandleGuard, AMoveLeavesTheSourceEmptyAndTheHandleClosedOnce) {
    HandleGuard a(CreateEventA(nullptr, TRUE, FALSE, nullptr));
    const HANDLE event = a.get();
    ASSERT_TRUE(a.valid());
    HandleGuard b(std::move(a));
    EXPECT_FALSE(a.valid());
    EXPECT_EQ(b.get(), event);
    EXPECT_TRUE(IsOpenHandle(event));

    HandleGuard c(CreateEventA(nullptr, TRUE, FALSE, nullptr));
    const HANDLE replaced = c.get();
    c = std::move(b);
    EXPECT_FALSE(IsOpenHandle(replaced));
    EXPECT_FALSE(b.valid());
    EXPECT_EQ(c.get(), event);
    c.reset();
    EXPECT_FALSE(IsOpenHandle(event));
    // The invalid value CreateFile gives is never closed.
    { HandleGuard none(INVALID_HANDLE_VALUE); }
}

TEST(MemoryDC, ItsDCGoesWithIt) {
    HDC memory = nullptr;
    {
        MemoryDC m(nullptr);
        memory = m.get();
        ASSERT_TRUE(memory);
        EXPECT_EQ(GetObjectType(memory), static_cast<DWORD>(OBJ_MEMDC));
    }
    EXPECT_EQ(GetObjectType(memory), 0u);
}

TEST(ErrorModeGuard, QuietensCriticalErrorsAndRestoresTheModeItFound) {
    for (UINT before : {0u, static_cast<UINT>(SEM_NOGPFAULTERRORBOX)}) {
        SCOPED_TRACE(before);
        SetErrorMode(before);
        {
            ErrorModeGuard quiet;
            EXPECT_EQ(GetErrorMode() & (SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX),
                      static_cast<UINT>(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX));
        }
        EXPECT_EQ(GetErrorMode(), before);
    }
    SetErrorMode(0);
}

}  // namespace
