// ReadBudgetTest.cpp - one translation's memory is bounded: past the budget allocations answer -108.
#include "fileio/memory/QVIOMemManager.h"
#include "fileio/streams/LException.h"
#include "fileio/streams/MemoryStreams.h"

#include "FileioTestSupport.h"

#include <gtest/gtest.h>

using namespace QVIO;

namespace {

// Holds the shared memory manager to its read budget, first by direct handle and pointer requests,
// then through a memory stream growing as it is written. The budget outlives a test, so the
// fixture clears it afterwards; left in place it would bear on later tests.
class ReadBudgetTest : public ::testing::Test {
protected:
    void SetUp() override { QVIOMemManager::Instance().Initialize(); }
    void TearDown() override
    {
        QVIOMemManager::Instance().CleanUp();
        QVIOMemManager::Instance().ClearReadBudget();
        QVIOMemManager::Instance().Initialize();
    }
};

}  // namespace

TEST_F(ReadBudgetTest, AllocationsPastTheBudgetFailWithMemFull)
{
    QVIOMemManager& manager = QVIOMemManager::Instance();
    manager.SetReadBudget(1000);
    EXPECT_TRUE(QVIONewHandle(600));
    // 600 + 600 passes 1000 and is refused; 600 + 401 misses by one byte, while 400 lands exactly
    // on the limit. The 1000 handed out shows that refused requests are not counted.
    EXPECT_FALSE(QVIONewHandleClear(600));
    EXPECT_EQ(QVIOMemErrorCode(), memFullErr);
    EXPECT_FALSE(QVIONewPtr(401));
    EXPECT_TRUE(QVIONewPtr(400));
    EXPECT_EQ(manager.BytesHandedOut(), 1000);

    // A new translation starts counting again.
    manager.CleanUp();
    manager.Initialize();
    EXPECT_TRUE(QVIONewHandle(900));

    manager.SetReadBudgetForInput(1000);
    // 512 MiB plus 16 times the input: 536,870,912 + 16,000 = 536,886,912.
    EXPECT_EQ(manager.ReadBudget(), (int64_t{512} << 20) + 16000);
}

TEST_F(ReadBudgetTest, AGrowingMemoryFormIsRefusedPastTheBudget)
{
    QVIOMemManager::Instance().SetReadBudget(100000);
    QVHandleStream out(fileio_test::MemParams(), fileio_test::MemVPR());
    const uint8_t block[1024] = {};
    try {
        // 97 blocks make 99,328 bytes and 98 make 100,352, so the stream must throw by the 98th.
        for (int i = 0; i < 200; ++i)
            out.WriteBlock(block, sizeof block);
        ADD_FAILURE() << "200 KB were written under a 100 KB budget";
    } catch (const LException& e) {
        EXPECT_EQ(e.GetErrorCode(), memFullErr);
    }
    EXPECT_LE(QVIOMemManager::Instance().BytesHandedOut(), 100000);
}
