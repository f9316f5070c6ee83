// CFPreferencesTest.cpp - preferences files: across processes, merging, corrupt files, refused ids.
#include "toolbox/cf/CFPreferences.h"

#include "toolbox/cf/CFNumber.h"
#include "toolbox/cf/CFString.h"

#include "tests/support/ScopedEnv.h"
#include "tests/support/ScratchFiles.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Each test gets its own XDG_CONFIG_HOME, so every application id starts with no file and no cache.
class CFPreferencesTest : public ::testing::Test {
protected:
    // Spells out where a preferences file is expected, independently of CFPreferencesFilePath, so
    // the tests can check that function against it.
    std::string File(const char* id) const { return dir_ + "/corvantine/" + id + ".plist"; }
    // A file that cannot be opened reads as an empty string and raises no error.
    static std::string Read(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Creates the folder first, as nothing may have been written under the fresh configuration
    // folder yet.
    static void Write(const std::string& path, const std::string& bytes)
    {
        fs::create_directories(fs::path(path).parent_path());
        // The stream is a temporary and closes at the end of the statement, so the bytes are in
        // the file before the next call looks for them.
        std::ofstream(path, std::ios::binary) << bytes;
    }
    // Runs body in a child process and waits for it; the child's preference cache is its own.
    static void InChild(void (*body)())
    {
        // The child gets a copy of the parent's memory, including what the preference cache holds
        // at this moment. Changes made afterwards reach the other process only through the file.
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            body();
            // _exit skips static destructors and exit handlers and does not unwind the fixture, so
            // the child leaves the parent's scratch folder alone and prints no buffered output a
            // second time.
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        // A child killed by a signal has no exit status, so this is checked before the status is
        // read. Bodies report failure with _exit(1), because a failed expectation in the child
        // would not reach the parent's results.
        ASSERT_TRUE(WIFEXITED(status));
        ASSERT_EQ(WEXITSTATUS(status), 0);
    }

    // The order of these three members matters: dir_ is taken from scratch_, and configHome_ from
    // dir_. Destruction runs the other way, so the variable is restored before the folder object
    // goes.
    test_support::ScratchFolder scratch_{"cfprefs"};
    std::string dir_ = scratch_.Path();
    test_support::ScopedEnv configHome_{"XDG_CONFIG_HOME", dir_};
};

CFIndex IntegerValue(CFStringRef key, CFStringRef app, Boolean* valid)
{
    return CFPreferencesGetAppIntegerValue(key, app, valid);
}

}  // namespace

TEST_F(CFPreferencesTest, WrittenByOneProcessReadByTheNext)
{
    // The lambda captures nothing, which lets it convert to the plain function pointer InChild
    // takes. What it needs is therefore created inside it.
    InChild([] {
        const int count = 7;
        CFNumberRef n = CFNumberCreate(nullptr, kCFNumberIntType, &count);
        CFPreferencesSetAppValue(CFSTR("Recent Count"), n, CFSTR("org.example.first"));
        CFPreferencesSetAppValue(CFSTR("Last Folder"), CFSTR("/home/user/Charts"), CFSTR("org.example.first"));
        // The number can be released before the file is written, so the setter must keep what it
        // needs.
        CFRelease(n);
        if (!CFPreferencesAppSynchronize(CFSTR("org.example.first")))
            _exit(1);
    });
    Boolean valid = false;
    // The parent has not asked for this application before, so the value has to come from the file
    // the child wrote.
    EXPECT_EQ(IntegerValue(CFSTR("Recent Count"), CFSTR("org.example.first"), &valid), 7);
    EXPECT_TRUE(valid);
    CFPropertyListRef folder = CFPreferencesCopyAppValue(CFSTR("Last Folder"), CFSTR("org.example.first"));
    EXPECT_TRUE(CFEqual(folder, CFSTR("/home/user/Charts")));
    CFRelease(folder);
    EXPECT_EQ(CFPreferencesCopyAppValue(CFSTR("Missing"), CFSTR("org.example.first")), nullptr);
}

TEST_F(CFPreferencesTest, SynchronizeMergesOverChangesOfOtherProcesses)
{
    // Stays in memory until the synchronize below. The child writes the file in between, which
    // makes this process's view of it out of date.
    CFPreferencesSetAppValue(CFSTR("Mine"), CFSTR("a"), CFSTR("org.example.merge"));
    InChild([] {
        CFPreferencesSetAppValue(CFSTR("Theirs"), CFSTR("b"), CFSTR("org.example.merge"));
        CFPreferencesAppSynchronize(CFSTR("org.example.merge"));
    });
    // The file now holds Theirs, which this process did not set. Writing the cache out as it
    // stands would lose that key.
    ASSERT_TRUE(CFPreferencesAppSynchronize(CFSTR("org.example.merge")));
    for (CFStringRef key : {CFSTR("Mine"), CFSTR("Theirs")}) {
        CFPropertyListRef v = CFPreferencesCopyAppValue(key, CFSTR("org.example.merge"));
        EXPECT_NE(v, nullptr);
        if (v)
            CFRelease(v);
    }
    // Removal reaches the file too.
    CFPreferencesSetAppValue(CFSTR("Theirs"), nullptr, CFSTR("org.example.merge"));
    // Theirs is still in the file when this merge starts. The removal must count as a change of
    // its own, or the old value would come back from disk.
    ASSERT_TRUE(CFPreferencesAppSynchronize(CFSTR("org.example.merge")));
    EXPECT_EQ(Read(File("org.example.merge")).find("Theirs"), std::string::npos);
}

