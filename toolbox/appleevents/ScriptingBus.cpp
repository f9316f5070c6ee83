// ScriptingBus.cpp - the session bus service (see the header). The only file of this folder that speaks
// GDBus.
#include "toolbox/appleevents/ScriptingBus.h"

#include <gio/gio.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <climits>
#include <cstring>
#include <future>
#include <memory>
#include <mutex>
#include <thread>

namespace {

// Receives scripting calls from the session bus, turns them into external events and sends each
// event's reply back. ScriptingBusStart makes a thread that connects, exports the object, takes
// the name and runs a loop. MethodCall runs on that loop, checks the sender, converts the
// arguments and posts the event to the application. The reply comes back through a callback to
// Answer, where it competes with the time-out and with ScriptingBusStop for the same CallRec. Two
// recursions mirror each other: ConvertPair and ConvertValue inward, PairToVariant and
// ValueToVariant outward.
constexpr const char* kErrorAccessDenied = "org.corvantine.Corvantine.Error.AccessDenied";
constexpr const char* kErrorInvalidArgs = "org.corvantine.Corvantine.Error.InvalidArgs";
constexpr guint kCallTimeoutSeconds = 120;

constexpr const char* kIntrospection =
    "<node>"
    "  <interface name='org.corvantine.Corvantine.Scripting'>"
    "    <method name='Send'>"
    "      <arg type='s' name='eventClass' direction='in'/>"
    "      <arg type='s' name='eventID' direction='in'/>"
    "      <arg type='a{s(sv)}' name='parameters' direction='in'/>"
    "      <arg type='a{s(sv)}' name='reply' direction='out'/>"
    "    </method>"
    "  </interface>"
    "</node>";

// The array parameter takes a literal of exactly four characters and its end zero, so a code of
// any other length does not compile.
constexpr FourCharCode Code(const char (&four)[5]) { return FOUR_CHAR_CODE(four); }

// ---- conversion ----

bool ConvertValue(DescType type, GVariant* value, int depth, bool bigText, ExternalParamRec* out,
                  std::string* reason);

bool ConvertPair(GVariant* pair, int depth, bool bigText, ExternalParamRec* out, std::string* reason)
{
    // The type is checked before g_variant_get, whose format string must match the value it
    // unpacks.
    if (!g_variant_is_of_type(pair, G_VARIANT_TYPE("(sv)"))) {
        *reason = "a list item is not a (type, value) pair";
        return false;
    }
    const gchar* typeText = nullptr;
    GVariant* value = nullptr;
    // "&s" lends a pointer into pair, valid while pair lives; "v" gives a new reference, which is
    // released below whether or not the conversion succeeds.
    g_variant_get(pair, "(&sv)", &typeText, &value);
    DescType type = 0;
    bool ok = ScriptingCodeFromString(typeText, &type);
    if (!ok)
        *reason = std::string("the descriptor type '") + typeText + "' is not a code of 1 to 4 bytes";
    else
        ok = ConvertValue(type, value, depth, bigText, out, reason);
    g_variant_unref(value);
    return ok;
}

// Calls itself through ConvertPair for the items of a list. On false, out may already hold a type
// and some items, so callers drop it.
bool ConvertValue(DescType type, GVariant* value, int depth, bool bigText, ExternalParamRec* out,
                  std::string* reason)
{
    out->type = type;
    const char* const typeName = g_variant_get_type_string(value);
    auto refuse = [&](const char* expected) {
        char code[5] = {char(type >> 24), char(type >> 16), char(type >> 8), char(type), 0};
        *reason = std::string("a '") + code + "' value must be of D-Bus type " + expected + ", not " + typeName;
        return false;
    };
    if (type == Code("TEXT") || type == Code("utf8") || type == Code("file")) {
        if (!g_variant_is_of_type(value, G_VARIANT_TYPE_STRING))
            return refuse("s");
        gsize length = 0;
        const gchar* text = g_variant_get_string(value, &length);
        // A path keeps its own limit even when bigText is set, because 'file' is tested first. A
        // text of exactly the limit passes: 65,536 bytes are accepted as plain text, 65,537 are
        // refused unless bigText raises the limit.
        const size_t limit = type == Code("file") ? size_t(PATH_MAX) : bigText ? kScriptingMaxData : kScriptingMaxString;
        if (length > limit) {
            *reason = "a text of " + std::to_string(length) + " bytes is longer than the " + std::to_string(limit) +
                      " allowed";
            return false;
        }
        out->bytes.assign(text, length);
        return true;
    }
    if (type == Code("long")) {
        if (!g_variant_is_of_type(value, G_VARIANT_TYPE_INT32))
            return refuse("i");
        const int32_t v = g_variant_get_int32(value);
        // Numbers are stored in the machine's own byte order; ValueToVariant copies them back the
        // same way, so both sides must change together.
        out->bytes.assign(reinterpret_cast<const char*>(&v), 4);
        return true;
    }
    if (type == Code("shor")) {
        if (!g_variant_is_of_type(value, G_VARIANT_TYPE_INT16))
            return refuse("n");
        const int16_t v = g_variant_get_int16(value);
        out->bytes.assign(reinterpret_cast<const char*>(&v), 2);
        return true;
    }
    if (type == Code("bool")) {
        if (!g_variant_is_of_type(value, G_VARIANT_TYPE_BOOLEAN))
            return refuse("b");
        out->bytes.assign(1, g_variant_get_boolean(value) ? '\1' : '\0');
        return true;
    }
    if (type == Code("enum") || type == Code("type")) {
        if (!g_variant_is_of_type(value, G_VARIANT_TYPE_STRING))
            return refuse("s");
        FourCharCode code = 0;
        if (!ScriptingCodeFromString(g_variant_get_string(value, nullptr), &code)) {
            *reason = "a code must be 1 to 4 bytes";
            return false;
        }
        // The padded code is stored as a 4-byte integer, not as its text: "abc" becomes 0x61626320
        // in machine order.
        out->bytes.assign(reinterpret_cast<const char*>(&code), 4);
        return true;
    }
    if (type == Code("doub") || type == Code("exte")) {
        if (!g_variant_is_of_type(value, G_VARIANT_TYPE_DOUBLE))
            return refuse("d");
        const double v = g_variant_get_double(value);
        out->bytes.assign(reinterpret_cast<const char*>(&v), 8);
        return true;
    }
    if (type == Code("list")) {
        if (!g_variant_is_of_type(value, G_VARIANT_TYPE("av")))
            return refuse("av");
        // A parameter's own value has depth 0 and each list adds 1 for its items. Lists at depths
        // 0 to 3 are converted; a fifth one inside them arrives with depth 4 and is refused, which
        // also bounds the recursion.
        if (depth >= kScriptingMaxDepth) {
            *reason = "lists are nested more than " + std::to_string(kScriptingMaxDepth) + " deep";
            return false;
        }
        const gsize count = g_variant_n_children(value);
        if (count > kScriptingMaxListItems) {
            *reason = "a list of " + std::to_string(count) + " items is longer than the " +
                      std::to_string(kScriptingMaxListItems) + " allowed";
            return false;
        }
        for (gsize i = 0; i < count; ++i) {
            // An item of an 'av' is a box around the real value, so it is opened before
            // ConvertPair sees the (sv). Both references are released before ok is tested, and a
            // refused item leaks neither.
            GVariant* boxed = g_variant_get_child_value(value, i);
            GVariant* pair = g_variant_get_variant(boxed);
            ExternalParamRec item;
            // The large text limit does not reach into lists: a text item has the ordinary limit
            // even inside the direct parameter of a 'GDAT'.
            const bool ok = ConvertPair(pair, depth + 1, false, &item, reason);
            g_variant_unref(pair);
            g_variant_unref(boxed);
            if (!ok)
                return false;
            out->items.push_back(std::move(item));
        }
        return true;
    }
    // Data of any other type: bytes.
    if (!g_variant_is_of_type(value, G_VARIANT_TYPE_BYTESTRING))
        return refuse("ay");
    gsize length = 0;
    // The pointer leads into value's own storage and the 1 is the element size, so length counts
    // bytes; the data are copied out before the caller releases value.
    const void* data = g_variant_get_fixed_array(value, &length, 1);
    if (length > kScriptingMaxData) {
        *reason = "data of " + std::to_string(length) + " bytes are longer than the " +
                  std::to_string(kScriptingMaxData) + " allowed";
        return false;
    }
    out->bytes.assign(static_cast<const char*>(data), length);
    return true;
}

GVariant* ValueToVariant(const ExternalParamRec& param);

GVariant* PairToVariant(const ExternalParamRec& param)
{
    const char type[5] = {char(param.type >> 24), char(param.type >> 16), char(param.type >> 8), char(param.type), 0};
    // The new value is floating and the tuple takes it over, so nothing is released here.
    return g_variant_new("(sv)", type, ValueToVariant(param));
}

// A value whose bytes do not fit its descriptor type falls through to the byte array at the end
// instead of failing. A 'long' of 3 bytes, for example, goes out as 'ay' under the type 'long'.
GVariant* ValueToVariant(const ExternalParamRec& param)
{
    const DescType type = param.type;
    const std::string& b = param.bytes;
    // A D-Bus string must be UTF-8 without zero bytes. With a length given, g_utf8_validate
    // refuses both, and such a text is sent as bytes.
    if ((type == Code("TEXT") || type == Code("utf8") || type == Code("file")) &&
        g_utf8_validate(b.data(), gssize(b.size()), nullptr))
        return g_variant_new_take_string(g_strndup(b.data(), b.size()));
    if (type == Code("long") && b.size() == 4) {
        int32_t v;
        std::memcpy(&v, b.data(), 4);
        return g_variant_new_int32(v);
    }
    if (type == Code("shor") && b.size() == 2) {
        int16_t v;
        std::memcpy(&v, b.data(), 2);
        return g_variant_new_int16(v);
    }
    if (type == Code("bool") && b.size() == 1)
        return g_variant_new_boolean(b[0] != 0);
    if ((type == Code("enum") || type == Code("type")) && b.size() == 4) {
        FourCharCode code;
        std::memcpy(&code, b.data(), 4);
        const char text[5] = {char(code >> 24), char(code >> 16), char(code >> 8), char(code), 0};
        if (g_utf8_validate(text, 4, nullptr))
            return g_variant_new_string(text);
    }
    if ((type == Code("doub") || type == Code("exte")) && b.size() >= 8) {
        double v;
        std::memcpy(&v, b.data(), 8);
        return g_variant_new_double(v);
    }
    if (type == Code("list")) {
        GVariantBuilder items;
        g_variant_builder_init(&items, G_VARIANT_TYPE("av"));
        for (const ExternalParamRec& item : param.items)
            g_variant_builder_add(&items, "v", PairToVariant(item));
        return g_variant_builder_end(&items);
    }
    return g_variant_new_fixed_array(G_VARIANT_TYPE_BYTE, b.data(), b.size(), 1);
}

// ---- the service ----

struct CallRec {
    GDBusMethodInvocation* invocation = nullptr;   // a reference of ours until answered
    // Whoever turns this from false to true owns the invocation; everyone else must leave it
    // alone. The contenders run on different threads, hence the atomic.
    std::atomic<bool> answered{false};
};

// Answers a call once: the first of the reply, the time-out and the stop wins.
void Answer(const std::shared_ptr<CallRec>& call, GVariant* reply)
{
    bool expected = false;
    // The exchange succeeds for one caller. A loser still holds a floating reply that nobody will
    // take, so it is sunk and released at once.
    if (!call->answered.compare_exchange_strong(expected, true)) {
        if (reply)
            g_variant_unref(g_variant_ref_sink(reply));
        return;
    }
    g_dbus_method_invocation_return_value(call->invocation, g_variant_new("(@a{s(sv)})", reply));
    call->invocation = nullptr;   // the return took our reference
}

GVariant* ErrorReply(int16_t code, const char* words)
{
    // The error is built as an ordinary event reply and converted like one, so a time-out or a
    // stop reaches the sender as 'errn' and 'errs' in the normal reply, not as a D-Bus error.
    ExternalEventRec reply{kCoreEventClass, kAEAnswer, {}};
    reply.params.push_back(ExternalParamRec{keyErrorNumber, typeSInt16,
                                            std::string(reinterpret_cast<const char*>(&code), 2), {}});
    reply.params.push_back(ExternalParamRec{keyErrorString, FOUR_CHAR_CODE("TEXT"), words, {}});
    return ScriptingReplyToVariant(reply);
}

// The worker thread fills in connection, registration, loop and uniqueName before it reports its
// outcome, and ScriptingBusStart publishes the record after that. The address in memory must not
// change while the object is registered, since MethodCall gets it as its data.
struct ServiceRec {
    std::thread worker;
    GMainContext* context = nullptr;
    GMainLoop* loop = nullptr;
    GDBusConnection* connection = nullptr;
    guint registration = 0;
    std::string address;
    std::string uniqueName;
    std::mutex callsMutex;
    // Weak, so that this list does not keep a call alive; the callback given to
    // AEPostExternalEvent does that.
    std::vector<std::weak_ptr<CallRec>> calls;
};

// Guards the token and the process as one pair, written by the application and read on the service
// thread.
std::mutex gUserFunctionMutex;
std::string gUserFunctionToken;   // empty: no user function runs
pid_t gUserFunctionProcess = 0;   // the running function's process; 0 until it is started

// The parent of a process, from /proc; 0 when it cannot be read.
pid_t ParentOf(pid_t pid)
{
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%d/stat", int(pid));
    FILE* f = std::fopen(path, "r");
    if (!f)
        return 0;
    // One byte less than the buffer is read, which leaves an end zero for strrchr.
    char buffer[512] = {};
    const size_t n = std::fread(buffer, 1, sizeof buffer - 1, f);
    std::fclose(f);
    // "pid (name) state ppid ...": the name may hold anything but ends at the last ')'.
    const char* close = std::strrchr(buffer, ')');
    int parent = 0;
    // Skips the state letter and reads the number after it. From "520 (my (x) app) S 510 1" the
    // scan starts behind the last ')' and yields 510.
    if (n == 0 || !close || std::sscanf(close + 1, " %*c %d", &parent) != 1)
        return 0;
    return pid_t(parent);
}

// A user function's event: it carries the running function's token and comes from that function's process
// or one the function started.
bool UserFunctionSenderAllowed(GDBusConnection* connection, const char* sender, const ExternalEventRec& event)
{
    // If several parameters carry the keyword, the last one counts.
    std::string token;
    for (const ExternalParamRec& p : event.params)
        if (p.keyword == FOUR_CHAR_CODE("tokn"))
            token = p.bytes;
    pid_t function = 0;
    // Waits at most 100 times 2 ms, about 0.2 seconds, for the process id. The lock is dropped
    // before each sleep so that ScriptingBusExpectUserFunction can store the id, and the token is
    // compared again on each pass, so a function that ends meanwhile is refused. This runs on the
    // service thread, and other calls wait as long.
    for (int i = 0; i < 100; ++i) {
        {
            std::lock_guard<std::mutex> lock(gUserFunctionMutex);
            if (gUserFunctionToken.empty() || token != gUserFunctionToken)
                return false;
            function = gUserFunctionProcess;
        }
        if (function != 0)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));   // the function is being started
    }
    // The process id is asked of the bus daemon and not taken from the message. The call gives up
    // after 5,000 ms.
    GVariant* result = g_dbus_connection_call_sync(connection, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                   "org.freedesktop.DBus", "GetConnectionUnixProcessID",
                                                   g_variant_new("(s)", sender), G_VARIANT_TYPE("(u)"),
                                                   G_DBUS_CALL_FLAGS_NONE, 5000, nullptr, nullptr);
    if (!result || function == 0)
        return false;
    guint32 pid = 0;
    g_variant_get(result, "(u)", &pid);
    g_variant_unref(result);
    // Climbs from the sender to its parents. If function 500 started 510 and that started 520, a
    // call from 520 tests 520, 510 and then 500, which matches. The climb ends at process 1, at an
    // unreadable parent (0) or after 64 steps.
    for (pid_t p = pid_t(pid), steps = 0; p > 1 && steps < 64; p = ParentOf(p), ++steps)
        if (p == function)
            return true;
    return false;
}

