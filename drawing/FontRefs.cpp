// FontRefs.cpp - font reference lists, their resolution and the font walks over element tables.
#include "drawing/FontRefs.h"

#include "drawing/WindowState.h"
#include "framework/Utilities.h"

#include <cstring>

// Builds lists of the fonts a document uses and maps their stored numbers to fonts installed here.
// StartFontRefs, AddAFont and EndFontRefs run in that order, because they share the one list under
// construction in gFontControl. ResolveFontReferences or FixupOldFonts then fills in the installed
// numbers, and FixAFont translates by them. The table walks find elements that can hold fonts and
// leave the work on each to the installed message procedure.
Handle textFontHandle = nullptr;
// Set by CollectTextUsage for the length of its walks and cleared again before it returns.
Handle FontListCollecting = nullptr;

namespace {

constexpr int32_t kFontRefBlocking = 1024;
constexpr int32_t kMaxRefName = 63;

FillHandleRec gFontControl{};   // the list being collected
FontMessageProc gSendMessage = nullptr;
KanjiVersionProc gKanjiVersion = nullptr;

// Names on this platform for the names stored by documents from other platforms; first match wins.
struct MacWinFontRow {
    char used[16];
    char stored[16];
};
constexpr MacWinFontRow kMacWinFonts[13] = {
    {"Lucida Grande", "System"}, {"Helvetica", "Helv"},     {"Times", "Times"},
    {"Helvetica", "Helv"},       {"Venice", "Script"},      {"London", "Roman"},
    {"Courier", "Courier"},      {"Symbol", "Symbol"},      {"Avant Garde", "Modern"},
    {"Cairo", "Wingdings"},      {"Los Angeles", "Modern"}, {"Calligr.", "Script"},
    {"CorvaSymbol", "CorvaSymbol"},
};

int32_t RefCount(Handle list) { return list ? GetHandleSize(list) / static_cast<int32_t>(sizeof(FontRefRec)) : 0; }
// Points straight into the handle's block, so the pointer is good only until that block moves or
// is resized.
FontRefRec* Refs(Handle list) { return reinterpret_cast<FontRefRec*>(*list); }

// A stored name as a length-prefixed string, its length kept inside the 64-byte field.
void RefName(const FontRefRec& ref, Str255 out)
{
    out[0] = static_cast<unsigned char>(ref.name[0] > kMaxRefName ? kMaxRefName : ref.name[0]);
    std::memcpy(out + 1, ref.name + 1, out[0]);
}

// The name must fit in 63 characters, as nothing here shortens it; the callers pass short fixed
// names. Clearing the field first removes the tail of a longer old name.
void SetRefName(FontRefRec* ref, const char* name)
{
    std::memset(ref->name, 0, sizeof ref->name);
    size_t length = std::strlen(name);
    ref->name[0] = static_cast<unsigned char>(length);
    std::memcpy(ref->name + 1, name, length);
}

// The row whose stored name equals the name's first 14 characters as a C string; -1 when none.
int16_t MacWinRow(const FontRefRec& ref)
{
    // Zero-filled and one byte longer than the most that is copied, so the key always ends in a
    // zero for strcmp.
    char key[15] = {};
    int32_t length = ref.name[0] < 14 ? ref.name[0] : 14;
    std::memcpy(key, ref.name + 1, length);
    for (int16_t row = 0; row < 13; ++row)
        if (std::strcmp(key, kMacWinFonts[row].stored) == 0)
            return row;
    return -1;
}

int16_t SendFontMessage(int16_t message, DocWindow window, ElementLoopRec* loop)
{
    return gSendMessage ? gSendMessage(message, window, loop) : 0;
}

// An element with the plain-value flag is treated as having no sub table, even if the sub table
// flag is set too.
bool HasSubTable(const ElementRec* e) { return (e->flags & kElemFlagSubTable) && !(e->flags & kElemFlagPlainValue); }

}   // namespace

void SetFontMessageProc(FontMessageProc proc) { gSendMessage = proc; }
void SetKanjiVersionProc(KanjiVersionProc proc) { gKanjiVersion = proc; }

Boolean StartFontRefs() { return InitFillHandle(&gFontControl, kFontRefBlocking) != nullptr; }

Boolean FontThere(int16_t font, const FontRefRec* list, int32_t count)
{
    for (int32_t i = 0; i < count; ++i)
        if (list[i].storedNumber == font)
            return true;
    return false;
}

void AddAFont(int16_t font)
{
    if (!gFontControl.handle)
        return;
    // Entries begin at head, not at the start of the block, so the bytes before it are taken off
    // before dividing by the entry size.
    int32_t count = (gFontControl.used - gFontControl.head) / static_cast<int32_t>(sizeof(FontRefRec));
    if (FontThere(font, reinterpret_cast<FontRefRec*>(*gFontControl.handle + gFontControl.head), count))
        return;
    FontRefRec ref{};
    Str255 name;
    GetFontName(font, name);
    ref.name[0] = static_cast<unsigned char>(name[0] > kMaxRefName ? kMaxRefName : name[0]);
    std::memcpy(ref.name + 1, name + 1, ref.name[0]);
    ref.storedNumber = font;
    // Stays 0 until one of the resolving functions sets it.
    ref.installedNumber = 0;
    FillHandle(&gFontControl, &ref, sizeof ref);   // no memory: the font is left out
}

// Hands the finished list to the caller, or null if nothing was started or finishing failed. The
// control record is cleared either way, so AddAFont does nothing until StartFontRefs is called
// again.
Handle EndFontRefs()
{
    if (!gFontControl.handle)
        return nullptr;
    Handle result = EndFillHandle(&gFontControl);
    if (!result)
        DestroyFillHandle(&gFontControl);
    gFontControl = FillHandleRec{};
    return result;
}

