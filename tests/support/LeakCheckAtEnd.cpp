// LeakCheckAtEnd.cpp - a sanitized test binary checks for leaks once its last test has ended, while the
// application's and the toolbox's records still stand (see toolbox/memory/LeakCheck.h): a block a test
// lost is reported, a window or print object that a live table still holds is not.
//
// Compiled into every test binary (cmake/Corvantine.cmake).
#include "toolbox/memory/LeakCheck.h"

#include <gtest/gtest.h>

namespace {

class LeakCheckAtEnd : public ::testing::EmptyTestEventListener {
    // After the environments' tear-down (which disposes of what the start-up made for the tests alone).
    void OnTestProgramEnd(const ::testing::UnitTest&) override { toolbox_memory::CheckLeaksNow(); }
};

[[maybe_unused]] const bool kChecksAtEnd = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new LeakCheckAtEnd);
    return true;
}();

}  // namespace
