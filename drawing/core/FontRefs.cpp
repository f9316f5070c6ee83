// FontRefs.cpp - font reference lists, their resolution and the font walks over element tables.
#include "drawing/core/FontRefs.h"

#include "chart/engine/ChartFonts.h"
#include "framework/ClassMessages.h"
#include "framework/Utilities.h"
#include "framework/WindowState.h"

#include <cstring>

Handle textFontHandle = nullptr;
Handle FontListCollecting = nullptr;

namespace {

constexpr int32_t kFontRefBlocking = 1024;
constexpr int32_t kMaxRefName = 63;

FillHandleRec gFontControl{};   // the list being collected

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
FontRefRec* Refs(Handle list) { return reinterpret_cast<FontRefRec*>(*list); }

// A stored name as a length-prefixed string, its length kept inside the 64-byte field.
void RefName(const FontRefRec& ref, Str255 out)
{
    out[0] = static_cast<unsigned char>(ref.name[0] > kMaxRefName ? kMaxRefName : ref.name[0]);
    std::memcpy(out + 1, ref.name + 1, out[0]);
}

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
    char key[15] = {};
    int32_t length = ref.name[0] < 14 ? ref.name[0] : 14;
    std::memcpy(key, ref.name + 1, length);
    for (int16_t row = 0; row < 13; ++row)
        if (std::strcmp(key, kMacWinFonts[row].stored) == 0)
            return row;
    return -1;
}

// The element's class answers the font messages with the walk as its data.
void SendFontMessage(int16_t message, DocWindow window, ElementLoopRec* loop)
{
    QVSendMessage(loop->element->classProc, message, window, loop);
}

OSErr FixTableFonts(DocWindow window, ElementTableHandle table, NestedTables* nest);

// Fixes the fonts of a nested table: sub-tables and member tables, each entered once.
OSErr FixNestedFonts(DocWindow window, Handle table, NestedTables* nest)
{
    if (OSErr err = nest->Enter(table))
        return err;
    OSErr err = FixTableFonts(window, ElementTableHandle(table), nest);
    nest->Leave();
    return err;
}

OSErr FixTableFonts(DocWindow window, ElementTableHandle table, NestedTables* nest)
{
    ElementLoopRec loop{};
    if (!StartLoop(window, table, &loop, 1, 0))
        return loop.status;
    OSErr err = noErr;
    do {
        // Read the links first: the class may move the table's lists, never the locked table itself.
        const uint32_t flags = loop.element->flags;
        const Handle sub = loop.element->subTable, members = loop.element->data;
        if (HoldsSubTable(flags) && sub)
            err = FixNestedFonts(window, sub, nest);
        if (err)
            break;
        if (flags & kElemFlagGroupTable) {
            if (members)
                err = FixNestedFonts(window, members, nest);
        } else if ((flags & kElemFlagText) || loop.element->type == kDrawingTypeTX
                   || loop.element->type == kDrawingTypeTXBullet) {
            SendFontMessage(kMsgSetFont, window, &loop);
        }
    } while (!err && NextInLoop(&loop));
    EndLoop(&loop);
    return err ? err : loop.status;
}

OSErr CollectFonts(DocWindow window, ElementTableHandle table, Handle list, NestedTables* nest)
{
    ElementLoopRec loop{};
    if (!StartLoop(window, table, &loop, 1, 0))
        return loop.status;
    OSErr err = noErr;
    do {
        const ElementRec* e = loop.element;
        if (e->flags & kElemFlagGroupTable) {
            Handle members = e->data;
            if (members && !(err = nest->Enter(members))) {
                err = CollectFonts(window, ElementTableHandle(members), list, nest);
                nest->Leave();
            }
        } else if ((e->flags & kElemFlagText) || e->type == kDrawingTypeTX || e->type == kDrawingTypeTXBullet
                   || e->type == kDrawingTypeEPS || e->type > 99) {
            SendFontMessage(kMsgCollect, window, &loop);
        }
    } while (!err && NextInLoop(&loop));
    EndLoop(&loop);
    return err ? err : loop.status;
}

// The walk's answer: 1, or the code of the damage that ended it.
int16_t WalkAnswer(OSErr err) { return err ? err : 1; }

}   // namespace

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
    int32_t count = (gFontControl.used - gFontControl.head) / static_cast<int32_t>(sizeof(FontRefRec));
    if (FontThere(font, reinterpret_cast<FontRefRec*>(*gFontControl.handle + gFontControl.head), count))
        return;
    FontRefRec ref{};
    Str255 name;
    GetFontName(font, name);
    ref.name[0] = static_cast<unsigned char>(name[0] > kMaxRefName ? kMaxRefName : name[0]);
    std::memcpy(ref.name + 1, name + 1, ref.name[0]);
    ref.storedNumber = font;
    ref.installedNumber = 0;
    FillHandle(&gFontControl, &ref, sizeof ref);   // no memory: the font is left out
}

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

