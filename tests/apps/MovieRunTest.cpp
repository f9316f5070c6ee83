// MovieRunTest.cpp - the program and GStreamer: a command that opens no movie never loads the movie module
// or GStreamer (the dynamic loader's own account of the objects it maps says so).
#include "tests/apps/RunProgram.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

using test_support::FinishCorvantine;
using test_support::RunResult;
using test_support::ScratchFolder;
using test_support::StartCorvantine;

// The objects the dynamic loader maps for the run, as LD_DEBUG=files lists them on standard error.
RunResult RunListingObjects(std::vector<std::string> args)
{
    test_support::StartedRun run = StartCorvantine(std::move(args), "", {"LD_DEBUG=files"});
    return FinishCorvantine(run);
}

TEST(MovieRun, AChartCommandLoadsNeitherTheMovieModuleNorGStreamer)
{
    ScratchFolder folder{"movie-run"};
    const std::string cells = folder.Path("cells.txt");
    std::ofstream(cells) << "\tA\tB\nx\t1\t2\ny\t3\t4\n";
    const RunResult r = RunListingObjects({"--headless", "--chart", "column", "--cells", cells, "--out",
                                           folder.Path("chart.png")});
    ASSERT_EQ(r.status, 0) << r.err.substr(r.err.size() > 2000 ? r.err.size() - 2000 : 0);
    ASSERT_NE(r.err.find("file=libcairo"), std::string::npos) << "the loader lists what it maps";
    EXPECT_EQ(r.err.find("corvantine-gstreamer"), std::string::npos);
    EXPECT_EQ(r.err.find("libgstreamer-1.0"), std::string::npos);
}

}  // namespace
