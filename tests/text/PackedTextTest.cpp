// PackedTextTest.cpp - the packed form of a text record: packing and unpacking, the frame block, and
// packed texts whose sizes do not fit their handle (they come from documents).
#include "text/TextEngine.h"

#include "framework/Utilities.h"

#include <gtest/gtest.h>

namespace {

TEST(PackedText, RecordsAndFrameBlocksSurviveTheRoundTrip)
{
    TXHandle text(NewHandleClear(sizeof(TXRec)));
    (**text).flags = 0x4321;
    (**text).destRect = LargeRectRec{1, 2, 3, 4};
    Handle packed = TXPack(text);
    ASSERT_TRUE(packed);
    TXFrameBlock block{};
    EXPECT_FALSE(TXGetFrameBlock(packed, &block)) << "a fresh packing has no block";

    block.count = 5;
    block.frames[105] = 0x77;
    ASSERT_EQ(TXSetFrameBlock(packed, &block), noErr);
    TXFrameBlock got{};
    ASSERT_TRUE(TXGetFrameBlock(packed, &got));
    EXPECT_EQ(got.count, 5);
    EXPECT_EQ(got.frames[105], 0x77);
    block.count = 6;
    ASSERT_EQ(TXSetFrameBlock(packed, &block), noErr);
    EXPECT_EQ(GetHandleSize(packed), Size(sizeof(TXPackHeader) + sizeof(TXRec) + sizeof(TXFrameBlock)));

    TXHandle back = TXUnpack(0, packed);
    ASSERT_TRUE(back);
    EXPECT_EQ((**back).flags, 0x4321);
    EXPECT_EQ((**back).destRect.bottom, 3);

    ASSERT_EQ(TXSetFrameBlock(packed, nullptr), noErr);
    EXPECT_FALSE(TXGetFrameBlock(packed, &got));
    EXPECT_EQ(GetHandleSize(packed), Size(sizeof(TXPackHeader) + sizeof(TXRec)));
    TXDispose(back);
    TXDispose(text);
    DisposeHandle(packed);
}

TEST(PackedText, DamagedOrOlderPackingsAreRefused)
{
    struct Case {
        const char* name;
        int16_t version;
        int32_t recordSize, blockSize;
        Size handleSize;
    };
    const Case cases[] = {
        {"record beyond the handle", 3, 400, 0, 200},
        {"negative record size", 3, -8, 0, 200},
        {"block beyond the handle", 3, 40, 108, 200},
        {"shorter than its header", 3, 0, 0, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Handle packed = NewHandleClear(c.handleSize);
        if (c.handleSize >= Size(sizeof(TXPackHeader))) {
            auto* h = reinterpret_cast<TXPackHeader*>(*packed);
            h->version = c.version;
            h->recordSize = c.recordSize;
            h->frameBlockSize = c.blockSize;
        }
        TXFrameBlock block{};
        EXPECT_FALSE(TXUnpack(0, packed));
        EXPECT_FALSE(TXGetFrameBlock(packed, &block));
        EXPECT_EQ(TXSetFrameBlock(packed, &block), paramErr);
        EXPECT_EQ(GetHandleSize(packed), c.handleSize) << "left as it was";
        DisposeHandle(packed);
    }
    // An older packing holds no block and takes none until it is packed again.
    Handle old = NewHandleClear(sizeof(TXPackHeader) + sizeof(TXRec));
    reinterpret_cast<TXPackHeader*>(*old)->version = 2;
    reinterpret_cast<TXPackHeader*>(*old)->recordSize = sizeof(TXRec);
    TXFrameBlock block{};
    EXPECT_EQ(TXSetFrameBlock(old, &block), paramErr);
    EXPECT_TRUE(TXUnpack(0, old));
    DisposeHandle(old);
}

}  // namespace
