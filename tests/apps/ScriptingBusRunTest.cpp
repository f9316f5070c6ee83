// ScriptingBusRunTest.cpp - the program serving scripts on a private session bus (corvantine --headless
// --serve), driven by gdbus and by calls of this process: the template names, a chart as PDF in the reply or
// written to the file a script names (an existing file replaced by a new one, whole), values of the wrong
// type refused with a reason, a second server refused, and a caller of another user refused before any
// handler runs.
#include "tests/apps/RunProgram.h"
#include "tests/support/ScratchFiles.h"
#include "toolbox/appleevents/ScriptingBus.h"

#include <gio/gio.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using test_support::FinishCorvantine;
using test_support::ReadAll;
using test_support::ScratchFolder;
using test_support::StartCorvantine;
using test_support::StartedRun;

struct Output {
    int status = -1;
    std::string out, err;
};

// A program run with its arguments (no shell), its output collected.
Output RunTool(const std::vector<std::string>& args, const std::vector<std::string>& env = {})
{
    std::vector<char*> argv;
    std::vector<std::string> copy = args;
    for (std::string& a : copy)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    gchar** envp = g_get_environ();
    for (const std::string& e : env) {
        const size_t eq = e.find('=');
        envp = g_environ_setenv(envp, e.substr(0, eq).c_str(), e.substr(eq + 1).c_str(), TRUE);
    }
    gchar* out = nullptr;
    gchar* err = nullptr;
    gint wait = 0;
    Output o;
    if (g_spawn_sync(nullptr, argv.data(), envp, G_SPAWN_SEARCH_PATH, nullptr, nullptr, &out, &err, &wait, nullptr)) {
        o.status = g_spawn_check_wait_status(wait, nullptr) ? 0 : (WIFEXITED(wait) ? WEXITSTATUS(wait) : -1);
        o.out = out ? out : "";
        o.err = err ? err : "";
    }
    g_free(out);
    g_free(err);
    g_strfreev(envp);
    return o;
}

std::vector<std::string> Gdbus(const std::string& eventClass, const std::string& eventID, const std::string& params)
{
    return {"gdbus", "call", "--session", "--dest", kScriptingBusName, "--object-path", kScriptingObjectPath,
            "--method", std::string(kScriptingInterface) + ".Send", eventClass, eventID, params};
}

// A private session bus for this process, and the program serving scripts on it.
class ScriptingBusRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        bus_ = g_test_dbus_new(G_TEST_DBUS_NONE);
        g_test_dbus_up(bus_);
        address_ = g_test_dbus_get_bus_address(bus_);
        connection_ = g_dbus_connection_new_for_address_sync(
            address_.c_str(),
            GDBusConnectionFlags(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                 G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
            nullptr, nullptr, nullptr);
        ASSERT_NE(connection_, nullptr);
        server_ = StartCorvantine({"--headless", "--serve"}, "", {"DBUS_SESSION_BUS_ADDRESS=" + address_});
        ASSERT_TRUE(WaitForName()) << ReadAll(server_.folder->Path("stderr"));
    }
    void TearDown() override
    {
        if (server_.pid > 0) {
            RunTool(Gdbus("aevt", "quit", "{}"), {"DBUS_SESSION_BUS_ADDRESS=" + address_});
            const auto finished = FinishCorvantine(server_);
            EXPECT_EQ(finished.status, 0) << finished.err;
        }
        g_clear_object(&connection_);
        g_test_dbus_down(bus_);
        g_clear_object(&bus_);
    }
    bool WaitForName()
    {
        for (int i = 0; i < 200; ++i) {
            GVariant* r = g_dbus_connection_call_sync(connection_, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                      "org.freedesktop.DBus", "NameHasOwner",
                                                      g_variant_new("(s)", kScriptingBusName), G_VARIANT_TYPE("(b)"),
                                                      G_DBUS_CALL_FLAGS_NONE, 2000, nullptr, nullptr);
            gboolean owned = FALSE;
            if (r) {
                g_variant_get(r, "(b)", &owned);
                g_variant_unref(r);
            }
            if (owned)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }
    Output Client(const std::string& c, const std::string& id, const std::string& params)
    {
        return RunTool(Gdbus(c, id, params), {"DBUS_SESSION_BUS_ADDRESS=" + address_});
    }
    // A call of this process; the reply's a{s(sv)}, or null with *error.
    GVariant* Call(const char* c, const char* id, GVariant* params, std::string* error = nullptr)
    {
        GError* e = nullptr;
        GVariant* r = g_dbus_connection_call_sync(connection_, kScriptingBusName, kScriptingObjectPath,
                                                  kScriptingInterface, "Send", g_variant_new("(ss@a{s(sv)})", c, id, params),
                                                  G_VARIANT_TYPE("(a{s(sv)})"), G_DBUS_CALL_FLAGS_NONE, 60000, nullptr, &e);
        if (!r) {
            if (error)
                *error = e ? e->message : "";
            g_clear_error(&e);
            return nullptr;
        }
        GVariant* reply = g_variant_get_child_value(r, 0);
        g_variant_unref(r);
        return reply;
    }
    static GVariant* Params(std::initializer_list<std::pair<const char*, GVariant*>> entries)
    {
        GVariantBuilder b;
        g_variant_builder_init(&b, G_VARIANT_TYPE("a{s(sv)}"));
        for (const auto& [key, pair] : entries)
            g_variant_builder_add(&b, "{s@(sv)}", key, pair);
        return g_variant_builder_end(&b);
    }
    static GVariant* Pair(const char* type, GVariant* value) { return g_variant_new("(sv)", type, value); }

    GTestDBus* bus_ = nullptr;
    std::string address_;
    GDBusConnection* connection_ = nullptr;
    StartedRun server_;
};