// Guards gService. ScriptingBusStart holds it until the worker has reported, so a second start
// waits and then finds the service running.
std::mutex gServiceMutex;
std::unique_ptr<ServiceRec> gService;
// Atomic because the service thread counts while ScriptingBusRefusedCalls reads without a lock.
std::atomic<uint32_t> gRefused{0};

// The sender's user as the bus daemon knows it; false when it cannot say.
bool SenderUser(GDBusConnection* connection, const gchar* sender, uid_t* uid)
{
    GVariant* result = g_dbus_connection_call_sync(connection, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                   "org.freedesktop.DBus", "GetConnectionUnixUser",
                                                   g_variant_new("(s)", sender), G_VARIANT_TYPE("(u)"),
                                                   G_DBUS_CALL_FLAGS_NONE, 5000, nullptr, nullptr);
    // A daemon that does not answer counts as an unknown user, and MethodCall then refuses the
    // call.
    if (!result)
        return false;
    guint32 user = 0;
    g_variant_get(result, "(u)", &user);
    g_variant_unref(result);
    *uid = uid_t(user);
    return true;
}

// Fires once on the service thread. An earlier answer does not cancel the timer: the call is then
// either gone, and lock() gives nothing, or already marked as answered, and Answer drops this
// reply.
gboolean TimedOut(gpointer data)
{
    auto* weak = static_cast<std::weak_ptr<CallRec>*>(data);
    if (std::shared_ptr<CallRec> call = weak->lock())
        Answer(call, ErrorReply(errAETimeout, "no answer came in 120 seconds"));
    return G_SOURCE_REMOVE;
}

