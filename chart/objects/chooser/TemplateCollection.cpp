// TemplateCollection.cpp - the chooser's template collection and its menus (see the header).
#include "chart/objects/chooser/TemplateCollection.h"

#include "chart/objects/NewChart.h"

#include "document/windows/library/LibraryRecords.h"
#include "document/windows/library/LibraryWindows.h"
#include "formula/Sorting.h"
#include "framework/WindowState.h"
#include "framework/WindowTable.h"
#include "toolbox/cf/CFString.h"
#include "framework/dialogs/DialogItems.h"
#include "toolbox/intl/ScriptManager.h"
#include "toolbox/menus/Menus.h"
#include "shell/TemplateMenus.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/resources/Resources.h"
#include "toolbox/resources/StringResources.h"
#include "core/ResourceStrings.h"

#include <algorithm>
#include <cstring>
#include <vector>

// Gathers the built-in chart types and the templates of the open libraries into one array of
// TemplateDesc records, then presents them as a menu for each class. ConstructChartMenu gives the
// required order: collect, sort, index, build menus. The index stores only where each class starts
// and how many records it has, so it holds good only while the array is sorted by class.
// ReturnInfo and ScanChartNames then turn a menu position or a remembered name back into a record.
// The array stays locked from collection until TossAllTemplates frees it.
FillHandleRec ChartFiller = {};
// Counts the templates accepted. ChartFiller.count can be one higher, because a lone template is
// stored twice for the chooser.
int16_t ChartCount = 0;
THandle<ClassIndexEntry> ClassIndex;
// Bit c - 1 is set when class c has a template, so class 3 sets 0x4.
int32_t ClassEnable = 0;
int16_t CurrentClass = 1;
// Position within CurrentClass, counted from 0, not an index into the whole array.
int16_t CurrentItem = 0;
// The library reference ScanChartNames matches against; 0 stands for built-in types. It has to be
// set before each lookup.
int16_t saveResFileID = 0;
// Name and library reference together identify the template remembered for mode 2; the pair below
// does the same for mode 3.
Str255 ChangeDataName = {};
int16_t saveChgDataResFileID = 0;
Str255 ChangeTextName = {};
int16_t saveChgTextResFileID = 0;

