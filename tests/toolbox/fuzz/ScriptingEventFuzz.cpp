// ScriptingEventFuzz.cpp - the parameters of a scripting call come from other programs as a serialised
// a{s(sv)}: whatever the bytes, converting them to an event (and the event to an Apple event and back, and
// the result to a reply) refuses or succeeds, never reads outside a value or runs without end.
#include "toolbox/appleevents/ExternalEvents.h"
#include "toolbox/appleevents/ScriptingBus.h"

#include <glib.h>

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 8 || size > (1u << 20))
        return 0;
    // The first bytes name the event, as a caller's two strings would.
    const std::string eventClass(reinterpret_cast<const char*>(data), 4);
    const std::string eventID(reinterpret_cast<const char*>(data + 4), 4);
    GBytes* bytes = g_bytes_new(data + 8, size - 8);
    GVariant* parameters = g_variant_ref_sink(g_variant_new_from_bytes(G_VARIANT_TYPE("a{s(sv)}"), bytes, FALSE));
    g_bytes_unref(bytes);
    ExternalEventRec event;
    std::string reason;
    if (ScriptingEventFromVariant(eventClass.c_str(), eventID.c_str(), parameters, &event, &reason)) {
        AppleEvent made{typeNull, nullptr};
        if (AEMakeExternalEvent(event, &made) == noErr) {
            ExternalEventRec back;
            AEReadExternalEvent(&made, &back);
            AEDisposeDesc(&made);
            GVariant* reply = g_variant_ref_sink(ScriptingReplyToVariant(back));
            g_variant_unref(reply);
        }
    }
    g_variant_unref(parameters);
    return 0;
}
