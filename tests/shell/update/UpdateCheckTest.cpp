// UpdateCheckTest.cpp - the update check: the decision on what to show for each kind of description, the
// history text, and whole checks against a local HTTPS server the test starts (a certificate made with
// openssl at test time, trusted through the test's CA preference): XML and binary descriptions, the
// download into a new file of the download folder, the refusals (http, too large, no address) and no child
// process of the program's own.
#include "shell/update/UpdateCheck.h"

#include "shell/update/UpdateDialogs.h"
#include "tests/support/ScratchFiles.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TestPaths.h"
#include "tests/support/UpdateServer.h"
#include "toolbox/cf/CFData.h"
#include "toolbox/cf/CFDate.h"
#include "toolbox/cf/CFNumber.h"
#include "toolbox/cf/CFPreferences.h"
#include "toolbox/cf/CFPropertyList.h"
#include "toolbox/cf/CFString.h"
#include "toolbox/display/headless/HeadlessDisplay.h"
#include "toolbox/display/headless/HeadlessModalScript.h"
#include "toolbox/events/CarbonEvents.h"
#include "toolbox/net/Fetch.h"

#include <dirent.h>
#include <fcntl.h>
#include <glib.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

// Drives the update check from its pure decision step up to complete network rounds, with scripted
// modal windows standing in for the user. Descriptions are built as XML text, parsed by
// CopyUpdateDescription and handed either to BuildHistoryText and DecideNewVersions directly or,
// through the local server, to CheckForApplicationUpdates. The results are read back from the
// preferences, the modal log, the opened URIs and the server's request list. Answers have to be
// queued before the call that opens the window, and a started check needs Finish to pump the event
// loop until it ends. Preferences outlive a single step, so the cases set or clear the ones they
// depend on.
extern char** environ;