namespace {

constexpr int32_t kTemplateSize = int32_t(sizeof(TemplateDesc));
constexpr int16_t kEmptyExample = 1000;     // the picture of a template with none of its own
constexpr uint32_t kLibraryHiddenFlag = 0x400;   // a library window opened hidden
constexpr int16_t kBuiltInNameMax = 31;   // built-in names are cut as the chart-name list allows

// The class of each chart type 1..76.
constexpr uint8_t kClasses[77] = {
    0,
    2,  1,  3,  5,  12, 12, 12, 13, 4,  3,    // 1-10
    6,  0,  0,  3,  0,  14, 2,  1,  6,  3,    // 11-20
    16, 17, 14, 9,  14, 4,  4,  4,  14, 17,   // 21-30
    7,  9,  8,  13, 13, 8,  7,  6,  4,  16,   // 31-40
    17, 17, 17, 17, 3,  3,  0,  0,  10, 17,   // 41-50
    0,  0,  10, 10, 10, 10, 10, 10, 10, 10,   // 51-60
    10, 1,  1,  2,  1,  2,  5,  1,  1,  1,    // 61-70
    2,  1,  2,  3,  4,  4,                    // 71-76
};

// Who the collection is for: the chart-type chooser and the advisor, or the plot dialog's gallery.
enum class CollectionKind { Chooser, Gallery };

// Built-in types never offered: the chooser leaves out the matrix and probability charts as well, the
// gallery the waterfall chart.
bool NeverOffered(int16_t t, CollectionKind kind)
{
    // These types also have class 0 in the table above, so no class menu would show them.
    if (t == 12 || t == 13 || t == 15)
        return true;
    if (kind == CollectionKind::Gallery)
        return t == kChartTypeWaterfall;
    return t == kChartTypeMatrixSingle || t == kChartTypeMatrixMultiple || t == kChartTypeProbability ||
           t == kChartTypeXYProbability;
}

// The menus BuildAllMenus makes, in order.
constexpr int16_t kClassMenus[] = {201, 202, 203, 204, 205, 206, 207, 208, 209, 210,
                                   212, 213, 214, 216, 217, 219, 220, 221, 222};

// The collection's records (null when there is none).
TemplateDesc* Records()
{
    // The pointer is good only while the block cannot move, which the lock taken at the end of
    // collection ensures.
    return ChartFiller.handle ? reinterpret_cast<TemplateDesc*>(*ChartFiller.handle) : nullptr;
}

int16_t RecordCount()
{
    const int32_t count = ChartFiller.count;   // a copy: the packed record's field may be misaligned
    return ChartFiller.handle ? int16_t(std::min<int32_t>(count, 32767)) : 0;
}

// Appends a kept candidate: 1, 0 when the append failed.
int16_t Offer(const TemplateDesc& candidate, TemplateFilterProc filter, int16_t argument)
{
    // A rejected candidate still answers 1, since 0 makes the collectors stop and give up.
    if (filter && !filter(&candidate, argument))
        return 1;
    ++ChartCount;
    return FillHandle(&ChartFiller, &candidate, kTemplateSize) == noErr ? 1 : 0;
}

// The library windows in window-table order that a chooser offers: every one but the standard library and
// those opened hidden.
std::vector<DocWindow> ShownLibraryWindows()
{
    // Both CollectLibraryTemplates and SetLibMenuNames walk this list, one to number the library
    // classes and the other to title them. The window table must not change between the two, or
    // titles would land on the wrong classes.
    std::vector<DocWindow> found;
    for (int16_t i = 0; Windows && i < WindowsAllocated; ++i) {
        const DocWindow window = DocWindow((*Windows)[i].window);
        if (!window || window == DocWindow(kFreeWindowSlot) || window == StandardLibraryWindow || !WindowLibrary(window))
            continue;
        // A window without a state record counts as shown.
        const WStateHandle state = GetWindowState(window);
        if (state && ((**state).flags & kLibraryHiddenFlag))
            continue;
        found.push_back(window);
    }
    return found;
}

int16_t NumberOfChartNames()
{
    Handle list = GetResource(FOUR_CHAR_CODE("STR#"), kChartNamesList);
    if (!list || GetHandleSize(list) < 2)
        return 0;
    // A STR# resource starts with a big-endian 16-bit count. Reading it byte by byte works
    // whatever the machine's byte order: 0x00 0x4C gives 76.
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(*list);
    return int16_t((bytes[0] << 8) | bytes[1]);
}

// The limit counts bytes and must not exceed 255. With a limit of 31, a name of 40 bytes keeps its
// first 31 and gets length byte 31; bytes of out past the new end are left as they were.
void CopyName(Str255 out, ConstStr255Param name, int16_t limit)
{
    const uint8_t n = std::min<uint8_t>(name[0], uint8_t(limit));
    out[0] = n;
    std::memcpy(out + 1, name + 1, n);
}

}  // namespace

int16_t TheClasses(int16_t chartType)
{
    return IsChartType(chartType) ? kClasses[chartType] : 0;
}

// A nonzero flag keeps just the two text charts, org and bullet; zero keeps everything else.
int16_t FilterText(const TemplateDesc* candidate, int16_t flag)
{
    const bool text = candidate->chartType == kChartTypeOrg || candidate->chartType == kChartTypeBullet;
    return flag ? text : !text;
}