// GLib runs this when the timer's source is destroyed, whether it has fired or the context was
// freed first.
void DeleteWeak(gpointer data) { delete static_cast<std::weak_ptr<CallRec>*>(data); }

// The checks go from cheap knowledge of the sender to the content, and a call refused by any of
// them never gets a CallRec. Returning an error uses up the invocation's reference, so the early
// returns release nothing.
void MethodCall(GDBusConnection* connection, const gchar* sender, const gchar*, const gchar*, const gchar* method,
                GVariant* parameters, GDBusMethodInvocation* invocation, gpointer data)
{
    auto* service = static_cast<ServiceRec*>(data);
    // The sender first: nothing of a call from another user is read.
    uid_t uid = 0;
    if (!sender || !SenderUser(connection, sender, &uid) || uid != getuid()) {
        ++gRefused;
        g_dbus_method_invocation_return_dbus_error(invocation, kErrorAccessDenied,
                                                   "only programs of the user running this one may script it");
        return;
    }
    if (std::strcmp(method, "Send") != 0 || !g_variant_is_of_type(parameters, G_VARIANT_TYPE("(ssa{s(sv)})"))) {
        g_dbus_method_invocation_return_dbus_error(invocation, kErrorInvalidArgs, "Send takes (s, s, a{s(sv)})");
        return;
    }
    const gchar* eventClass = nullptr;
    const gchar* eventID = nullptr;
    GVariant* params = nullptr;
    // The two strings are lent by parameters; "@" gives a new reference to the dictionary,
    // released right after the conversion.
    g_variant_get(parameters, "(&s&s@a{s(sv)})", &eventClass, &eventID, &params);
    ExternalEventRec event;
    std::string reason;
    const bool ok = ScriptingEventFromVariant(eventClass, eventID, params, &event, &reason);
    g_variant_unref(params);
    if (!ok) {
        g_dbus_method_invocation_return_dbus_error(invocation, kErrorInvalidArgs, reason.c_str());
        return;
    }
    // This test has to follow the conversion, because the token it compares is one of the event's
    // parameters.
    if (event.eventClass == Code("QVUF") && !UserFunctionSenderAllowed(connection, sender, event)) {
        ++gRefused;
        g_dbus_method_invocation_return_dbus_error(invocation, kErrorAccessDenied,
                                                   "only the running user function may send its events");
        return;
    }
    auto call = std::make_shared<CallRec>();
    call->invocation = static_cast<GDBusMethodInvocation*>(g_object_ref(invocation));
    {
        // The call is listed before its event is posted, so a stop can answer it from the moment
        // the application may see it.
        std::lock_guard<std::mutex> lock(service->callsMutex);
        service->calls.push_back(call);
    }
    GSource* timeout = g_timeout_source_new_seconds(kCallTimeoutSeconds);
    g_source_set_callback(timeout, TimedOut, new std::weak_ptr<CallRec>(call), DeleteWeak);
    // Attached to the service's context and not the default one, so the time-out does not depend
    // on the application's loop, which may be busy with the very event.
    g_source_attach(timeout, service->context);
    g_source_unref(timeout);
    // The callback's copy of the pointer keeps the call alive while the event is pending or
    // suspended; the list and the timer hold weak ones.
    AEPostExternalEvent(std::move(event), [call](const ExternalEventRec& reply, OSErr) {
        Answer(call, ScriptingReplyToVariant(reply));
    });
    g_object_unref(invocation);   // the call record holds its own reference
}