int16_t FixAFont(int16_t font, Handle list)
{
    const FontRefRec* ref = MatchFont(font, list);
    return ref ? ref->installedNumber : font;
}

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
        if (IsKanjiVersion() && (row == 1 || row == 2 || row == -1))
            SetRefName(ref, "Osaka");
        else
            SetRefName(ref, row < 0 ? "Helvetica" : kMacWinFonts[row].used);
        RefName(*ref, name);
        if (!GetFontNumber(name, &family))
            family = 0;
        ref->installedNumber = family;
    }
    return list;
}

int16_t FindAndFixFonts(DocWindow window, ElementTableHandle table)
{
    NestedTables nest;
    OSErr err = table ? nest.Enter(table) : OSErr(noErr);
    return WalkAnswer(err ? err : FixTableFonts(window, table, &nest));
}

int16_t CollectTableFonts(DocWindow window, ElementTableHandle table, Handle list)
{
    NestedTables nest;
    OSErr err = table ? nest.Enter(table) : OSErr(noErr);
    return WalkAnswer(err ? err : CollectFonts(window, table, list, &nest));
}

namespace {

// Collects the window's element table into the running scan and, with withBackgrounds, the tables of the
// background and layout drawings its drawing defaults name (with a nil window). noErr, or the code of a
// damaged table, which ends the collection.
OSErr CollectWindowTables(DocWindow window, int16_t withBackgrounds)
{
    WStateHandle state = GetWindowState(window);
    if (!state)
        return noErr;
    int16_t answer = CollectTableFonts(window, ElementTableHandle((*state)->classData), FontListCollecting);
    OtherInfoHandle info = withBackgrounds ? WindowOtherInfo(window) : OtherInfoHandle();
    if (answer != 1 || !info)
        return answer == 1 ? OSErr(noErr) : OSErr(answer);
    // Read both names before walking: a walk may move the defaults block.
    Handle background = (*info)->backgroundState;
    Handle layout = (*info)->masterState;
    for (Handle drawing : {background, layout})
        if ((answer = CollectTableFonts(0, ElementTableHandle(StateClassData(drawing)), FontListCollecting)) != 1)
            return answer;
    return noErr;
}

// Ends the running scan: its handle, or null (the scan disposed of) when a damaged table ended it.
Handle EndUsage(OSErr err)
{
    Handle usage = EndFontScan();
    FontListCollecting = nullptr;
    if (err != noErr && usage) {
        DisposeHandle(usage);
        usage = nullptr;
    }
    return usage;
}

// The font usage of one element table walked with a nil window; null when the scan cannot be started or
// the table is damaged.
Handle TableTextUsage(Handle table)
{
    FontListCollecting = StartFontScan();
    if (!FontListCollecting)
        return nullptr;
    int16_t answer = CollectTableFonts(0, ElementTableHandle(table), FontListCollecting);
    return EndUsage(answer == 1 ? OSErr(noErr) : OSErr(answer));
}

// Adds every family of a font usage to the list being collected, then disposes of the usage.
void AddUsageFonts(Handle usage)
{
    if (!usage)
        return;
    int32_t count = GetHandleSize(usage) / static_cast<int32_t>(sizeof(FontScanItemRec));
    for (int32_t i = 0; i < count; ++i)
        AddAFont(reinterpret_cast<FontScanItemRec*>(*usage)[i].family);
    DisposeHandle(usage);
}

// Makes the drawing the window's front sheet; true only when the window now shows it. A drawing that
// cannot be shown leaves the window on its former view, whose class data may not be an element table.
bool ShowDrawing(DocWindow window, Handle notebook, const DrawRec& drawing)
{
    SetFrontSheet(window, notebook, SheetRef{drawing.id, DrawRecKind(drawing.flags)});
    SheetRef now;
    GetFrontSheet(window, &now);
    return now.id == drawing.id && IsDrawingKind(now.kind);
}

}   // namespace

Handle CollectTextUsage(DocWindow window, int16_t withBackgrounds)
{
    FontListCollecting = StartFontScan();
    if (!FontListCollecting)
        return nullptr;
    Handle usage = EndUsage(CollectWindowTables(window, withBackgrounds));
    CleanUpMemory();
    return usage;
}

