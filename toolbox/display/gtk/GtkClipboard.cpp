// GtkClipboard.cpp - the toolbox's scrap exchanged with other programs through the desktop's CLIPBOARD.
//
// The scrap stays the truth. When the toolbox puts flavours on it, the backend takes the CLIPBOARD with the
// targets those flavours give (the table below) and answers requests by reading the scrap then. When
// another program takes the CLIPBOARD, a ClipboardChanged input tells the toolbox, whose scrap then reads
// each flavour on demand through ClipboardRead: GLib is iterated until the data comes or 5 seconds pass, and
// at most 64 MiB are taken.
//
// Owns gOwner, the object GTK records as the CLIPBOARD's owner while the scrap's flavours are on it.
#include "toolbox/display/gtk/GtkDisplayPrivate.h"

#include "toolbox/intl/TextEncoding.h"
#include "toolbox/scrap/Scrap.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Each flavour and the targets it goes out as and comes in from, the preferred first.
struct FlavorTargetRec {
    OSType flavor;
    const char* targets[3];
};
constexpr FlavorTargetRec kFlavorTargets[] = {
    {FOUR_CHAR_CODE("utxt"), {"UTF8_STRING", "text/plain;charset=utf-8", "STRING"}},
    {FOUR_CHAR_CODE("TEXT"), {"UTF8_STRING", "text/plain;charset=utf-8", "STRING"}},
    {FOUR_CHAR_CODE("PDF "), {"application/pdf", nullptr, nullptr}},
    {FOUR_CHAR_CODE("PNGf"), {"image/png", nullptr, nullptr}},
    {FOUR_CHAR_CODE("PICT"), {"image/x-pict", nullptr, nullptr}},
};

constexpr EventTime kReadTimeout = 5;             // seconds another program has to answer
constexpr size_t kReadLimit = size_t(64) << 20;   // bytes taken from another program at most

GObject* gOwner = nullptr;
bool gOwnerChangeConnected = false;

const FlavorTargetRec* TargetsOf(OSType flavor)
{
    for (const FlavorTargetRec& f : kFlavorTargets)
        if (f.flavor == flavor)
            return &f;
    return nullptr;
}

GtkClipboard* Clipboard()
{
    return gtk_clipboard_get_for_display(gdk_display_get_default(), GDK_SELECTION_CLIPBOARD);
}

bool IsText(OSType flavor)
{
    return flavor == FOUR_CHAR_CODE("utxt") || flavor == FOUR_CHAR_CODE("TEXT");
}

// The scrap's bytes of flavor now (empty when it has none).
std::vector<uint8_t> ScrapBytes(OSType flavor)
{
    ScrapRef scrap = 0;
    Size size = 0;
    std::vector<uint8_t> bytes;
    if (GetCurrentScrap(&scrap) != noErr || GetScrapFlavorSize(scrap, flavor, &size) != noErr || size <= 0)
        return bytes;
    bytes.resize(size_t(size));
    if (GetScrapFlavorData(scrap, flavor, &size, bytes.data()) != noErr)
        bytes.clear();
    bytes.resize(size_t(std::max<Size>(size, 0)));
    return bytes;
}

// Text flavours as UTF-8: 'utxt' is UTF-16 in memory order, 'TEXT' Mac Roman.
std::string TextToUTF8(OSType flavor, const std::vector<uint8_t>& bytes)
{
    if (flavor == FOUR_CHAR_CODE("utxt")) {
        std::u16string units(bytes.size() / 2, u'\0');
        std::memcpy(units.data(), bytes.data(), units.size() * 2);
        return toolbox_intl::UTF8FromUTF16(units);
    }
    std::u16string units;
    for (uint8_t b : bytes)
        units.push_back(toolbox_intl::MacRomanToUnicode(b));
    return toolbox_intl::UTF8FromUTF16(units);
}

std::vector<uint8_t> TextFromUTF8(OSType flavor, const std::string& text)
{
    const std::u16string units = toolbox_intl::UTF16FromUTF8(text);
    std::vector<uint8_t> out;
    if (flavor == FOUR_CHAR_CODE("utxt")) {
        out.resize(units.size() * 2);
        std::memcpy(out.data(), units.data(), out.size());
        return out;
    }
    for (size_t i = 0; i < units.size(); i++) {
        char32_t c = units[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < units.size())
            c = 0x10000 + ((c - 0xD800) << 10) + (units[++i] - 0xDC00);
        std::string roman;
        if (!toolbox_intl::EncodeChar(kTextEncodingMacRoman, c, roman) || roman.empty())
            roman.assign(1, '?');   // no Mac Roman form
        out.insert(out.end(), roman.begin(), roman.end());
    }
    return out;
}