namespace {

int16_t CollectBuiltIn(TemplateFilterProc filter, int16_t argument, CollectionKind kind)
{
    // The chart type is stored in one byte, so the list is cut at 255.
    const int16_t n = std::min<int16_t>(NumberOfChartNames(), 255);
    for (int16_t t = 1; t <= n; ++t) {
        if (NeverOffered(t, kind))
            continue;
        // Clearing the record leaves libraryRef at 0, which the name lookup and the example
        // picture both take to mean no library.
        TemplateDesc desc{};
        desc.chartClass = uint8_t(TheClasses(t));
        desc.sourceKind = kSourceBuiltIn;
        desc.chartType = uint8_t(t);
        desc.itemId = int16_t(1000 + t);
        Str255 name{};
        if (kind == CollectionKind::Gallery) {
            QVGetIndString(name, kChartNamesList, t);   // the whole name, as UTF-8
            CopyName(desc.name, name, 255);
        } else {
            GetIndString(name, kChartNamesList, t);
            CopyName(desc.name, name, kBuiltInNameMax);
        }
        if (!Offer(desc, filter, argument))
            return 0;
    }
    return 1;
}

// Replaces the whole collection or leaves none: each failure frees the partial array and sets
// ChartCount to 0, so callers never see half a list.
int16_t CollectTemplates(TemplateFilterProc filter, int16_t argument, CollectionKind kind)
{
    TossAllTemplates();
    ChartCount = 0;
    if (!InitFillHandle(&ChartFiller, 512))
        return 0;
    // The first collector that fails stops the rest.
    if (!CollectBuiltIn(filter, argument, kind) || !CollectPredefinedTemplates(filter, argument) ||
        !CollectLibraryTemplates(filter, argument)) {
        DestroyFillHandle(&ChartFiller);
        ChartCount = 0;
        return 0;
    }
    if (ChartCount == 1 && kind == CollectionKind::Chooser) {   // the advisor reads two records
        // Appending may move the block, so the record is copied out first instead of being passed
        // from inside it.
        TemplateDesc only{};
        std::memcpy(&only, *ChartFiller.handle + ChartFiller.head, kTemplateSize);
        if (FillHandle(&ChartFiller, &only, kTemplateSize) != noErr) {
            DestroyFillHandle(&ChartFiller);
            ChartCount = 0;
            return 0;
        }
    }
    if (!EndFillHandle(&ChartFiller)) {
        DestroyFillHandle(&ChartFiller);
        ChartCount = 0;
        return 0;
    }
    ChartFiller.head = 0;
    HLockHi(ChartFiller.handle);
    return 1;
}

}  // namespace

// Adds to the collection already in progress; it neither starts nor clears ChartFiller.
int16_t CollectBasicTemplates(TemplateFilterProc filter, int16_t argument)
{
    return CollectBuiltIn(filter, argument, CollectionKind::Chooser);
}

// The class argument selects one of three treatments. From 1 up, every template goes into that
// class and keeps its stored source kind. Below 0, it takes the class of its chart type and is
// marked custom. At 0, it also goes by chart type but is marked as coming from a library file.
int16_t GrabChartsFromLib(Handle library, TemplateFilterProc filter, int16_t argument, int16_t chartClass)
{
    const LibHeaderRec* header = LibHeader(library);
    const int16_t count = header ? header->count : 0;
    for (int16_t i = 0; i < count; ++i) {
        const LibItemDescRec* item = LibItem(library, i);   // null past the items the handle holds
        if (!item)
            break;
        TemplateDesc desc{};
        static_assert(sizeof desc == sizeof *item);
        // Offer allocates memory, so the item is copied out of the library before it is passed on.
        std::memcpy(&desc, item, sizeof desc);
        if (!(desc.flags & kTemplateFromLibrary) || (desc.flags & kTemplateNeverCollected))
            continue;
        if (chartClass >= 1) {
            desc.chartClass = uint8_t(chartClass);
        } else {
            desc.chartClass = uint8_t(TheClasses(desc.chartType));
            desc.sourceKind = chartClass < 0 ? kSourceCustom : kSourceLibraryFile;
        }
        if (!Offer(desc, filter, argument))
            return 0;
    }
    return 1;
}

int16_t CollectPredefinedTemplates(TemplateFilterProc filter, int16_t argument)
{
    Handle library = StandardLibraryWindow ? WindowLibrary(StandardLibraryWindow) : Handle();
    // Having no standard library is not a failure; there is simply nothing to add.
    return library ? GrabChartsFromLib(library, filter, argument, -1) : 1;
}

int16_t CollectLibraryTemplates(TemplateFilterProc filter, int16_t argument)
{
    int16_t chartClass = kFirstLibraryClass;
    for (DocWindow window : ShownLibraryWindows()) {
        // Libraries beyond the last class are left out.
        if (chartClass > kClassCount - 1)
            break;
        // The class number advances even when a library contributes nothing, which keeps it in
        // step with the titles.
        if (!GrabChartsFromLib(WindowLibrary(window), filter, argument, chartClass++))
            return 0;
    }
    return 1;
}

int16_t CollectAllChartTemplates(TemplateFilterProc filter, int16_t argument)
{
    return CollectTemplates(filter, argument, CollectionKind::Chooser);
}

int16_t LocalCollectAllChartTemplates(TemplateFilterProc filter, int16_t argument)
{
    return CollectTemplates(filter, argument, CollectionKind::Gallery);
}