const char* const kCells = "A\tB\nx\t1\ny\t2";

TEST_F(ScriptingBusRun, TheTemplateNamesComeBackSortedToGdbus)
{
    const Output names = Client("DAZO", "GCHL", "{}");
    ASSERT_EQ(names.status, 0) << names.err;
    EXPECT_NE(names.out.find("'Column'"), std::string::npos) << names.out;
    EXPECT_LT(names.out.find("'Bar'"), names.out.find("'Column'"));
    EXPECT_LT(names.out.find("'Column'"), names.out.find("'Pie'"));
}

TEST_F(ScriptingBusRun, APlotRepliesWithAOnePagePdfThatHoldsTheCategories)
{
    ScratchFolder folder("corvantine-bus-run");
    g_variant_unref(Call("DAZO", "GDAT", Params({{"----", Pair("utf8", g_variant_new_string(kCells))}})));
    g_variant_unref(Call("DAZO", "SOTY", Params({{"----", Pair("enum", g_variant_new_string("PDF "))}})));
    GVariant* reply = Call("DAZO", "PLOT", Params({{"----", Pair("utf8", g_variant_new_string("Column"))}}));
    ASSERT_NE(reply, nullptr);
    const gchar* type = nullptr;
    GVariant* value = nullptr;
    ASSERT_TRUE(g_variant_lookup(reply, "----", "(&sv)", &type, &value)) << g_variant_print(reply, TRUE);
    EXPECT_STREQ(type, "PDF ");
    gsize size = 0;
    const char* bytes = static_cast<const char*>(g_variant_get_fixed_array(value, &size, 1));
    const std::string pdf(bytes, size);
    g_variant_unref(value);
    g_variant_unref(reply);
    const std::string path = folder.Path("reply.pdf");
    std::ofstream(path, std::ios::binary) << pdf;
    const Output info = RunTool({"pdfinfo", path});
    EXPECT_NE(info.out.find("Pages:           1"), std::string::npos) << info.out << info.err;
    const Output text = RunTool({"pdftotext", path, "-"});
    EXPECT_NE(text.out.find("x\n"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("y\n"), std::string::npos) << text.out;
}

TEST_F(ScriptingBusRun, AFileNamedByTheScriptIsWrittenAndAnExistingOneReplacedByANewFile)
{
    ScratchFolder folder("corvantine-bus-file");
    const std::string path = folder.Path("chart.pdf");
    const std::string soty = "{'----': ('enum', <'PDF '>), 'TFIL': ('file', <'" + path + "'>)}";
    const std::string gdat = "{'----': ('utf8', <'A\\tB\\nx\\t1\\ny\\t2'>)}";
    ASSERT_EQ(Client("DAZO", "SOTY", soty).status, 0);
    ASSERT_EQ(Client("DAZO", "GDAT", gdat).status, 0);
    Output plot = Client("DAZO", "PLOT", "{'----': ('utf8', <'Column'>)}");
    ASSERT_EQ(plot.status, 0) << plot.err;
    EXPECT_EQ(plot.out.find("'----'"), std::string::npos) << "the chart went into the file: " << plot.out;
    struct stat first{};
    ASSERT_EQ(stat(path.c_str(), &first), 0);
    EXPECT_NE(RunTool({"pdfinfo", path}).out.find("Pages:           1"), std::string::npos);

    ASSERT_EQ(Client("DAZO", "GDAT", gdat).status, 0);
    plot = Client("DAZO", "PLOT", "{'----': ('utf8', <'Column'>)}");
    ASSERT_EQ(plot.status, 0) << plot.err;
    struct stat second{};
    ASSERT_EQ(stat(path.c_str(), &second), 0);
    EXPECT_NE(first.st_ino, second.st_ino) << "replaced through a new file";
    EXPECT_NE(RunTool({"pdftotext", path, "-"}).out.find("x\n"), std::string::npos) << "complete";
}

// A 'TFIL' that is a FIFO, a device (a link to the system's /dev/full) or a folder is refused with the reason,
// and stays what it is: no regular file ever takes its place.
TEST_F(ScriptingBusRun, AFileThatIsNoRegularFileIsRefusedAndLeftAsItIs)
{
    ScratchFolder folder("corvantine-bus-nodes");
    const std::string fifo = folder.Path("fifo.pdf"), device = folder.Path("device.pdf"), tree = folder.Path("tree");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    ASSERT_EQ(symlink("/dev/full", device.c_str()), 0);
    ASSERT_EQ(mkdir(tree.c_str(), 0700), 0);
    const std::pair<std::string, std::string> targets[] = {
        {fifo, fifo + " is not a regular file"}, {device, device + " is not a regular file"}, {tree, tree + " is a folder"}};
    for (const auto& [target, reason] : targets) {
        SCOPED_TRACE(target);
        ASSERT_EQ(Client("DAZO", "SOTY", "{'----': ('enum', <'PDF '>), 'TFIL': ('file', <'" + target + "'>)}").status, 0);
        ASSERT_EQ(Client("DAZO", "GDAT", "{'----': ('utf8', <'A\\tB\\nx\\t1\\ny\\t2'>)}").status, 0);
        const Output plot = Client("DAZO", "PLOT", "{'----': ('utf8', <'Column'>)}");
        EXPECT_NE(plot.out.find("'errs': ('TEXT', <'" + reason + "'>)"), std::string::npos) << plot.out << plot.err;
        EXPECT_NE(plot.out.find("'errn': ('shor', <int16 1103>)"), std::string::npos) << plot.out;
    }
    struct stat info {};
    EXPECT_EQ(lstat(fifo.c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    EXPECT_EQ(lstat(device.c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
    EXPECT_EQ(stat("/dev/full", &info), 0);
    EXPECT_TRUE(S_ISCHR(info.st_mode));
    EXPECT_EQ(lstat(tree.c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
}

TEST_F(ScriptingBusRun, ValuesOfTheWrongTypeOrSizeAreRefusedWithTheReason)
{
    std::string error;
    EXPECT_EQ(Call("DAZO", "SAXS", Params({{"XAXS", Pair("long", g_variant_new_string("300"))}}), &error), nullptr);
    EXPECT_NE(error.find("a 'long' value must be of D-Bus type i, not s"), std::string::npos) << error;
    const std::string big(kScriptingMaxString + 1, 'a');
    EXPECT_EQ(Call("DAZO", "PLOT", Params({{"----", Pair("utf8", g_variant_new_string(big.c_str()))}}), &error), nullptr);
    EXPECT_NE(error.find("longer than the 65536 allowed"), std::string::npos) << error;
    // The data of 'GDAT' may be larger.
    std::string sheet = "A\tB\n";
    while (sheet.size() <= kScriptingMaxString)
        sheet += "x\t1\n";
    GVariant* ok = Call("DAZO", "GDAT", Params({{"----", Pair("utf8", g_variant_new_string(sheet.c_str()))}}), &error);
    EXPECT_NE(ok, nullptr) << error;
    if (ok)
        g_variant_unref(ok);
    // A relative path: -43 in the reply.
    GVariant* reply = Call("DAZO", "SOTY", Params({{"----", Pair("enum", g_variant_new_string("PDF "))},
                                                   {"TFIL", Pair("file", g_variant_new_string("chart.pdf"))}}));
    ASSERT_NE(reply, nullptr);
    const gchar* type = nullptr;
    GVariant* value = nullptr;
    ASSERT_TRUE(g_variant_lookup(reply, "errn", "(&sv)", &type, &value));
    EXPECT_EQ(g_variant_get_int16(value), -43);
    g_variant_unref(value);
    g_variant_unref(reply);
}

TEST_F(ScriptingBusRun, ASecondServerOfTheNameEndsWithOneLine)
{
    auto run = StartCorvantine({"--headless", "--serve"}, "", {"DBUS_SESSION_BUS_ADDRESS=" + address_});
    const auto second = FinishCorvantine(run);
    EXPECT_EQ(second.status, 1);
    EXPECT_NE(second.err.find("another program serves org.corvantine.Corvantine.Scripting"), std::string::npos)
        << second.err;
}

// A bus that lets anyone connect (anonymous peers too), a server on it, and a client of another user: the
// call is refused and no handler runs (the server's default output file stays unwritten).
TEST(ScriptingBusOtherUser, IsRefusedBeforeAnyHandlerRuns)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "running a client as another user needs root";
    if (RunTool({"setpriv", "--version"}).status != 0)
        GTEST_SKIP() << "no setpriv";
    ScratchFolder folder("corvantine-bus-users");
    chmod(folder.Path("").c_str(), 0755);
    const std::string config = folder.Path("bus.conf");
    std::ofstream(config) << "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\" "
                             "\"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                             "<busconfig><type>session</type><listen>unix:path="
                          << folder.Path("socket")
                          << "</listen><auth>EXTERNAL</auth><auth>ANONYMOUS</auth><allow_anonymous/>"
                             "<policy context=\"default\"><allow user=\"*\"/><allow send_destination=\"*\" "
                             "eavesdrop=\"true\"/><allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>\n";
    std::vector<char*> argv;
    std::string a0 = "dbus-daemon", a1 = "--config-file=" + config, a2 = "--nofork", a3 = "--print-address";
    argv = {a0.data(), a1.data(), a2.data(), a3.data(), nullptr};
    GPid daemon = 0;
    gint out = -1;
    ASSERT_TRUE(g_spawn_async_with_pipes(nullptr, argv.data(), nullptr, G_SPAWN_SEARCH_PATH, nullptr, nullptr, &daemon,
                                         nullptr, &out, nullptr, nullptr));
    std::string address;
    char c = 0;
    while (read(out, &c, 1) == 1 && c != '\n')
        address += c;
    close(out);
    ASSERT_FALSE(address.empty());
    chmod(folder.Path("socket").c_str(), 0777);
    const std::string busEnv = "DBUS_SESSION_BUS_ADDRESS=" + address;
    auto server = StartCorvantine({"--headless", "--serve"}, "", {busEnv});
    bool up = false;
    for (int i = 0; i < 200 && !up; ++i) {
        up = RunTool({"gdbus", "call", "--session", "--dest", "org.freedesktop.DBus", "--object-path",
                  "/org/freedesktop/DBus", "--method", "org.freedesktop.DBus.NameHasOwner", kScriptingBusName},
                 {busEnv})
                 .out.find("true") != std::string::npos;
        if (!up)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_TRUE(up);
    const std::string target = folder.Path("never.pdf");
    std::vector<std::string> call = {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
    for (const std::string& a : Gdbus("DAZO", "SOTY", "{'----': ('enum', <'PDF '>), 'TFIL': ('file', <'" + target + "'>)}"))
        call.push_back(a);
    const Output refused = RunTool(call, {busEnv});
    EXPECT_NE(refused.status, 0);
    EXPECT_NE(refused.err.find("AccessDenied"), std::string::npos) << refused.err;
    // Nothing of the refused call took effect: a chart request from the owner now goes to the reply.
    const Output plot = RunTool(Gdbus("DAZO", "GDAT", "{'----': ('utf8', <'A\\tB\\nx\\t1'>)}"), {busEnv});
    EXPECT_EQ(plot.status, 0) << plot.err;
    const Output chart = RunTool(Gdbus("DAZO", "PLOT", "{'----': ('utf8', <'Column'>)}"), {busEnv});
    EXPECT_NE(chart.out.find("'----'"), std::string::npos) << chart.out << chart.err;
    struct stat st{};
    EXPECT_NE(stat(target.c_str(), &st), 0);
    RunTool(Gdbus("aevt", "quit", "{}"), {busEnv});
    EXPECT_EQ(FinishCorvantine(server).status, 0);
    kill(daemon, SIGTERM);
    g_spawn_close_pid(daemon);
    waitpid(daemon, nullptr, 0);
}

}  // namespace
