// ScopedEnv.h - an environment variable set (or unset) for the life of one object and then put back as it
// was, set or unset. A test that changes TMPDIR, HOME, LC_ALL, TZ or CORVANTINE_SHARE holds one, so the
// tests after it in the same process find the environment they started with (a TMPDIR naming a folder that
// was removed fails every later test that makes a scratch file).
#pragma once

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace test_support {

class ScopedEnv {
public:
    // value null: the variable is unset.
    ScopedEnv(const char* name, const char* value) : name_(name)
    {
        if (const char* was = std::getenv(name))
            was_ = was;
        Set(value);
    }
    ScopedEnv(const char* name, const std::string& value) : ScopedEnv(name, value.c_str()) {}
    ~ScopedEnv()
    {
        if (was_)
            ::setenv(name_.c_str(), was_->c_str(), 1);
        else
            ::unsetenv(name_.c_str());
        if (name_ == "TZ")
            ::tzset();
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

    // Sets another value for the rest of the scope (null: unset); the destructor still restores the first.
    void Set(const char* value) const
    {
        if (value)
            ::setenv(name_.c_str(), value, 1);
        else
            ::unsetenv(name_.c_str());
        if (name_ == "TZ")
            ::tzset();
    }
    void Set(const std::string& value) const { Set(value.c_str()); }

private:
    std::string name_;
    std::optional<std::string> was_;
};

}  // namespace test_support