// Class comes first because the index needs each class in one unbroken run. Within a class, names
// are compared without regard to case or accents.
int16_t ShellCompare(int16_t i, int16_t j)
{
    const TemplateDesc* r = Records();
    if (r[i].chartClass != r[j].chartClass)
        return r[i].chartClass < r[j].chartClass ? -1 : 1;
    const int16_t order = RelString(r[i].name, r[j].name, false, false);
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}

void ShellSwap(int16_t i, int16_t j)
{
    TemplateDesc* r = Records();
    std::swap(r[i], r[j]);
}

int16_t SortChartTemplates()
{
    // The spare copy of a lone template is sorted too, harmlessly, as the two records are equal.
    if (Records())
        DoShellSort(RecordCount(), ShellCompare, ShellSwap);
    return 1;
}

// Records with classes 1, 1 and 3 give class 1 first 0 and count 2, and class 3 first 2 and count
// 1. The cleared handle makes every other class read as empty.
int16_t BuildClassIndex()
{
    if (ClassIndex)
        DisposeHandle(Handle(ClassIndex));
    ClassIndex = THandle<ClassIndexEntry>(NewHandleClear(kClassCount * Size(sizeof(ClassIndexEntry))));
    if (!ClassIndex)
        return 0;
    const TemplateDesc* r = Records();
    // The second copy of a lone template is not a template of its own.
    const int16_t n = std::min<int16_t>(RecordCount(), ChartCount);
    for (int16_t i = 0; i < n; ++i) {
        const int16_t c = r[i].chartClass;
        // A class outside the table gets no entry, so its templates cannot be reached through a
        // menu.
        if (c >= kClassCount)
            continue;
        ClassIndexEntry& e = (*ClassIndex)[c];
        if (e.count == 0)
            e.first = uint16_t(i);
        ++e.count;
    }
    return 1;
}

// Up to three templates share one row, four make a square, and more fill rows of three: 7 gives (7
// - 1) / 3 + 1 = 3 rows. An empty class still gets one cell.
void TemplateMenuLayout(int16_t count, int16_t* rows, int16_t* columns)
{
    if (count <= 3) {
        *rows = 1;
        *columns = std::max<int16_t>(count, 1);
    } else if (count == 4) {
        *rows = 2;
        *columns = 2;
    } else {
        *rows = int16_t((count - 1) / 3 + 1);
        *columns = 3;
    }
}

int16_t MakeAMenu(int16_t menuID)
{
    // A menu left from an earlier build has the same ID and must go before the new one is
    // inserted.
    TossMyMenu(menuID);
    const MenuRef menu = NewMenu(MenuID(menuID), reinterpret_cast<ConstStr255Param>("\0"));
    if (!menu)
        return 1;
    const int16_t c = int16_t(menuID - kTemplateMenuBase);
    // The entry is copied rather than pointed to, because making the menu may move the index. With
    // no index or an ID out of range, the menu is built as empty.
    const ClassIndexEntry e = ClassIndex && c >= 0 && c < kClassCount ? (*ClassIndex)[c] : ClassIndexEntry{};
    int16_t rows = 0, columns = 0;
    TemplateMenuLayout(int16_t(e.count), &rows, &columns);
    MakePlottingMenu(menu, rows, columns, int16_t(e.count), ReturnInfo);
    // hierMenu puts it in the list of submenus rather than on the menu bar, where BuildAllMenus
    // later finds it by ID.
    InsertMenu(menu, hierMenu);
    return 1;
}

int16_t SetLibMenuNames(MenuRef menu, int16_t first, int16_t count)
{
    int16_t i = 0;
    for (DocWindow window : ShownLibraryWindows()) {
        if (i >= count)
            break;
        CFStringRef title = nullptr;
        if (CopyWindowTitleAsCFString(WindowRef(window), &title) == noErr && title) {
            SetMenuItemTextWithCFString(menu, MenuItemIndex(first + i), title);
            CFRelease(title);
        }
        // Advances even if the title could not be read; that item keeps its old text and the
        // following titles still match their libraries.
        ++i;
    }
    return 1;
}