// Another program's request for a target of ours: the flavour read from the scrap now.
void Provide(GtkClipboard*, GtkSelectionData* selection, guint info, gpointer)
{
    const OSType flavor = info;
    const std::vector<uint8_t> bytes = ScrapBytes(flavor);
    if (IsText(flavor)) {
        const std::string text = TextToUTF8(flavor, bytes);
        gtk_selection_data_set_text(selection, text.c_str(), gint(text.size()));
        return;
    }
    gtk_selection_data_set(selection, gtk_selection_data_get_target(selection), 8, bytes.data(), gint(bytes.size()));
}

void Cleared(GtkClipboard*, gpointer)
{
}

void OwnerChanged(GtkClipboard* clipboard, GdkEvent*, gpointer)
{
    if (gOwner && gtk_clipboard_get_owner(clipboard) == gOwner)
        return;   // our own taking
    DisplayInputRec input;
    input.kind = DisplayInputKind::ClipboardChanged;
    GtkQueueInput(input);
}

}   // namespace

void GtkWatchClipboard()
{
    if (gOwnerChangeConnected)
        return;
    g_signal_connect(Clipboard(), "owner-change", G_CALLBACK(OwnerChanged), nullptr);
    gOwnerChangeConnected = true;
}

void GtkClipboardOwn(const OSType* flavors, uint32_t count)
{
    GtkWatchClipboard();
    std::vector<GtkTargetEntry> targets;
    bool text = false;
    for (uint32_t i = 0; i < count; i++) {
        const FlavorTargetRec* f = TargetsOf(flavors[i]);
        if (!f || (IsText(f->flavor) && text))
            continue;   // a flavour no other program reads; text goes out once, from the richer flavour
        const bool unicode = std::find(flavors, flavors + count, FOUR_CHAR_CODE("utxt")) != flavors + count;
        if (IsText(f->flavor) && unicode && f->flavor != FOUR_CHAR_CODE("utxt"))
            continue;
        text = text || IsText(f->flavor);
        for (const char* t : f->targets)
            if (t)
                targets.push_back({const_cast<gchar*>(t), 0, guint(f->flavor)});
    }
    if (!gOwner)
        gOwner = G_OBJECT(g_object_new(G_TYPE_OBJECT, nullptr));
    if (targets.empty())
        return;
    gtk_clipboard_set_with_owner(Clipboard(), targets.data(), guint(targets.size()), Provide, Cleared, gOwner);
    gtk_clipboard_set_can_store(Clipboard(), nullptr, 0);
}

OSStatus GtkClipboardRead(OSType flavor, std::vector<uint8_t>* bytes)
{
    const FlavorTargetRec* f = TargetsOf(flavor);
    if (!f)
        return scrapFlavorNotFoundErr;
    // The answer outlives a request that times out: GTK may still complete it later, and then frees it.
    struct Answer {
        bool done = false, got = false, abandoned = false, text = false;
        std::vector<uint8_t> data;
    };
    for (const char* target : f->targets) {
        if (!target)
            break;
        auto* answer = new Answer;
        answer->text = IsText(flavor);
        gtk_clipboard_request_contents(
            Clipboard(), gdk_atom_intern(target, FALSE),
            +[](GtkClipboard*, GtkSelectionData* selection, gpointer data) {
                auto* a = static_cast<Answer*>(data);
                if (a->abandoned) {
                    delete a;
                    return;
                }
                a->done = true;
                const gint length = selection ? gtk_selection_data_get_length(selection) : -1;
                if (length < 0 || size_t(length) > kReadLimit)
                    return;
                if (a->text) {   // whichever text target came, as UTF-8
                    guchar* text = gtk_selection_data_get_text(selection);
                    if (!text)
                        return;
                    a->data.assign(text, text + std::strlen(reinterpret_cast<char*>(text)));
                    g_free(text);
                } else {
                    const guchar* p = gtk_selection_data_get_data(selection);
                    a->data.assign(p, p + length);
                }
                a->got = true;
            },
            answer);
        if (!GtkIterateUntil([&] { return answer->done; }, GtkNow() + kReadTimeout)) {
            answer->abandoned = true;
            return scrapFlavorNotFoundErr;
        }
        const bool got = answer->got;
        std::vector<uint8_t> data = std::move(answer->data);
        delete answer;
        if (!got)
            continue;
        *bytes = IsText(flavor) ? TextFromUTF8(flavor, std::string(data.begin(), data.end())) : std::move(data);
        return noErr;
    }
    return scrapFlavorNotFoundErr;
}