const GDBusInterfaceVTable kVTable = {MethodCall, nullptr, nullptr, {nullptr}};

}  // namespace

bool ScriptingCodeFromString(const char* text, FourCharCode* code)
{
    if (!text)
        return false;
    // Counts bytes, not characters: an accented letter that takes two bytes in UTF-8 uses up two
    // of the four.
    const size_t length = std::strlen(text);
    if (length == 0 || length > 4)
        return false;
    char padded[4] = {' ', ' ', ' ', ' '};
    // The first character ends in the highest byte on any machine, so "abc" gives 0x61626320, with
    // a blank last.
    std::memcpy(padded, text, length);
    *code = FourCharCode(uint8_t(padded[0])) << 24 | FourCharCode(uint8_t(padded[1])) << 16 |
            FourCharCode(uint8_t(padded[2])) << 8 | uint8_t(padded[3]);
    return true;
}

// Stops at the first refused value, and event then holds the parameters converted before it; use
// it only after true. Entries with the same keyword are each appended, in the order received.
bool ScriptingEventFromVariant(const char* eventClass, const char* eventID, GVariant* parameters,
                               ExternalEventRec* event, std::string* reason)
{
    *event = ExternalEventRec{};
    if (!ScriptingCodeFromString(eventClass, &event->eventClass) || !ScriptingCodeFromString(eventID, &event->eventID)) {
        *reason = "the event class and id are codes of 1 to 4 bytes";
        return false;
    }
    if (!parameters || !g_variant_is_of_type(parameters, G_VARIANT_TYPE("a{s(sv)}"))) {
        *reason = "the parameters are not of type a{s(sv)}";
        return false;
    }
    const gsize count = g_variant_n_children(parameters);
    if (count > kScriptingMaxListItems) {
        *reason = "more than " + std::to_string(kScriptingMaxListItems) + " parameters";
        return false;
    }
    for (gsize i = 0; i < count; ++i) {
        GVariant* entry = g_variant_get_child_value(parameters, i);
        const gchar* keyText = nullptr;
        GVariant* pair = nullptr;
        // keyText points into entry, so the entry is released after the last use of the text in a
        // message.
        g_variant_get(entry, "{&s@(sv)}", &keyText, &pair);
        ExternalParamRec param;
        bool ok = ScriptingCodeFromString(keyText, &param.keyword);
        if (!ok)
            *reason = std::string("the keyword '") + keyText + "' is not a code of 1 to 4 bytes";
        // The data of a 'GDAT' may be a whole sheet's text.
        const bool bigText = event->eventClass == Code("DAZO") && event->eventID == Code("GDAT") &&
                             param.keyword == keyDirectObject;
        if (ok)
            ok = ConvertPair(pair, 0, bigText, &param, reason);
        g_variant_unref(pair);
        g_variant_unref(entry);
        if (!ok)
            return false;
        event->params.push_back(std::move(param));
    }
    return true;
}