namespace {

using test_support::Read;
using test_support::UpdateServer;

constexpr uint32_t kDownload = FOUR_CHAR_CODE("dnld");
constexpr uint32_t kIgnore = FOUR_CHAR_CODE("ignr");
constexpr OSType kOK = FOUR_CHAR_CODE("ok  ");

// The processes whose parent is this one.
std::vector<pid_t> Children()
{
    // Found by walking /proc and comparing the parent id in each process's stat line with
    // getpid(). If /proc cannot be opened the loop body does not run and the list stays empty.
    std::vector<pid_t> children;
    DIR* proc = opendir("/proc");
    while (dirent* e = proc ? readdir(proc) : nullptr) {
        // Names that are not numbers, such as "self" or "meminfo", become 0 through atoi and are
        // skipped below.
        const pid_t pid = pid_t(std::atoi(e->d_name));
        if (pid <= 0)
            continue;
        std::string stat = Read("/proc/" + std::string(e->d_name) + "/stat");
        // The command name stands in parentheses and may itself hold spaces or ')', so fields are
        // counted from the last ')'. In "42 (a) b) S 7" that leaves "S 7": state S, parent 7.
        const size_t close = stat.rfind(')');
        // A process can end between readdir and the read of its stat; a text without ')' is passed
        // over.
        if (close == std::string::npos)
            continue;
        std::istringstream fields(stat.substr(close + 2));
        char state = 0;
        pid_t parent = 0;
        fields >> state >> parent;
        if (parent == getpid())
            children.push_back(pid);
    }
    if (proc)
        closedir(proc);
    return children;
}

// A description: version key -> (versionString, features, downloadLink ("" none)).
struct Version {
    // The version number as text; DescriptionXML writes it as the dictionary key without changing
    // it, so a test can also give an oddly written one such as "0120".
    std::string key;
    std::string versionString;
    std::vector<std::string> features;
    std::string link;
};

std::string Escape(const std::string& s)
{
    // Covers '&' and '<', the two characters that cannot stand literally in XML text: "a&b<c"
    // becomes "a&amp;b&lt;c".
    std::string out;
    for (char c : s)
        out += c == '&' ? "&amp;" : c == '<' ? "&lt;" : std::string(1, c);
    return out;
}

std::string DescriptionXML(const std::vector<Version>& versions)
{
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>";
    for (const Version& v : versions) {
        // The key and versionString go in unescaped, so they must not hold '&' or '<'; features
        // and links pass through Escape.
        xml += "<key>" + v.key + "</key><dict><key>versionString</key><string>" + v.versionString +
               "</string><key>newFeatures</key><array>";
        for (const std::string& f : v.features)
            xml += "<string>" + Escape(f) + "</string>";
        xml += "</array>";
        // An empty link leaves the key out altogether rather than writing an empty string, which
        // is how a version without a download is described.
        if (!v.link.empty())
            xml += "<key>downloadLink</key><string>" + Escape(v.link) + "</string>";
        xml += "</dict>";
    }
    return xml + "</dict></plist>\n";
}

std::vector<uint8_t> Bytes(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

std::string Binary(const std::string& xml)
{
    // The XML is parsed and the same dictionary written out again in the binary form, so both
    // forms carry equal content. EXPECT is used because a fatal ASSERT cannot stand in a function
    // that returns a value.
    CFDictionaryRef d = CopyUpdateDescription(Bytes(xml));
    EXPECT_TRUE(d);
    CFDataRef data = CFPropertyListCreateData(nullptr, d, kCFPropertyListBinaryFormat_v1_0, 0, nullptr);
    // Built from pointer and length, since binary property lists contain zero bytes that would cut
    // a C string short.
    std::string bytes(reinterpret_cast<const char*>(CFDataGetBytePtr(data)), size_t(CFDataGetLength(data)));
    CFRelease(data);
    CFRelease(d);
    return bytes;
}

double LastCheck()
{
    CFPropertyListRef v = CFPreferencesCopyAppValue(kUpdateLastCheckKey, kCFPreferencesCurrentApplication);
    // -1 stands for "no date stored", also when the value has another type. Stored times count
    // seconds from the start of 2001, so a date written by a check today is positive and callers
    // can test for >= 0.
    const double t = v && CFGetTypeID(v) == CFDateGetTypeID() ? CFDateGetAbsoluteTime(CFDateRef(v)) : -1;
    if (v)
        CFRelease(v);
    return t;
}

void SetIgnored(int32_t version)
{
    // Version 0 means "ignore none": a null value removes the preference instead of storing a 0.
    CFNumberRef n = version ? CFNumberCreate(nullptr, kCFNumberSInt32Type, &version) : nullptr;
    CFPreferencesSetAppValue(kUpdateIgnoreVersionKey, n, kCFPreferencesCurrentApplication);
    if (n)
        CFRelease(n);
}

void SetString(CFStringRef key, const std::string& value)
{
    // An empty value gives null, which removes the preference; the tests use this to take the CA
    // file setting away again.
    CFStringRef s = value.empty() ? nullptr : CFStringCreateWithCString(nullptr, value.c_str(), kCFStringEncodingUTF8);
    CFPreferencesSetAppValue(key, s, kCFPreferencesCurrentApplication);
    if (s)
        CFRelease(s);
}

// Gives each test its own config and download folders and a clean modal state. The members are
// built in the order they are declared, so scratch_ has to stay above the two environment
// overrides that take paths from it. They are in place before SetUp runs, and on destruction the
// environment is put back before the folder object goes.
class UpdateCheck : public ::testing::Test {
protected:
    void SetUp() override
    {
        HeadlessResetInput();
        // Complaints from the headless display become failures of the running test; a test that
        // expects one has to replace this proc first.
        HeadlessSetFailureProc([](const std::string& message) { ADD_FAILURE() << message; });
    }
    void TearDown() override
    {
        HeadlessSetFailureProc(nullptr);
        HeadlessResetInput();
    }
    // Runs the event loop until the check and its download have ended (the worker's real time passes).
    static void Finish()
    {
        // The limit turns a check that hangs into a failed expectation instead of a stuck run.
        // With 2 ms of sleep a turn, 3000 turns give the worker at least 6 seconds of real time.
        for (int i = 0; i < 3000 && UpdateCheckRunning(); ++i) {
            RunCurrentEventLoop(0.1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        EXPECT_FALSE(UpdateCheckRunning());
    }
    test_support::ScratchFolder scratch_{"update-check"};
    test_support::ScopedEnv config_{"XDG_CONFIG_HOME", scratch_.Path("config")};
    test_support::ScopedEnv downloads_{"XDG_DOWNLOAD_DIR", scratch_.Path("Downloads")};
};

// Built around a running version of 105: 99 is older, 105 is the same, 110 and 120 are newer. The
// greatest entry must stay last, because the history test rewrites its key through back().
const std::vector<Version> kVersions = {
    {"99", "0.9.9", {"old"}, ""},
    {"105", "1.0.5", {"running"}, ""},
    {"110", "1.1", {"A", "B"}, "https://127.0.0.1/110.pkg"},
    {"120", "1.2", {"C"}, "https://127.0.0.1/120.pkg"},
};

TEST_F(UpdateCheck, TheHistoryListsTheNewerVersionsNewestFirst)
{
    CFDictionaryRef d = CopyUpdateDescription(Bytes(DescriptionXML(kVersions)));
    ASSERT_TRUE(d);
    std::string newest;
    bool found = false;
    // The numbers go in ascending and come out newest first. Each version gives a bullet line and
    // one " - " line per feature, all ended by '\r': 120 yields "1.2:" and "C", then 110 yields
    // "1.1:" with "A" and "B".
    EXPECT_EQ(BuildHistoryText(d, {110, 120}, &newest, &found), "\u2022 1.2:\r - C\r\u2022 1.1:\r - A\r - B\r");
    EXPECT_EQ(newest, "1.2");
    EXPECT_TRUE(found);
    CFRelease(d);

    // A greatest key written "0120" is ordered as 120, but its entry is never found.
    std::vector<Version> padded = kVersions;
    padded.back().key = "0120";
    d = CopyUpdateDescription(Bytes(DescriptionXML(padded)));
    EXPECT_EQ(BuildHistoryText(d, {110, 120}, &newest, &found), "\u2022 1.1:\r - A\r - B\r");
    EXPECT_FALSE(found);
    // The history still opens for version 110, and its answer asks for a download. The address
    // belongs to the greatest version, whose entry is missing, so it comes back empty.
    HeadlessScriptModal(HeadlessModal().Command(kDownload));
    const UpdateDecision decision = DecideNewVersions(d, false, 105, "1.0.5");
    EXPECT_TRUE(decision.showedHistory);
    EXPECT_EQ(decision.downloadAddress, "") << "no entry, no download";
    CFRelease(d);

    // The old text form and a root that is not a dictionary are refused.
    EXPECT_FALSE(CopyUpdateDescription(Bytes("{ \"120\" = { versionString = \"1.2\"; }; }")));
    EXPECT_FALSE(CopyUpdateDescription(Bytes("<plist version=\"1.0\"><array/></plist>")));
    // One byte past the limit, the smallest size that is too large.
    EXPECT_FALSE(CopyUpdateDescription(std::vector<uint8_t>(kUpdateDescriptionLimit + 1, ' ')));
}

// The seven rows of the decision table, for the running version 105.
TEST_F(UpdateCheck, TheDecisionTable)
{
    struct Row {
        // Names the row in failure output through SCOPED_TRACE.
        const char* what;
        bool automatic;
        std::vector<Version> versions;
        // The version number stored as ignored before the decision; 0 stores none.
        int32_t ignored;
        uint32_t command;   // the history window's answer (0: it must not open)
        bool upToDate;      // the up-to-date message opens (answered OK)
        bool lastCheckMoves;
        // The address the decision must return, with "" for no download.
        const char* download;
    };
    const std::vector<Version> notNewer = {kVersions[0], kVersions[1]};
    // The ignored version counts when it equals the greatest one offered. With 120 ignored, an
    // automatic check is silent and a manual one opens the history but returns no address even
    // though the script answers with the download command. With 110 ignored, 120 is still news and
    // its link is returned. Rows with an empty description leave the last-check date alone.
    const std::vector<Row> rows = {
        {"automatic, empty", true, {}, 0, 0, false, false, ""},
        {"manual, empty", false, {}, 0, 0, false, false, ""},
        {"automatic, not newer", true, notNewer, 0, 0, false, true, ""},
        {"manual, not newer", false, notNewer, 0, 0, true, true, ""},
        {"automatic, newest ignored", true, kVersions, 120, 0, false, true, ""},
        {"manual, newest ignored: no download button", false, kVersions, 120, kDownload, false, true, ""},
        {"newer, not ignored, downloaded", true, kVersions, 110, kDownload, false, true, "https://127.0.0.1/120.pkg"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        SetIgnored(row.ignored);
        // Clearing the date makes LastCheck() return -1, so a value >= 0 afterwards can only come
        // from this row's decision.
        CFPreferencesSetAppValue(kUpdateLastCheckKey, nullptr, kCFPreferencesCurrentApplication);
        CFDictionaryRef d = CopyUpdateDescription(Bytes(DescriptionXML(row.versions)));
        ASSERT_TRUE(d);
        if (row.command)
            HeadlessScriptModal(HeadlessModal().Command(row.command));
        if (row.upToDate)
            HeadlessScriptModal(HeadlessModal().ClickControl(kOK, 0));
        // The log keeps growing from row to row, so openings are counted as a difference.
        const size_t opened = HeadlessModalLog().size();
        const UpdateDecision decision = DecideNewVersions(d, row.automatic, 105, "1.0.5");
        CFRelease(d);
        EXPECT_EQ(decision.showedHistory, row.command != 0);
        EXPECT_EQ(decision.showedUpToDate, row.upToDate);
        // Counts the windows as well as checking the flags: a row expects one opening for the
        // history, one for the up-to-date message, or none.
        EXPECT_EQ(HeadlessModalLog().size() - opened, size_t((row.command != 0) + row.upToDate));
        EXPECT_EQ(LastCheck() >= 0, row.lastCheckMoves);
        EXPECT_EQ(decision.downloadAddress, row.download);
        // A script left over would mean a window the row expected did not open, and would
        // otherwise answer a window in a later row.
        EXPECT_EQ(HeadlessPendingModalScripts(), 0u);
    }

    // Ignore stores the newest version; an automatic check then stays silent.
    SetIgnored(0);
    CFDictionaryRef d = CopyUpdateDescription(Bytes(DescriptionXML(kVersions)));
    // A single answer is queued for two decisions: the first one uses it to ignore 120, and the
    // second must open nothing.
    HeadlessScriptModal(HeadlessModal().Command(kIgnore));
    DecideNewVersions(d, true, 105, "1.0.5");
    Boolean valid = false;
    EXPECT_EQ(CFPreferencesGetAppIntegerValue(kUpdateIgnoreVersionKey, kCFPreferencesCurrentApplication, &valid), 120);
    const UpdateDecision silent = DecideNewVersions(d, true, 105, "1.0.5");
    EXPECT_FALSE(silent.showedHistory);
    CFRelease(d);
    // Both the ignored number and its version string are removed, so they do not carry over into
    // later checks.
    SetIgnored(0);
    CFPreferencesSetAppValue(kUpdateIgnoreVersionStringKey, nullptr, kCFPreferencesCurrentApplication);
}

TEST_F(UpdateCheck, AWholeCheckDownloadsIntoANewFileAndRunsNothing)
{
    UpdateServer server;
    ASSERT_TRUE(server.ok) << "openssl and python3 make the local server";
    const std::string downloads = scratch_.Path("Downloads");
    std::filesystem::create_directory(downloads);
    std::string package(300000, '\0');
    // The bytes run 3, 10, 17 and on, wrapping at 256, and i = 219 gives a zero byte. A transfer
    // that treated the package as text, or lost or reordered a part, would show in the comparison.
    for (size_t i = 0; i < package.size(); ++i)
        package[i] = char(i * 7 + 3);
    server.Serve("update.pkg", package);
    // 130 has to be newer than the running program, or no history opens and the queued answers go
    // unused.
    std::vector<Version> versions = {{"100", "0.1.0", {"this one"}, ""},
                                     {"130", "1.3", {"Faster", "Smaller"}, server.Address("update.pkg")}};
    server.Serve("d.xml", DescriptionXML(versions));
    server.Serve("d.bin", Binary(DescriptionXML(versions)));
    SetString(CFSTR("UpdateCAFile"), server.cert);
    SetIgnored(0);

    for (const char* form : {"d.xml", "d.bin"}) {
        SCOPED_TRACE(form);
        ASSERT_TRUE(SetUpdateAddress(server.Address(form)));
        const size_t uris = HeadlessOpenedURIs().size();
        // Scripts are taken in the order they are queued, so these two follow the order of the
        // windows: first the history, then the question about the folder.
        HeadlessScriptModal(HeadlessModal().Command(kDownload));   // the history window
        HeadlessScriptModal(HeadlessModal().Answer(1));             // "open the folder?": yes
        EXPECT_EQ(CheckForApplicationUpdates(false), noErr);
        Finish();
        // The server is itself a child of this process, so the expected list holds exactly its
        // pid; a helper started for the download or to open the folder and still alive would
        // appear beside it.
        EXPECT_EQ(Children(), std::vector<pid_t>{server.Pid()}) << "no process of the program's own";
        // The lambda runs only on failure and lists the windows that opened, which tells whether
        // an alert took the place of the download.
        ASSERT_EQ(HeadlessOpenedURIs().size(), uris + 1) << [] {
            std::string log;
            for (const HeadlessModalOpening& m : HeadlessModalLog())
                log += m.title + ": " + m.text + "\n";
            return log;
        }();
        // GLib allocates the URI, hence the g_free below.
        gchar* folderURI = g_filename_to_uri(downloads.c_str(), nullptr, nullptr);
        EXPECT_EQ(HeadlessOpenedURIs().back(), folderURI) << "the folder opens, not the file";
        g_free(folderURI);
    }
    EXPECT_EQ(Read(downloads + "/update.pkg"), package);
    EXPECT_EQ(Read(downloads + "/update-1.pkg"), package) << "a second download gets another name";
    // Two requests per form, the description and then the package; neither is asked for twice.
    EXPECT_EQ(server.Requests(), (std::vector<std::string>{"/d.xml", "/update.pkg", "/d.bin", "/update.pkg"}));

    // Refused before any request: an http address; a description past 1 MiB is refused once fetched.
    EXPECT_EQ(NetFetch("http://127.0.0.1:" + server.port + "/d.xml", 1 << 20, server.cert).status, kNetRefusedAddress);
    EXPECT_FALSE(SetUpdateAddress("http://127.0.0.1:" + server.port + "/d.xml"));
    EXPECT_EQ(server.Requests().size(), 4u) << "no request for the http address";
    server.Serve("big.xml", std::string(kUpdateDescriptionLimit + 1, ' '));
    ASSERT_TRUE(SetUpdateAddress(server.Address("big.xml")));
    HeadlessScriptModal(HeadlessModal().Answer(1));   // cannot connect
    // Taken just before the check, as the earlier rounds have already stored a date; the refused
    // description must leave it as it was.
    const double before = LastCheck();
    CheckForApplicationUpdates(false);
    Finish();
    EXPECT_EQ(LastCheck(), before) << "nothing was processed";
    EXPECT_NE(HeadlessModalLog().back().text.find("could not be reached"), std::string::npos);

    // No address: no request at all, and the user hears why.
    ASSERT_TRUE(SetUpdateAddress(""));
    HeadlessScriptModal(HeadlessModal().Answer(1));
    CheckForApplicationUpdates(false);
    // No Finish here: without an address the check is over when the call returns.
    EXPECT_FALSE(UpdateCheckRunning());
    EXPECT_NE(HeadlessModalLog().back().text.find("No update address is set"), std::string::npos);
    // The four requests from the downloads plus /big.xml; the check without an address added none.
    EXPECT_EQ(server.Requests().size(), 5u);
    SetString(CFSTR("UpdateCAFile"), "");
}

// An automatic check that cannot connect says so once a run; a manual one every time.
TEST_F(UpdateCheck, AutomaticChecksThatCannotConnectAlertOnceARun)
{
    ASSERT_TRUE(SetUpdateAddress("https://127.0.0.1:1/d.xml"));   // nothing listens on port 1
    HeadlessSetFailureProc([](const std::string&) {});            // the once-a-run alert may have come earlier
    HeadlessScriptModal(HeadlessModal().Answer(1));
    const size_t before = HeadlessModalLog().size();
    CheckForApplicationUpdates(true);
    Finish();
    const size_t afterFirst = HeadlessModalLog().size();
    // At most one rather than exactly one: the once-a-run alert may have been used up by an
    // earlier test in the same process, and then the queued answer stays unused.
    EXPECT_LE(afterFirst - before, 1u);
    // Drops an answer that was not needed and empties the log, so the counts that follow start
    // from 0.
    HeadlessResetInput();
    CheckForApplicationUpdates(true);
    Finish();
    EXPECT_EQ(HeadlessModalLog().size(), 0u) << "the second automatic failure says nothing";
    HeadlessScriptModal(HeadlessModal().Answer(1));
    CheckForApplicationUpdates(false);
    Finish();
    ASSERT_EQ(HeadlessModalLog().size(), 1u) << "a manual check always says why";
    EXPECT_NE(HeadlessModalLog().back().text.find("could not be reached"), std::string::npos);
    ASSERT_TRUE(SetUpdateAddress(""));
}

}  // namespace