FontRefRec* MatchFont(int16_t font, Handle list)
{
    int32_t count = RefCount(list);
    for (int32_t i = 0; i < count; ++i)
        if (Refs(list)[i].storedNumber == font)
            return &Refs(list)[i];
    return nullptr;
}

// A font that is not in the list comes back unchanged. A listed font that was never resolved gives
// 0, so the list has to be resolved first.
int16_t FixAFont(int16_t font, Handle list)
{
    const FontRefRec* ref = MatchFont(font, list);
    return ref ? ref->installedNumber : font;
}

// Looks the fonts up by name and falls back to DefaultFontNumber. The stored names are kept,
// unlike in ResolveFontReferences, which overwrites the name of a missing font.
int16_t FixupOldFonts(Handle list)
{
    int32_t count = RefCount(list);
    for (int32_t i = 0; i < count; ++i) {
        Str255 name;
        RefName(Refs(list)[i], name);
        int16_t family = 0;
        if (!GetFontNumber(name, &family))
            family = DefaultFontNumber;
        Refs(list)[i].installedNumber = family;
    }
    return 1;
}

Handle ResolveFontReferences(Handle list)
{
    int32_t count = RefCount(list);
    for (int32_t i = 0; i < count; ++i) {
        FontRefRec* ref = &Refs(list)[i];
        Str255 name;
        RefName(*ref, name);
        int16_t family = 0;
        if (GetFontNumber(name, &family)) {
            ref->installedNumber = family;
            continue;
        }
        int16_t row = MacWinRow(*ref);
        // Rows 1 and 2 are Helv and Times, and -1 is a name not in the table. A missing "Helv"
        // therefore becomes Osaka when the Kanji check answers yes and Helvetica otherwise, while
        // a missing "Wingdings" becomes Cairo in both cases.
        if (gKanjiVersion && gKanjiVersion() && (row == 1 || row == 2 || row == -1))
            SetRefName(ref, "Osaka");
        else
            SetRefName(ref, row < 0 ? "Helvetica" : kMacWinFonts[row].used);
        RefName(*ref, name);
        // The substitute may be missing as well, and then the number is 0.
        if (!GetFontNumber(name, &family))
            family = 0;
        ref->installedNumber = family;
    }
    return list;
}

int16_t FindAndFixFonts(DocWindow window, ElementTableHandle table)
{
    ElementLoopRec loop{};
    if (!StartLoop(window, table, &loop, 1, 0))
        return 1;
    do {
        ElementRec* e = loop.element;
        // Tested apart from the group flag, since an element can have a sub table and also be a
        // group or hold text of its own.
        if (HasSubTable(e))
            FindAndFixFonts(window, ElementTableHandle(e->subTable));
        if (e->flags & kElemFlagGroupTable)
            FindAndFixFonts(window, ElementTableHandle(e->data));
        else if ((e->flags & kElemFlagText) || e->type == kDrawingTypeTX || e->type == kDrawingTypeTXBullet)
            SendFontMessage(kMsgSetFont, window, &loop);
    } while (NextInLoop(&loop));
    EndLoop(&loop);
    return 1;
}

// Like FindAndFixFonts, walks into groups, but it also reports EPS elements and types above 99.
// The list is only handed down the recursion; the message itself carries just the window and the
// loop.
int16_t CollectTableFonts(DocWindow window, ElementTableHandle table, Handle list)
{
    ElementLoopRec loop{};
    if (!StartLoop(window, table, &loop, 1, 0))
        return 1;
    do {
        ElementRec* e = loop.element;
        if (e->flags & kElemFlagGroupTable)
            CollectTableFonts(window, ElementTableHandle(e->data), list);
        else if ((e->flags & kElemFlagText) || e->type == kDrawingTypeTX || e->type == kDrawingTypeTXBullet
                 || e->type == kDrawingTypeEPS || e->type > 99)
            SendFontMessage(kMsgCollect, window, &loop);
    } while (NextInLoop(&loop));
    EndLoop(&loop);
    return 1;
}

namespace {

// Gives a null table when the state handle is not valid, so the caller need not check it first.
ElementTableHandle StateTable(Handle state)
{
    return IsValidHdl(state) ? ElementTableHandle(reinterpret_cast<WStateRec*>(*state)->classData)
                             : ElementTableHandle();
}

}   // namespace

// Scans the window's own table and, if asked, the tables of its background and layout. A window
// without a state still ends the scan and returns its result; null comes back early only when the
// scan cannot start.
Handle CollectTextUsage(DocWindow window, int16_t withBackgrounds)
{
    FontListCollecting = StartFontScan();
    if (!FontListCollecting)
        return nullptr;
    WStateHandle state = GetWindowState(window);
    if (state) {
        CollectTableFonts(window, StateTable(state), FontListCollecting);
        Handle info = (*state)->drawingInfo;
        if (withBackgrounds && IsValidHdl(info)) {
            // Read both names before walking: a walk may move the defaults block.
            Handle background = reinterpret_cast<OtherInfoRec*>(*info)->backgroundState;
            Handle layout = reinterpret_cast<OtherInfoRec*>(*info)->masterState;
            CollectTableFonts(0, StateTable(background), FontListCollecting);
            CollectTableFonts(0, StateTable(layout), FontListCollecting);
        }
    }
    Handle usage = EndFontScan();
    FontListCollecting = nullptr;
    CleanUpMemory();
    return usage;
}

// Changes the text in place and returns the same pointer. Only a to z are converted, so accented
// letters stay as they are.
char* UpperCase(char* text)
{
    for (; *text; ++text)
        if (*text >= 'a' && *text <= 'z')
            *text = static_cast<char>(*text - 'a' + 'A');
    return text;
}