GVariant* ScriptingReplyToVariant(const ExternalEventRec& reply)
{
    GVariantBuilder builder;
    g_variant_builder_init(&builder, G_VARIANT_TYPE("a{s(sv)}"));
    for (const ExternalParamRec& param : reply.params) {
        const char key[5] = {char(param.keyword >> 24), char(param.keyword >> 16), char(param.keyword >> 8),
                             char(param.keyword), 0};
        // A dictionary key must be UTF-8. A parameter whose keyword is not is left out and the
        // others are still sent.
        if (!g_utf8_validate(key, 4, nullptr))
            continue;
        g_variant_builder_add(&builder, "{s@(sv)}", key, PairToVariant(param));
    }
    return g_variant_builder_end(&builder);
}

ScriptingBusStatus ScriptingBusStart(std::string* reason)
{
    std::lock_guard<std::mutex> lock(gServiceMutex);
    if (gService)
        return ScriptingBusStatus::kServing;
    GError* error = nullptr;
    gchar* address = g_dbus_address_get_for_bus_sync(G_BUS_TYPE_SESSION, nullptr, &error);
    if (!address) {
        *reason = std::string("no session bus: ") + (error ? error->message : "no address");
        g_clear_error(&error);
        return ScriptingBusStatus::kNoBus;
    }
    auto service = std::make_unique<ServiceRec>();
    service->address = address;
    g_free(address);
    service->context = g_main_context_new();
    // Carries the worker's outcome back to this call. It lives on this function's stack, so the
    // worker must not touch it after setting the value.
    std::promise<std::pair<ScriptingBusStatus, std::string>> started;
    auto result = started.get_future();
    ServiceRec* s = service.get();
    service->worker = std::thread([s, &started] {
        // Must come before the object is registered: GDBus delivers method calls to the context
        // that is the thread's default at registration, and this is the one the loop runs.
        g_main_context_push_thread_default(s->context);
        GError* err = nullptr;
        s->connection = g_dbus_connection_new_for_address_sync(
            s->address.c_str(),
            GDBusConnectionFlags(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                 G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
            nullptr, nullptr, &err);
        if (!s->connection) {
            started.set_value({ScriptingBusStatus::kNoBus,
                               std::string("cannot connect to the session bus: ") + (err ? err->message : "")});
            g_clear_error(&err);
            g_main_context_pop_thread_default(s->context);
            return;
        }
        // Losing the bus must not end the program, which is what GDBus does to a process when this
        // is set.
        g_dbus_connection_set_exit_on_close(s->connection, FALSE);
        s->uniqueName = g_dbus_connection_get_unique_name(s->connection);
        GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(kIntrospection, nullptr);
        // The object is registered before the name is requested, so whoever sees the name appear
        // also finds the object.
        s->registration = g_dbus_connection_register_object(s->connection, kScriptingObjectPath, node->interfaces[0],
                                                            &kVTable, s, nullptr, &err);
        g_dbus_node_info_unref(node);
        // Flag 4 asks not to be queued behind a present owner. Reply 1 means the name is ours; any
        // other reply, and 0 for a failed call, leads to the clean-up below.
        GVariant* owned = s->registration
                              ? g_dbus_connection_call_sync(s->connection, "org.freedesktop.DBus",
                                                            "/org/freedesktop/DBus", "org.freedesktop.DBus",
                                                            "RequestName",
                                                            g_variant_new("(su)", kScriptingBusName, 4u),
                                                            G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, 5000,
                                                            nullptr, &err)
                              : nullptr;
        guint32 answer = 0;
        if (owned) {
            g_variant_get(owned, "(u)", &answer);
            g_variant_unref(owned);
        }
        if (answer != 1) {
            // The message is copied first because clearing the error frees it.
            const std::string why = err ? err->message : "";
            g_clear_error(&err);
            if (s->registration)
                g_dbus_connection_unregister_object(s->connection, s->registration);
            s->registration = 0;
            g_dbus_connection_close_sync(s->connection, nullptr, nullptr);
            g_clear_object(&s->connection);
            g_main_context_pop_thread_default(s->context);
            std::pair<ScriptingBusStatus, std::string> outcome{ScriptingBusStatus::kNoBus, "cannot take the name "};
            outcome.second.append(kScriptingBusName);
            if (answer == 3 || answer == 2) {
                outcome.first = ScriptingBusStatus::kNameTaken;
                outcome.second = "another program serves ";
                outcome.second.append(kScriptingBusName);
            } else if (!why.empty()) {
                outcome.second.append(": ").append(why);
            }
            started.set_value(outcome);
            return;
        }
        s->loop = g_main_loop_new(s->context, FALSE);
        // A stop that comes before the loop runs is not lost: its work is queued in the context
        // and carried out once the loop starts.
        started.set_value({ScriptingBusStatus::kServing, {}});
        g_main_loop_run(s->loop);
        g_main_context_pop_thread_default(s->context);
    });
    const auto [status, why] = result.get();
    if (status != ScriptingBusStatus::kServing) {
        // The worker has closed its connection by now, but it must be joined before the record
        // goes, since destroying a joinable std::thread ends the program.
        service->worker.join();
        g_main_context_unref(service->context);
        *reason = why;
        return status;
    }
    gService = std::move(service);
    return ScriptingBusStatus::kServing;
}

void ScriptingBusStop()
{
    // The service is moved out under the lock and shut down outside it, so the getters do not wait
    // for the shutdown and a second stop finds nothing to do.
    std::unique_ptr<ServiceRec> service;
    {
        std::lock_guard<std::mutex> lock(gServiceMutex);
        service = std::move(gService);
    }
    if (!service)
        return;
    {
        // Answers go out before the connection closes. A real reply that arrives later finds its
        // call already answered and is dropped without touching the invocation.
        std::lock_guard<std::mutex> lock(service->callsMutex);
        for (const auto& weak : service->calls)
            if (std::shared_ptr<CallRec> call = weak.lock())
                Answer(call, ErrorReply(errAEEventNotHandled, "the program stopped serving scripts before it answered"));
    }
    // The loop ends on its own thread; the connection closes there too.
    g_main_context_invoke(service->context, [](gpointer data) -> gboolean {
        auto* s = static_cast<ServiceRec*>(data);
        // Unregistering first keeps new calls out; the flush then sends the answers just queued,
        // which closing at once could lose.
        if (s->registration)
            g_dbus_connection_unregister_object(s->connection, s->registration);
        g_dbus_connection_flush_sync(s->connection, nullptr, nullptr);
        g_dbus_connection_close_sync(s->connection, nullptr, nullptr);
        g_main_loop_quit(s->loop);
        return G_SOURCE_REMOVE;
    }, service.get());
    // The lambda uses the record through a plain pointer, so nothing may be released before the
    // worker has ended. Freeing the context afterwards also destroys the timers still waiting in
    // it.
    service->worker.join();
    g_clear_object(&service->connection);
    g_main_loop_unref(service->loop);
    g_main_context_unref(service->context);
}

bool ScriptingBusServing()
{
    std::lock_guard<std::mutex> lock(gServiceMutex);
    return gService != nullptr;
}

uint32_t ScriptingBusRefusedCalls() { return gRefused; }

std::string ScriptingBusAddress()
{
    std::lock_guard<std::mutex> lock(gServiceMutex);
    // Returned as a copy made under the lock, so the caller's string outlives a stop.
    return gService ? gService->address : std::string();
}

std::string ScriptingBusUniqueName()
{
    std::lock_guard<std::mutex> lock(gServiceMutex);
    return gService ? gService->uniqueName : std::string();
}

void ScriptingBusExpectUserFunction(const std::string& token, pid_t process)
{
    // Both values change under one lock, so the service thread never pairs a new token with the
    // previous process.
    std::lock_guard<std::mutex> lock(gUserFunctionMutex);
    gUserFunctionToken = token;
    gUserFunctionProcess = process;
}

void ScriptingBusEndUserFunction()
{
    std::lock_guard<std::mutex> lock(gUserFunctionMutex);
    // A sender still waiting for the process id sees the cleared token on its next pass and is
    // refused.
    gUserFunctionToken.clear();
    gUserFunctionProcess = 0;
}
