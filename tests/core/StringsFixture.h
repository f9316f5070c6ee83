// StringsFixture.h - a fixture that puts the number and date tests into a US English locale, UTC, with
// the application's resource file open and the international records loaded; and one over it with the
// format keywords and the token scanner ready, scanning texts into (code, text) pairs.
#pragma once

#include "core/NumberFormat.h"
#include "core/TokenScanner.h"
#include "toolbox/resources/Resources.h"
#include "toolbox/resources/ShareFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <utility>
#include <vector>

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

class ScannerTest : public StringsTest {
protected:
    void SetUp() override {
        StringsTest::SetUp();
        ASSERT_EQ(MyFormatInit(), 0);
        ASSERT_EQ(InitGetAToken(), 0);
    }
    // Starts scanning text with options over a token list of capacity entries; StartGetAToken's result.
    OSErr StartScan(std::string text, int16_t options, int32_t capacity = 100) {
        source_ = std::move(text);
        list_.assign(static_cast<size_t>(capacity), TokenRec{});
        Lex = LexRec{};
        Lex.block.source = source_.data();
        Lex.block.sourceLength = static_cast<int32_t>(source_.size());
        Lex.block.tokenList = list_.data();
        Lex.block.tokenLength = capacity;
        return StartGetAToken(options);
    }
    // The (code, text) pairs of the started scan up to the end (at most 64), the end token left out.
    static std::vector<std::pair<int, std::string>> TokensToEnd() {
        std::vector<std::pair<int, std::string>> out;
        for (int n = 0; n < 64 && Lex.current.theToken >= 0; ++n) {
            char buf[256];
            TokenToString(buf, Lex.current);
            out.emplace_back(Lex.current.theToken, buf);
            GetAToken();
        }
        return out;
    }
    std::string source_;
    std::vector<TokenRec> list_;
};
