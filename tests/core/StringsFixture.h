// StringsFixture.h - a fixture that puts the number and date tests into a US English locale, UTC, with
// the application's resource file open and the international records loaded.
#pragma once

#include "core/NumberFormat.h"
#include "toolbox/resources/Resources.h"
#include "toolbox/resources/ShareFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

class StringsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        setenv("LC_ALL", "en_US.UTF-8", 1);
        setenv("TZ", "UTC", 1);
        tzset();
        if (resFile_ < 0) resFile_ = OpenApplicationResFile();
    }
    void SetUp() override {
        ASSERT_GE(resFile_, 0) << "application resource file";
        UseResFile(resFile_);
    }
    static inline int16_t resFile_ = -1;
};