TEST_F(CFPreferencesTest, CorruptFileGivesDefaultsAndIsKeptAside)
{
    // The text breaks off inside the integer, after its first digit. A reader that kept partial
    // results would return 3 where 0 is expected.
    const std::string garbage = "<?xml version=\"1.0\"?><plist><dict><key>Recent Count</key><integer>3";
    Write(File("org.example.bad"), garbage);
    // Starts as true, so the false below shows that the call wrote it.
    Boolean valid = true;
    EXPECT_EQ(IntegerValue(CFSTR("Recent Count"), CFSTR("org.example.bad"), &valid), 0);
    EXPECT_FALSE(valid);
    EXPECT_FALSE(CFPreferencesGetAppBooleanValue(CFSTR("Flag"), CFSTR("org.example.bad"), &valid));
    EXPECT_FALSE(valid);

    CFPreferencesSetAppValue(CFSTR("Flag"), kCFBooleanTrue, CFSTR("org.example.bad"));
    ASSERT_TRUE(CFPreferencesAppSynchronize(CFSTR("org.example.bad")));
    // The synchronize replaces the file with a good one, so the unreadable bytes must be put aside
    // first, unchanged.
    EXPECT_EQ(Read(File("org.example.bad") + ".corrupt"), garbage);
    InChild([] {
        Boolean ok = false;
        // The ok flag separates a stored value from the default that a missing or unreadable key
        // would give.
        if (!CFPreferencesGetAppBooleanValue(CFSTR("Flag"), CFSTR("org.example.bad"), &ok) || !ok)
            _exit(1);
    });

    // Binary garbage, an empty file and a property list that is not a dictionary read as defaults too.
    for (const std::string& bytes : {std::string("bplist00\xFF\xFF\xFF", 11), std::string(),
                                     std::string("<?xml version=\"1.0\"?><plist><array/></plist>")}) {
        // The parent only writes the file and does not ask for this id itself. Each child
        // therefore starts without cached values for it and has to read the new bytes.
        Write(File("org.example.bad2"), bytes);
        InChild([] {
            if (CFPreferencesCopyAppValue(CFSTR("Flag"), CFSTR("org.example.bad2")) != nullptr)
                _exit(1);
        });
    }
}

TEST_F(CFPreferencesTest, RefusesBadIdsAndValues)
{
    // The id becomes part of a file name, so a slash or a leading dot must not get through. Each
    // entry point has its own way to refuse: the set stores nothing, the copy gives null, the
    // synchronize gives false and the path is empty.
    for (CFStringRef id : {CFSTR("../escape"), CFSTR(".hidden"), CFSTR("a/b"), CFSTR("")}) {
        CFPreferencesSetAppValue(CFSTR("k"), CFSTR("v"), id);
        EXPECT_EQ(CFPreferencesCopyAppValue(CFSTR("k"), id), nullptr);
        EXPECT_FALSE(CFPreferencesAppSynchronize(id));
        EXPECT_EQ(CFPreferencesFilePath(id), "");
    }
    // From the corvantine folder "../escape" would lead here, one level above the place for
    // preferences files.
    EXPECT_FALSE(fs::exists(dir_ + "/escape.plist"));

    // Without callbacks the array does not retain itself, so the one release below still frees it.
    // A value with such a loop has no end to write and must not be stored.
    CFMutableArrayRef loop = CFArrayCreateMutable(nullptr, 0, nullptr);
    CFArrayAppendValue(loop, loop);
    CFPreferencesSetAppValue(CFSTR("k"), loop, CFSTR("org.example.values"));
    EXPECT_EQ(CFPreferencesCopyAppValue(CFSTR("k"), CFSTR("org.example.values")), nullptr);
    CFRelease(loop);

    // The current application is the main bundle's identifier.
    EXPECT_EQ(CFPreferencesFilePath(kCFPreferencesCurrentApplication), File("org.corvantine.Corvantine"));
    CFPreferencesSetValue(CFSTR("k"), CFSTR("v"), CFSTR("org.example.values"), kCFPreferencesAnyUser,
                          kCFPreferencesAnyHost);
    // The value was set for any user and is asked for under the current user, where it must not
    // appear.
    EXPECT_EQ(CFPreferencesCopyValue(CFSTR("k"), CFSTR("org.example.values"), kCFPreferencesCurrentUser,
                                     kCFPreferencesAnyHost),
              nullptr);
}
