// ParallelWorkTest.cpp - the pieces of a job each run once whatever threads take them, a failure comes back
// to the caller once every piece has ended, and a background job is waited for however its owner ends.
#include "fileio/streams/ParallelWork.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

using namespace QVIO;

TEST(ParallelWork, EveryPieceRunsOnceAndAFailureWaitsForTheRest)
{
    for (size_t pieces : {size_t{0}, size_t{1}, size_t{7}, size_t{200}}) {
        SCOPED_TRACE(pieces);
        std::vector<std::atomic<int>> runs(pieces);
        RunPieces(pieces, [&](size_t i) { ++runs[i]; });
        for (const auto& r : runs)
            EXPECT_EQ(r.load(), 1);
    }
    std::atomic<int> ended{0};
    EXPECT_THROW(RunPieces(64,
                           [&](size_t i) {
                               std::this_thread::sleep_for(std::chrono::microseconds(200));
                               ++ended;
                               if (i == 3)
                                   throw std::runtime_error("piece 3");
                           }),
                 std::runtime_error);
    EXPECT_EQ(ended.load(), 64) << "the other pieces still ran, and ended before the throw";
}

TEST(ParallelWork, ABackgroundJobIsWaitedForAndItsFailureComesBack)
{
    std::atomic<bool> done{false};
    {
        BackgroundJob job;
        job.Start([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            done = true;
        });
    }
    EXPECT_TRUE(done) << "the owner's end waited for the job";

    BackgroundJob job;
    job.Start([] { throw std::runtime_error("job"); });
    EXPECT_THROW(job.Wait(), std::runtime_error);
    job.Wait();   // reported once
    int order = 0;
    job.Start([&] { order = order * 10 + 1; });
    job.Start([&] { order = order * 10 + 2; });   // after the one before
    job.Wait();
    EXPECT_EQ(order, 12);
}