void BuildAllMenus()
{
    if (!ChartFiller.handle || !ClassIndex)
        return;
    const SignedByte state = HGetState(ChartFiller.handle);
    // The record pointer is used while menus are being created, so the block must not move. The
    // earlier state is put back at the end, and the lock from collection survives.
    HLock(ChartFiller.handle);
    RemoveUserItemMenu(kClassMenuID);   // a fresh class menu: library items may have been deleted
    const MenuRef classes = InstallAMenu(kClassMenuID);
    ClassEnable = 0;
    const TemplateDesc* r = Records();
    // Class 0 has no bit, and 32 is the most the mask can hold.
    for (int16_t i = 0; i < ChartCount; ++i)
        if (r[i].chartClass > 0 && r[i].chartClass <= 32)
            ClassEnable |= int32_t(1u << (r[i].chartClass - 1));
    for (int16_t id : kClassMenus)
        MakeAMenu(id);
    if (classes) {
        const int16_t items = int16_t(CountMenuItems(classes));
        // Item c of the class menu stands for class c, so the position alone picks both its bit
        // and its submenu.
        for (int16_t c = 1; c <= items; ++c) {
            if (ClassEnable & int32_t(1u << (c - 1)))
                EnableMenuItem(classes, MenuItemIndex(c));
            else
                DisableMenuItem(classes, MenuItemIndex(c));
            if (GetMenuHandle(MenuID(kTemplateMenuBase + c)))
                SetMenuItemHierarchicalID(classes, MenuItemIndex(c), MenuID(kTemplateMenuBase + c));
        }
        int16_t libraries = 4;
        // Trims unused library items from the end and stops at the first class in use. If class 22
        // is empty and 21 is not, one item goes and three libraries remain. An empty class before
        // a used one keeps its item, disabled, so that item numbers still equal class numbers.
        for (int16_t c = 22; c >= kFirstLibraryClass && !(ClassEnable & int32_t(1u << (c - 1))); --c) {
            if (CountMenuItems(classes) >= uint16_t(c))
                DeleteMenuItem(classes, CountMenuItems(classes));
            --libraries;
        }
        if (libraries > 0)
            SetLibMenuNames(classes, kFirstLibraryClass, libraries);
    }
    HSetState(ChartFiller.handle, state);
}

int16_t ConstructChartMenu(TemplateFilterProc filter, int16_t argument)
{
    if (!CollectAllChartTemplates(filter, argument))
        return 0;
    SortChartTemplates();
    // Without an index the records cannot be reached by class, so they are dropped as well.
    if (!BuildClassIndex()) {
        TossAllTemplates();
        return 0;
    }
    BuildAllMenus();
    return 1;
}

// The item counts from 0 within its class: with the class starting at record 5, item 2 is record
// 7. Out-of-range requests answer 0 and leave out untouched.
int16_t ReturnInfo(int16_t menuID, int16_t item, TemplateDesc* out)
{
    const int16_t c = int16_t(menuID - kTemplateMenuBase);
    if (!Records() || !ClassIndex || c < 0 || c >= kClassCount || item < 0)
        return 0;
    const ClassIndexEntry e = (*ClassIndex)[c];
    if (item >= int16_t(e.count))
        return 0;
    *out = Records()[e.first + item];
    return 1;
}

// The library is taken from saveResFileID, not from the unnamed second parameter. Case is ignored
// in the name but accents count.
int16_t ScanChartNames(Handle collection, int16_t, ConstStr255Param name, TemplateDesc* out, int16_t* item)
{
    if (!collection)
        return 0;
    const SignedByte state = HGetState(collection);
    HLock(collection);
    const TemplateDesc* r = reinterpret_cast<const TemplateDesc*>(*collection);
    // Bounded by both the accepted count and what the handle holds, so a spare copy is not looked
    // at.
    const int16_t n = std::min<int16_t>(ChartCount, int16_t(GetHandleSize(collection) / kTemplateSize));
    int16_t result = 0;
    int16_t position = 0;
    for (int16_t i = 0; i < n; ++i) {
        // Restarts at each change of class, which relies on the sort: classes 2, 2, 5 give
        // positions 0, 1, 0.
        position = i == 0 || r[i].chartClass != r[i - 1].chartClass ? 0 : int16_t(position + 1);
        if (r[i].libraryRef == saveResFileID && EqualString(r[i].name, name, false, true)) {
            *out = r[i];
            if (item)
                *item = position;
            result = 1;
            break;
        }
    }
    // With no library asked for, the first record serves as a default. A name from a particular
    // library fails instead, so the caller can forget it.
    if (!result && saveResFileID == 0 && n > 0) {
        *out = r[0];
        if (item)
            *item = 0;
        result = 1;
    }
    HSetState(collection, state);
    return result;
}

