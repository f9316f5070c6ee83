// PrefsFixture.h - preferences for a test: a fresh zeroed record of the current version, with the given
// option flags, as currentPrefs for the scope; the record that was current before comes back after.
#pragma once

#include "shell/preferences/Preferences.h"

#include <gtest/gtest.h>

namespace test_support {

class PrefsFixture {
public:
    explicit PrefsFixture(uint32_t optionFlags = 0) : saved_(currentPrefs)
    {
        prefs = PrefsHandle(NewHandleClear(sizeof(PrefsRec)));
        EXPECT_TRUE(prefs);
        (**prefs).version = kPrefsVersion;
        (**prefs).optionFlags = optionFlags;
        currentPrefs = prefs;
    }
    ~PrefsFixture()
    {
        currentPrefs = saved_;
        DisposeHandle(prefs);
    }
    PrefsFixture(const PrefsFixture&) = delete;
    PrefsFixture& operator=(const PrefsFixture&) = delete;

    uint32_t OptionFlags() const { return (**prefs).optionFlags; }

    PrefsHandle prefs;

private:
    PrefsHandle saved_;
};

}  // namespace test_support