Handle CollectRangeTextUsage(DocWindow window, int16_t all)
{
    Handle notebook = GetNoteBookForQVWindow(window);
    SheetRef front;
    GetFrontSheet(window, &front);
    FontListCollecting = StartFontScan();
    if (!FontListCollecting)
        return nullptr;
    OSErr err = noErr;
    for (int16_t i = 0; err == noErr && NotebookDrawingAt(notebook, i); ++i) {
        const DrawRec drawing = *NotebookDrawingAt(notebook, i);   // the walk may move the records
        if ((all || (drawing.flags & kDrawRecMarkedForOutput)) && ShowDrawing(window, notebook, drawing))
            err = CollectWindowTables(window, 1);
    }
    Handle usage = EndUsage(err);
    CleanUpMemory();
    SetFrontSheet(window, notebook, front);
    return usage;
}

int16_t SaveDataFonts()
{
    Handle notebook = GetCurrentNoteBook();
    for (int16_t i = 0; const SheetRec* sheet = NotebookSheetAt(notebook, i); ++i)
        AddAFont(sheet->font);   // read before AddAFont, which may move the notebook
    return 1;
}

int16_t SaveDrawingFonts()
{
    DocWindow window = GetCurrentDocumentWindow();
    Handle notebook = GetCurrentNoteBook();
    SheetRef front;
    GetFrontSheet(window, &front);
    for (int16_t i = 0; NotebookDrawingAt(notebook, i); ++i) {
        const DrawRec drawing = *NotebookDrawingAt(notebook, i);   // the walks may move the records
        if (drawing.flags & kDrawRecNotInstalled) {
            // Not shown since the document was read, so it has no window state; its table is loaded and
            // its numbers were rewritten with the others. Read the table as it stands rather than
            // building a window state for it, and keep its fonts in the list so the next reader can map
            // them.
            if (IsValidHdl(drawing.elements))
                AddUsageFonts(TableTextUsage(drawing.elements));
            continue;
        }
        if (ShowDrawing(window, notebook, drawing))
            AddUsageFonts(CollectTextUsage(window, 0));
    }
    SetFrontSheet(window, notebook, front);
    return 1;
}

Handle SaveFonts()
{
    if (!StartFontRefs())
        return nullptr;
    SaveDataFonts();
    SaveDrawingFonts();
    SaveChartFonts();
    return EndFontRefs();
}

Handle SaveTemplateFonts(DocWindow, int16_t withCharts)
{
    if (!StartFontRefs())
        return nullptr;
    SaveDrawingFonts();
    if (withCharts)
        SaveChartFonts();
    return EndFontRefs();
}

int16_t SetDataFonts(Handle list)
{
    Handle notebook = GetCurrentNoteBook();
    for (int16_t i = 0; SheetRec* sheet = NotebookSheetAt(notebook, i); ++i) {
        const FontRefRec* ref = MatchFont(sheet->font, list);
        sheet->font = ref ? ref->installedNumber : DefaultFontNumber;
    }
    return 1;
}

OSErr SetDrawingFonts(Handle list)
{
    // The text classes read the list being applied from textFontHandle.
    Handle saved = textFontHandle;
    textFontHandle = list;
    DocWindow window = GetCurrentDocumentWindow();
    Handle notebook = GetCurrentNoteBook();
    OSErr err = noErr;
    for (int16_t i = 0; NotebookDrawingAt(notebook, i); ++i) {
        const Handle elements = NotebookDrawingAt(notebook, i)->elements;   // the walk may move the records
        if (!IsValidHdl(elements))
            continue;
        // A damaged drawing does not keep the others from being fixed; the first damage is answered.
        int16_t answer = FindAndFixFonts(window, ElementTableHandle(elements));
        if (answer != 1 && err == noErr)
            err = answer;
    }
    textFontHandle = saved;
    return err;
}

OSErr RestoreFonts()
{
    Handle notebook = GetCurrentNoteBook();
    if (!NotebookHeader(notebook))
        return noErr;
    Handle list = NotebookHeader(notebook)->fontList;
    if (!IsValidHdl(list)) {
        // No names to go by (saved without a list): every number stays as stored, sheet fonts included.
        NotebookHeader(notebook)->fontList = nullptr;
        return noErr;
    }
    textFontHandle = list;
    FixupOldFonts(list);
    SetDataFonts(list);
    OSErr err = SetDrawingFonts(list);
    SetChartFonts(list);
    DisposeHandle(list);
    NotebookHeader(notebook)->fontList = nullptr;   // re-read: the walks may have moved the notebook
    textFontHandle = nullptr;
    return err;
}

char* UpperCase(char* text)
{
    for (; *text; ++text)
        if (*text >= 'a' && *text <= 'z')
            *text = static_cast<char>(*text - 'a' + 'A');
    return text;
}