// Finds the template to show selected at first. Pass 0 tries the remembered name, or the fallback
// type if there is none. Should the remembered library template be missing, the memory is cleared
// and pass 1 looks again with library 0, where any non-empty collection yields a match. Only an
// empty collection leaves CurrentClass and CurrentItem unchanged.
void SetInitialChart(int16_t mode, int16_t chartType)
{
    Str255 scratch{};
    // Modes other than 2 and 3 remember nothing and work in the scratch name, starting from
    // chartType.
    unsigned char* name = mode == 2 ? ChangeDataName : mode == 3 ? ChangeTextName : scratch;
    int16_t* library = mode == 2 ? &saveChgDataResFileID : mode == 3 ? &saveChgTextResFileID : nullptr;
    const int16_t fallback = mode == 3 ? 37 : chartType;
    for (int pass = 0; pass < 2; ++pass) {
        saveResFileID = library ? *library : 0;
        if (name[0] == 0) {
            Str255 builtIn{};
            GetIndString(builtIn, kChartNamesList, pass == 0 ? fallback : (mode == 3 ? 37 : 0));
            CopyName(name, builtIn, kBuiltInNameMax);
            saveResFileID = 0;
        }
        TemplateDesc found{};
        int16_t item = 0;
        if (ScanChartNames(ChartFiller.handle, saveResFileID, name, &found, &item)) {
            CurrentClass = found.chartClass;
            CurrentItem = item;
            return;
        }
        name[0] = 0;   // the remembered template is gone
        if (library)
            *library = 0;
    }
}

// The counterpart of SetInitialChart: it stores the name and library reference that the next
// lookup in the same mode starts from.
void SaveInitialChart(const TemplateDesc* chosen, int16_t mode)
{
    if (mode != 2 && mode != 3)
        return;
    unsigned char* name = mode == 2 ? ChangeDataName : ChangeTextName;
    (mode == 2 ? saveChgDataResFileID : saveChgTextResFileID) = chosen->libraryRef;
    CopyName(name, chosen->name, 255);   // whole, so the next lookup finds it again
}

void TossAllTemplates()
{
    if (ChartFiller.handle)
        DestroyFillHandle(&ChartFiller);
    // Resetting the record makes Records answer null, so later lookups fail cleanly instead of
    // reading freed memory.
    ChartFiller = FillHandleRec{};
}

void TossMyMenu(int16_t menuID)
{
    if (const MenuRef menu = GetMenuHandle(MenuID(menuID))) {
        // The menu leaves the menu list before it is disposed of, or the list would keep a dead
        // reference.
        DeleteMenu(MenuID(menuID));
        DisposeMenu(menu);
    }
}

void TossAllMenus()
{
    for (int16_t id : kClassMenus)
        TossMyMenu(id);
    RemoveUserItemMenu(kClassMenuID);
    if (ClassIndex)
        DisposeHandle(Handle(ClassIndex));
    // Cleared so that BuildClassIndex does not dispose of it again and ReturnInfo answers 0.
    ClassIndex = THandle<ClassIndexEntry>();
}

void TossChartMenu()
{
    TossAllTemplates();
    TossAllMenus();
}

// Looks for a picture in the template's library, then among the resources, then takes the shared
// empty example. owned is true only for the library picture, which the caller then has to release;
// the others belong to the Resource Manager.
PicHandle TemplateExamplePicture(const TemplateDesc* desc, bool* owned)
{
    *owned = false;
    if (desc->libraryRef != 0)
        if (PicHandle own = PicHandle(GetLibHandle(FOUR_CHAR_CODE("PICT"), desc->libraryRef, desc->itemId))) {
            *owned = true;
            return own;
        }
    // Built-in types go by chart type, so type 24 uses picture 1024; other templates go by their
    // item ID.
    if (PicHandle example = GetPicture(desc->sourceKind == kSourceBuiltIn ? int16_t(1000 + desc->chartType) : desc->itemId))
        return example;
    return GetPicture(kEmptyExample);
}
