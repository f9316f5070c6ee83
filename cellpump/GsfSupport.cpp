// GsfSupport.cpp - libgsf start-up and whole-stream reads.
#include "cellpump/GsfSupport.h"

#include <algorithm>

namespace cellpump {

namespace {

// libgsf reports damaged files through GLib warnings; the reader's own error is the one line the
// user sees, so these stay quiet.
void IgnoreLog(const gchar*, GLogLevelFlags, const gchar*, gpointer) {}

}  // namespace

void EnsureGsf()
{
    static bool started = [] {
        gsf_init();
        const GLogLevelFlags levels = GLogLevelFlags(G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING | G_LOG_LEVEL_MESSAGE |
                                                     G_LOG_LEVEL_INFO | G_LOG_LEVEL_DEBUG);
        // Parts of libgsf log without a domain (the null one).
        for (const char* domain : {static_cast<const char*>(nullptr), "libgsf", "libgsf:msole", "libgsf:zip",
                                   "libgsf:utils"})
            g_log_set_handler(domain, levels, IgnoreLog, nullptr);
        return true;
    }();
    (void)started;
}

bool ReadWhole(GsfInput* input, size_t maxBytes, std::string& out, std::string& error)
{
    gsf_off_t size = gsf_input_size(input);
    if (size < 0 || uint64_t(size) > maxBytes) {
        error = "a part of the workbook is too large";
        return false;
    }
    out.resize(size_t(size));
    size_t done = 0;
    while (done < out.size()) {
        size_t chunk = std::min<size_t>(out.size() - done, 1 << 16);
        if (!gsf_input_read(input, chunk, reinterpret_cast<guint8*>(out.data() + done))) {
            error = "the workbook is truncated or damaged";
            return false;
        }
        done += chunk;
    }
    return true;
}

std::string TakeGsfError(GError* error, const char* fallback)
{
    std::string text = error && error->message ? error->message : fallback;
    if (error)
        g_error_free(error);
    return text;
}

}  // namespace cellpump
