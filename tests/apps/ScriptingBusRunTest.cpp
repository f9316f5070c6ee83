// ScriptingBusRunTest.cpp - the program serving scripts on a private session bus (corvantine --headless
// --serve), driven by gdbus and by calls of this process: the template names, a chart as PDF in the reply or
// written to the file a script names (an existing file replaced by a new one, whole), values of the wrong
// type refused with a reason, a second server refused, and a caller of another user refused before any
// handler runs. Then what no script may break: scripts one after another each get their own chart and
// clients at once are served a request at a time; the required events with any file never leave the
// service waiting; a changed document makes 'quit' fail saying which, while SIGTERM still ends it; files
// that are no files, data past the limits and outputs that cannot be written fail with the reason in words.
#include "tests/apps/RunProgram.h"
#include "tests/support/ScratchFiles.h"
#include "toolbox/appleevents/ScriptingBus.h"

#include <gio/gio.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <filesystem>
#include <functional>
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
        return CallOn(connection_, c, id, params, error);
    }
    static GVariant* CallOn(GDBusConnection* connection, const char* c, const char* id, GVariant* params,
                            std::string* error = nullptr)
    {
        GError* e = nullptr;
        // The limit only keeps a service that stopped answering from holding the test for ever.
        GVariant* r = g_dbus_connection_call_sync(connection, kScriptingBusName, kScriptingObjectPath,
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
    GDBusConnection* NewConnection()
    {
        return g_dbus_connection_new_for_address_sync(
            address_.c_str(),
            GDBusConnectionFlags(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                 G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
            nullptr, nullptr, nullptr);
    }
    // A call's reply as its parts: answered false when the call got a D-Bus error (in errs) instead.
    struct Answer {
        bool answered = false;
        int errn = 0;
        std::string errs;
        std::string directType;
        std::string direct;   // a text's or data's bytes
    };
    static Answer AnswerOf(GVariant* reply, const std::string& error = "")
    {
        Answer a;
        if (!reply) {
            a.errs = error;
            return a;
        }
        a.answered = true;
        const gchar* type = nullptr;
        GVariant* value = nullptr;
        if (g_variant_lookup(reply, "errn", "(&sv)", &type, &value)) {
            a.errn = g_variant_get_int16(value);
            g_variant_unref(value);
        }
        if (g_variant_lookup(reply, "errs", "(&sv)", &type, &value)) {
            a.errs = g_variant_get_string(value, nullptr);
            g_variant_unref(value);
        }
        if (g_variant_lookup(reply, "----", "(&sv)", &type, &value)) {
            a.directType = type;
            if (g_variant_is_of_type(value, G_VARIANT_TYPE_BYTESTRING)) {
                gsize size = 0;
                const char* bytes = static_cast<const char*>(g_variant_get_fixed_array(value, &size, 1));
                a.direct.assign(bytes, size);
            }
            g_variant_unref(value);
        }
        g_variant_unref(reply);
        return a;
    }
    Answer Ask(const char* c, const char* id, GVariant* params)
    {
        std::string error;
        GVariant* reply = Call(c, id, params, &error);
        return AnswerOf(reply, error);
    }
    static GVariant* Utf8(const std::string& text) { return Pair("utf8", g_variant_new_string(text.c_str())); }
    static GVariant* FileOf(const std::string& path) { return Pair("file", g_variant_new_string(path.c_str())); }
    static GVariant* Enum(const char* code) { return Pair("enum", g_variant_new_string(code)); }
    // The service still serves: the template names come back.
    bool StillServes()
    {
        const Answer names = Ask("DAZO", "GCHL", Params({}));
        return names.answered && names.errn == 0;
    }
    // SIGTERM ends the service with status 0, whatever scripts left it with.
    void EndWithSigterm()
    {
        ASSERT_GT(server_.pid, 0);
        kill(server_.pid, SIGTERM);
        const auto finished = FinishCorvantine(server_);
        EXPECT_EQ(finished.status, 0) << finished.err;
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

const char* const kCells = "A\tB\nZ\xC3\xBCrich\t1\n\xD0\xA1\xD0\xBE\xD1\x84\xD0\xB8\xD1\x8F\t2";   // Zürich, София

TEST_F(ScriptingBusRun, TheTemplateNamesComeBackSortedToGdbus)
{
    const Output names = Client("DAZO", "GCHL", "{}");
    ASSERT_EQ(names.status, 0) << names.err;
    EXPECT_NE(names.out.find("'Column'"), std::string::npos) << names.out;
    EXPECT_LT(names.out.find("'Bar'"), names.out.find("'Column'"));
    EXPECT_LT(names.out.find("'Column'"), names.out.find("'Pie'"));
}

TEST_F(ScriptingBusRun, APlotRepliesWithAOnePagePdfThatHoldsTheCategoriesAsText)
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
    EXPECT_NE(text.out.find("Zürich\n"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("София\n"), std::string::npos) << text.out;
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

// A 'TFIL' that is a FIFO, a device (a link to the system's /dev/full) or the input file is refused with the
// reason, and stays what it is: no regular file ever takes its place.
TEST_F(ScriptingBusRun, AFileThatIsNoRegularFileOrTheInputIsRefusedAndLeftAsItIs)
{
    ScratchFolder folder("corvantine-bus-nodes");
    const std::string fifo = folder.Path("fifo.pdf"), device = folder.Path("device.pdf"), input = folder.Path("in.txt");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    ASSERT_EQ(symlink("/dev/full", device.c_str()), 0);
    std::ofstream(input) << "A\tB\nx\t1\ny\t2\n";
    const std::pair<std::string, std::string> targets[] = {
        {fifo, fifo + " is not a regular file"},
        {device, device + " is not a regular file"},
        {input, "'TFIL' names the input file " + input + "; the chart would replace its data"}};
    for (const auto& [target, reason] : targets) {
        SCOPED_TRACE(target);
        ASSERT_EQ(Ask("DAZO", "SOTY", Params({{"----", Enum("PDF ")}, {"TFIL", FileOf(target)}})).errn, 0);
        ASSERT_EQ(Ask("DAZO", "GDAT", Params({{"IFYL", FileOf(input)}})).errn, 0);
        const Answer plot = Ask("DAZO", "PLOT", Params({{"----", Utf8("Column")}}));
        EXPECT_EQ(plot.errn, 1103);
        EXPECT_NE(plot.errs.find(reason), std::string::npos) << plot.errs;
    }
    struct stat info {};
    EXPECT_EQ(lstat(fifo.c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    EXPECT_EQ(lstat(device.c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
    EXPECT_EQ(stat("/dev/full", &info), 0);
    EXPECT_TRUE(S_ISCHR(info.st_mode));
    EXPECT_EQ(ReadAll(input), "A\tB\nx\t1\ny\t2\n");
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

// The text of a PDF file (pdftotext), empty when it is none.
std::string PdfText(const std::string& path)
{
    return RunTool({"pdftotext", path, "-"}).out;
}

// The labels "c<client>r<round>x" a chart's text holds.
std::vector<std::string> Labels(const std::string& text)
{
    std::vector<std::string> found;
    for (size_t at = text.find('c'); at != std::string::npos; at = text.find('c', at + 1)) {
        size_t end = at + 1;
        while (end < text.size() && (std::isdigit(static_cast<unsigned char>(text[end])) || text[end] == 'r'))
            ++end;
        if (end < text.size() && (text[end] == 'x' || text[end] == 'y') && end > at + 3)
            found.push_back(text.substr(at, end + 1 - at));
    }
    return found;
}

std::string ScriptCells(int client, int round)
{
    const std::string tag = "c" + std::to_string(client) + "r" + std::to_string(round);
    return "Label\tValue\n" + tag + "x\t" + std::to_string(client + 1) + "\n" + tag + "y\t" + std::to_string(round + 2);
}

// One script after another, each its own data and file: every chart is the script's own.
TEST_F(ScriptingBusRun, FiftyScriptsOneAfterAnotherEachGetTheirOwnChart)
{
    ScratchFolder folder("corvantine-bus-fifty");
    for (int i = 0; i < 50; ++i) {
        const std::string path = folder.Path("chart" + std::to_string(i) + ".pdf");
        ASSERT_EQ(Ask("DAZO", "GDAT", Params({{"----", Utf8(ScriptCells(i, 0))}})).errn, 0);
        ASSERT_EQ(Ask("DAZO", "SOTY", Params({{"----", Enum("PDF ")}, {"TFIL", FileOf(path)}})).errn, 0);
        const Answer plot = Ask("DAZO", "PLOT", Params({{"----", Utf8("Column")}}));
        ASSERT_TRUE(plot.answered) << plot.errs;
        ASSERT_EQ(plot.errn, 0) << i << ": " << plot.errs;
        EXPECT_TRUE(plot.directType.empty()) << "the chart went into the file";
    }
    for (int i = 0; i < 50; ++i) {
        const std::string tag = "c" + std::to_string(i) + "r0";
        EXPECT_EQ(Labels(PdfText(folder.Path("chart" + std::to_string(i) + ".pdf"))),
                  (std::vector<std::string>{tag + "x", tag + "y"}))
            << "script " << i;
    }
    EXPECT_EQ(ReadAll(server_.folder->Path("stderr")).find("alert"), std::string::npos)
        << "no alert came on the way: " << ReadAll(server_.folder->Path("stderr"));
}

// Clients at once share the one state, so their charts may trade data or files; but each request is served
// whole: every call is answered, a chart written is one whole chart of one script's data, and the service
// goes on serving.
TEST_F(ScriptingBusRun, ClientsAtOnceAreServedOneWholeRequestAtATime)
{
    ScratchFolder folder("corvantine-bus-clients");
    constexpr int kClients = 4, kRounds = 3;
    std::vector<std::vector<Answer>> answers(kClients);
    std::vector<std::thread> clients;
    for (int k = 0; k < kClients; ++k)
        clients.emplace_back([&, k] {
            GDBusConnection* own = NewConnection();
            for (int r = 0; r < kRounds && own; ++r) {
                const std::string path = folder.Path("c" + std::to_string(k) + "r" + std::to_string(r) + ".pdf");
                for (auto [id, params] : {std::pair{"GDAT", Params({{"----", Utf8(ScriptCells(k, r))}})},
                                          std::pair{"SOTY", Params({{"----", Enum("PDF ")}, {"TFIL", FileOf(path)}})},
                                          std::pair{"PLOT", Params({{"----", Utf8("Column")}})}}) {
                    std::string error;
                    GVariant* reply = CallOn(own, "DAZO", id, params, &error);
                    answers[size_t(k)].push_back(AnswerOf(reply, error));
                }
            }
            g_clear_object(&own);
        });
    for (std::thread& t : clients)
        t.join();
    for (int k = 0; k < kClients; ++k) {
        ASSERT_EQ(answers[size_t(k)].size(), size_t(3 * kRounds));
        for (const Answer& a : answers[size_t(k)]) {
            EXPECT_TRUE(a.answered) << a.errs;
            // Another client's 'PLOT' may have used this one's data first: no data is then said in words.
            EXPECT_TRUE(a.errn == 0 || a.errn == 1102) << a.errn << " " << a.errs;
            if (a.errn != 0) {
                EXPECT_FALSE(a.errs.empty());
            }
        }
    }
    int written = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path(""))) {
        const std::vector<std::string> labels = Labels(PdfText(entry.path().string()));
        ASSERT_EQ(labels.size(), 2u) << entry.path() << " holds one chart of two rows";
        EXPECT_EQ(labels[0].substr(0, labels[0].size() - 1), labels[1].substr(0, labels[1].size() - 1))
            << entry.path() << ": both rows are one script's";
        ++written;
    }
    EXPECT_GT(written, 0);
    // Alone again, a script gets its own chart.
    const std::string alone = folder.Path("alone.pdf");
    Ask("DAZO", "GDAT", Params({{"----", Utf8(ScriptCells(9, 9))}}));
    Ask("DAZO", "SOTY", Params({{"----", Enum("PDF ")}, {"TFIL", FileOf(alone)}}));
    EXPECT_EQ(Ask("DAZO", "PLOT", Params({{"----", Utf8("Column")}})).errn, 0);
    EXPECT_EQ(Labels(PdfText(alone)), (std::vector<std::string>{"c9r9x", "c9r9y"}));
}

// A document of the program, made by the program itself.
std::string MakeDocument(ScratchFolder& folder, const std::string& name)
{
    const std::string cells = folder.Path(name + ".txt"), document = folder.Path(name + ".qv7");
    std::ofstream(cells) << "A\tB\nx\t1\ny\t2\n";
    const auto made = test_support::RunCorvantine({"--chart", "column", "--cells", cells, "--save", document});
    EXPECT_EQ(made.status, 0) << made.err;
    return document;
}

// Each required event with one file, a list, a missing file and a damaged document: always an answer, with
// the reason in words when it fails, and the service serves on; SIGTERM then ends it.
TEST_F(ScriptingBusRun, TheRequiredEventsAlwaysAnswerAndTheServiceServesOn)
{
    ScratchFolder folder("corvantine-bus-required");
    const std::string document = MakeDocument(folder, "sales");
    const std::string damaged = folder.Path("damaged.qv7");
    std::ofstream(damaged) << "not a document at all";
    const std::string missing = folder.Path("missing.qv7");
    struct Item {
        const char* what;
        std::function<GVariant*()> value;
        int openError;          // what opening or printing it answers
        const char* openWords;  // a part of the words it says then
    };
    const Item items[] = {
        {"one file", [&] { return FileOf(document); }, 0, ""},
        {"a list", [&] { return Pair("list", g_variant_new_parsed("[<('file', <%s>)>]", document.c_str())); }, 0, ""},
        {"a missing file", [&] { return FileOf(missing); }, -1701, "could not be opened"},
        {"a damaged document", [&] { return FileOf(damaged); }, -10000, "damaged"},
    };
    for (const std::string id : {"oapp", "odoc", "pdoc", "quit"})
        for (const Item& item : items) {
            SCOPED_TRACE(id + " with " + item.what);
            const Answer a = Ask("aevt", id.c_str(), Params({{"----", item.value()}}));
            ASSERT_TRUE(a.answered) << a.errs;
            if (id == "quit") {
                EXPECT_EQ(a.errn, -1708);
                EXPECT_EQ(a.errs, "'quit' takes no parameter '----'");
            } else if (id == "oapp") {
                EXPECT_EQ(a.errn, 0) << a.errs;   // a new document; the parameter is let pass
            } else {
                EXPECT_EQ(a.errn, item.openError) << a.errs;
                EXPECT_NE(a.errs.find(item.openWords), std::string::npos) << a.errs;
            }
            ASSERT_TRUE(StillServes());
        }
    EndWithSigterm();
    const std::string err = ReadAll(server_.folder->Path("stderr"));
    EXPECT_NE(err.find("not shown (no one to answer)"), std::string::npos) << "each alert is one line: " << err;
}

// A changed document: 'quit' asks nobody, saves nothing, closes nothing and says which document; the service
// serves on, and SIGTERM ends it with the file as it was.
TEST_F(ScriptingBusRun, QuitWithAChangedDocumentFailsNamingItAndSigtermStillEnds)
{
    ScratchFolder folder("corvantine-bus-changed");
    const std::string document = MakeDocument(folder, "ledger");
    const std::string before = ReadAll(document);
    auto cells = [](int16_t fromRow, int16_t toRow) {
        return Params({{"FROW", Pair("shor", g_variant_new_int16(fromRow))},
                       {"FCOL", Pair("shor", g_variant_new_int16(0))},
                       {"TROW", Pair("shor", g_variant_new_int16(toRow))},
                       {"TCOL", Pair("shor", g_variant_new_int16(1))}});
    };
    ASSERT_EQ(Ask("aevt", "odoc", Params({{"----", FileOf(document)}})).errn, 0);
    ASSERT_EQ(Ask("QVRI", "USNG", Params({{"DOCU", FileOf(document)}})).errn, 0);
    ASSERT_EQ(Ask("QVRI", "SLCT", cells(0, 2)).errn, 0);
    ASSERT_EQ(Ask("misc", "copy", Params({})).errn, 0);
    ASSERT_EQ(Ask("QVRI", "SLCT", cells(5, 5)).errn, 0);
    ASSERT_EQ(Ask("misc", "past", Params({})).errn, 0);   // the document is changed now

    const Answer quit = Ask("aevt", "quit", Params({}));
    EXPECT_EQ(quit.errn, -128);
    EXPECT_NE(quit.errs.find("“ledger.qv7”"), std::string::npos) << quit.errs;
    EXPECT_NE(quit.errs.find("answered Cancel"), std::string::npos) << quit.errs;
    ASSERT_TRUE(StillServes());
    EndWithSigterm();
    EXPECT_EQ(ReadAll(document), before) << "nothing was saved";
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path("")))
        EXPECT_EQ(entry.path().filename().string().find(".corvantine"), std::string::npos) << entry.path();
}

// An input file that is no file: 'GDAT' takes it (result 0) and 'PLOT' refuses it in words, at once: a pipe
// with no writer never holds the service.
TEST_F(ScriptingBusRun, AnInputThatIsNoFileFailsThePlotInWords)
{
    ScratchFolder folder("corvantine-bus-inputs");
    const std::string fifo = folder.Path("pipe");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const struct {
        std::string path;
        const char* why;
    } cases[] = {{fifo, "is not a regular file"},
                 {"/dev/zero", "is not a regular file"},
                 {"/dev/urandom", "is not a regular file"},
                 {folder.Path(""), "is a folder"},
                 {folder.Path("missing.txt"), "does not exist"}};
    for (const auto& c : cases) {
        const Answer data = Ask("DAZO", "GDAT", Params({{"IFYL", FileOf(c.path)}}));
        EXPECT_EQ(data.errn, 0) << c.path << ": " << data.errs;
        const Answer plot = Ask("DAZO", "PLOT", Params({{"----", Utf8("Column")}}));
        EXPECT_EQ(plot.errn, 1101) << c.path;
        EXPECT_NE(plot.errs.find(c.path + " " + c.why), std::string::npos) << plot.errs;
    }
    EXPECT_TRUE(StillServes());
}

// Data past the sheet's limits, as text or as a file, are never charted in part.
TEST_F(ScriptingBusRun, DataPastTheLimitsFailThePlotInWords)
{
    ScratchFolder folder("corvantine-bus-limits");
    std::string tall = "A\tB\n";
    for (int i = 1; i < 32001; ++i)
        tall += "x\t1\n";   // 32,001 lines (alike, so that each reads as fast as the first)
    std::string wide = "A";
    for (int i = 1; i < 257; ++i)
        wide += "\tc" + std::to_string(i);           // 257 columns
    wide += "\nx";
    for (int i = 1; i < 257; ++i)
        wide += "\t1";
    const std::string tallFile = folder.Path("tall.txt");
    std::ofstream(tallFile) << tall;
    const struct {
        const char* what;
        std::pair<const char*, GVariant*> data;
        const char* why;
    } cases[] = {{"text of 32,001 lines", {"----", Utf8(tall)}, "more than 32,000 rows"},
                 {"text of 257 columns", {"----", Utf8(wide)}, "more than 256 columns"},
                 {"a file of 32,001 lines", {"IFYL", FileOf(tallFile)}, "more than 32,000 rows"}};
    for (const auto& c : cases) {
        ASSERT_EQ(Ask("DAZO", "GDAT", Params({c.data})).errn, 0) << c.what;
        const Answer plot = Ask("DAZO", "PLOT", Params({{"----", Utf8("Column")}}));
        EXPECT_EQ(plot.errn, 1101) << c.what;
        EXPECT_NE(plot.errs.find(c.why), std::string::npos) << c.what << ": " << plot.errs;
        EXPECT_TRUE(plot.directType.empty()) << c.what << ": no chart of part of the data";
    }
}

// Outputs that cannot be set or written: every error in words; a 'SOTY' that failed leaves nothing half set.
TEST_F(ScriptingBusRun, OutputsThatCannotBeWrittenFailInWords)
{
    ScratchFolder folder("corvantine-bus-outputs");
    auto plot = [&] {
        Ask("DAZO", "GDAT", Params({{"----", Utf8(ScriptCells(1, 1))}}));
        return Ask("DAZO", "PLOT", Params({{"----", Utf8("Column")}}));
    };
    // A folder that is not there: the 'SOTY' says so, and the next 'PLOT' fails the same way, making nothing.
    const std::string lost = folder.Path("lost/chart.pdf");
    const Answer set = Ask("DAZO", "SOTY", Params({{"----", Enum("PDF ")}, {"TFIL", FileOf(lost)}}));
    EXPECT_EQ(set.errn, -43);
    EXPECT_NE(set.errs.find("does not exist"), std::string::npos) << set.errs;
    Answer made = plot();
    EXPECT_EQ(made.errn, 1103);
    EXPECT_EQ(made.errs, set.errs);
    EXPECT_TRUE(made.directType.empty()) << "the chart went nowhere else";
    // A ".." step.
    const Answer dots = Ask("DAZO", "SOTY", Params({{"----", Enum("PDF ")}, {"TFIL", FileOf(folder.Path("../x.pdf"))}}));
    EXPECT_EQ(dots.errn, -43);
    EXPECT_NE(dots.errs.find("\"..\" step"), std::string::npos) << dots.errs;
    // A folder as the output file.
    Ask("DAZO", "SOTY", Params({{"----", Enum("PDF ")}, {"TFIL", FileOf(folder.Path(""))}}));
    made = plot();
    EXPECT_EQ(made.errn, 1103);
    EXPECT_NE(made.errs.find("is a folder"), std::string::npos) << made.errs;
    // A folder nobody may write in (root writes everywhere: no such place for it here).
    if (geteuid() != 0) {
        const std::string locked = folder.Path("locked");
        ASSERT_EQ(mkdir(locked.c_str(), 0555), 0);
        Ask("DAZO", "SOTY", Params({{"----", Enum("PDF ")}, {"TFIL", FileOf(locked + "/chart.pdf")}}));
        made = plot();
        EXPECT_EQ(made.errn, 1103);
        EXPECT_NE(made.errs.find("permission denied"), std::string::npos) << made.errs;
        chmod(locked.c_str(), 0755);
    }
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.Path("")))
        EXPECT_FALSE(entry.is_regular_file()) << "nothing was written: " << entry.path();
    if (geteuid() == 0)
        GTEST_SKIP() << "the read-only folder needs a user other than root, who may write in any folder";
}

// Month names sent as data stay the categories' names, as typed into the sheet's label column.
TEST_F(ScriptingBusRun, MonthNamesSentAsDataStayText)
{
    ScratchFolder folder("corvantine-bus-months");
    const std::string path = folder.Path("months.pdf");
    Ask("DAZO", "GDAT", Params({{"----", Utf8("City\tSales\nJan\t14\nFeb\t9")}}));
    Ask("DAZO", "SOTY", Params({{"----", Enum("PDF ")}, {"TFIL", FileOf(path)}}));
    ASSERT_EQ(Ask("DAZO", "PLOT", Params({{"----", Utf8("Column")}})).errn, 0);
    const std::string text = PdfText(path);
    EXPECT_NE(text.find("Jan\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Feb\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("/1/"), std::string::npos) << "no month became a date: " << text;
}

}  // namespace
