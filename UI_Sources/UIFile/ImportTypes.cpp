// ImportTypes.cpp - the import and export masks, and the import and export dialogs over the file chooser:
// their format items, the filter of the chosen import format, and the export name's extension.
#include "UI_Sources/UIFile/ImportTypes.h"

#include "UI_Sources/UIFile/File7Class.h"
#include "UI_Sources/UIFile/NavDialogs.h"
#include "UI_Sources/UIFile/TypeLists.h"
#include "core/ResourceStrings.h"
#include "shell/Shell.h"
#include "toolbox/cf/CFArray.h"
#include "toolbox/cf/CFString.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

// Builds the format pop-ups of the import and export dialogs and turns the item chosen there into
// a file filter, a service number or a name extension. A caller sets a mask in ImBits or ExBits
// and then runs NSImportFile or NSExportFile, which fills NavMenuHandle, shows the chooser and
// frees the items again. SelectedMenuItem is the 1-based number of the current item, dividers
// counted; the event procedure changes it while the import dialog is open, and the steps after the
// dialog read it. ImportSelections and ExportSelections carry the choices from one dialog to the
// next. All of this is global, so it serves one dialog at a time.
uint32_t ImBits = 0;
uint32_t ExBits = 0;
Handle NavMenuHandle;
int16_t SelectedMenuItem = 0;
// Slot 0 is for pictures without movies, 1 for the text formats, 2 for pictures with movies. A
// start value of -1 or 0 is no valid item; NSImportFile turns it into 1.
int16_t ImportSelections[3] = {-1, -1, 0};
// Slot 0 is for the ordinary export list, 1 for the data export list; GetQVFileService stores the
// choice, SetExportMenu reads it.
int16_t ExportSelections[2] = {-1, -1};
// The first byte carries the state for CheckExtension: 0 accepts every file, 0xFF accepts none by
// extension, anything else begins the wanted extension. An extension of the full eight bytes has
// no terminator.
char ImportExtension[8] = {};

void SetImportTypes(uint32_t mask) { ImBits = mask; }

void SetExportTypes(uint32_t mask) { ExBits = mask; }

namespace {

constexpr uint32_t kPictureBits = 0xFFFFF800;   // any of bits 11 to 31: the picture list
constexpr uint32_t kMovieBit = 0x2000;
constexpr uint32_t kPDFBit = 0x20000000;
// Export masks only: in an import mask the same 0x80 is the bit of the 'mspc' text format.
constexpr uint32_t kDataExportBit = 0x80;
constexpr uint32_t kClipboardBit = 0x1000;
constexpr OSType kAnyCreator = FOUR_CHAR_CODE("????");
constexpr OSType kAllType = FOUR_CHAR_CODE("All ");
constexpr OSType kGraphics = FOUR_CHAR_CODE("Grph");
constexpr int16_t kPopupStrings = 7001;   // 1 the clipboard item, 2 the all-files item
constexpr int32_t kDefaultPictureService = 12;
constexpr int32_t kExportBeyondList = 13;

// The text formats, in the order of their items: mask bit, creator code (which tells them apart), type,
// and the service whose data-list entry names them.
struct TextFormat {
    uint32_t bit;
    OSType creator;
    OSType type;
    int32_t service;
};
// Item numbers count only the formats the mask lets through: mask 0x12 gives 'coma' as item 1 and
// 'excl' as item 2.
constexpr TextFormat kTextFormats[] = {
    {0x1, FOUR_CHAR_CODE("tab "), FOUR_CHAR_CODE("TEXT"), 1},  {0x2, FOUR_CHAR_CODE("coma"), FOUR_CHAR_CODE("TEXT"), 2},
    {0x4, FOUR_CHAR_CODE("lwks"), FOUR_CHAR_CODE("LWKS"), 3},  {0x8, FOUR_CHAR_CODE("slyk"), FOUR_CHAR_CODE("TEXT"), 4},
    {0x10, FOUR_CHAR_CODE("excl"), FOUR_CHAR_CODE("XLS8"), 5}, {0x400, FOUR_CHAR_CODE("excx"), FOUR_CHAR_CODE("XLSX"), 11},
    {0x20, FOUR_CHAR_CODE("spac"), FOUR_CHAR_CODE("TEXT"), 6}, {0x40, FOUR_CHAR_CODE("cstx"), FOUR_CHAR_CODE("TEXT"), 7},
    {0x80, FOUR_CHAR_CODE("mspc"), FOUR_CHAR_CODE("TEXT"), 8},
};

struct ListDeleter {
    // DisposeQVTypeList wants the address of a pointer; it gets that of this parameter, not of the
    // one the unique_ptr holds.
    void operator()(QVTypeList* list) const { DisposeQVTypeList(&list); }
};
using List = std::unique_ptr<QVTypeList, ListDeleter>;
// The caller owns the list through the result, which can be null, so the code below tests it
// before reading entries.
List ListOf(int16_t kind) { return List(GetQVTypeList(kind)); }

std::string NameOf(const unsigned char* name) { return std::string(reinterpret_cast<const char*>(name + 1), name[0]); }

// A null name leaves the item's name empty, since the whole item starts as zeros.
NavMenuItemSpec Item(OSType creator, OSType type, const unsigned char* name)
{
    NavMenuItemSpec item{};
    item.menuCreator = creator;
    item.menuType = type;
    if (name)
        std::memcpy(item.menuItemName, name, size_t(name[0]) + 1);
    return item;
}

// Replaces the current items. An empty vector leaves a null handle, which CountMenuItems reports
// as 0.
void SetMenuItems(const std::vector<NavMenuItemSpec>& items)
{
    if (NavMenuHandle)
        DisposeHandle(NavMenuHandle);
    NavMenuHandle = items.empty() ? Handle() : NewHandle(Size(items.size() * sizeof(NavMenuItemSpec)));
    if (NavMenuHandle)
        std::memcpy(*NavMenuHandle, items.data(), items.size() * sizeof(NavMenuItemSpec));
}

void FreeMenuItems()
{
    if (NavMenuHandle)
        DisposeHandle(NavMenuHandle);
    // The handle must become null here, or CountMenuItems would measure a disposed block and the
    // next SetMenuItems would dispose of it again.
    NavMenuHandle = Handle();
}

// Item n (1-based) of NavMenuHandle, copied; false when there is none.
bool MenuItem(int16_t n, NavMenuItemSpec* item)
{
    // This range check is also what ends the loops that count n up until MenuItem answers false.
    if (n < 1 || n > CountMenuItems())
        return false;
    std::memcpy(item, *NavMenuHandle + size_t(n - 1) * sizeof(NavMenuItemSpec), sizeof *item);
    return true;
}

void SetupTextTypesPopup(uint32_t mask)
{
    std::vector<NavMenuItemSpec> items;
    List data = ListOf(kTypeListData);
    for (const TextFormat& format : kTextFormats) {
        if (!(mask & format.bit))
            continue;
        const unsigned char* name = nullptr;
        // The search stops at the first entry with the format's service; without one the item is
        // still added, but nameless.
        for (int32_t i = 0; data && i < data->count && !name; ++i)
            if (int32_t(data->elements[i].service) == format.service)
                name = data->elements[i].name;
        items.push_back(Item(format.creator, format.type, name));
    }
    // With no text format in the mask, both the menu and SelectedMenuItem stay as they were.
    if (items.empty())
        return;
    // A lone item is selected outright, because the remembered number may come from a longer menu.
    SelectedMenuItem = items.size() == 1 ? 1 : ImportSelections[1];
    SetMenuItems(items);
}

// Runs after the text formats and replaces their items when the mask holds any picture bit, so a
// mask with both kinds ends up with the picture menu.
void SetupGraphicsTypesPopup(uint32_t mask)
{
    if (!(mask & kPictureBits))
        return;
    SelectedMenuItem = (mask & kMovieBit) ? ImportSelections[2] : ImportSelections[0];
    std::vector<NavMenuItemSpec> items;
    List pictures = ListOf(kTypeListPictures);
    for (int32_t i = 0; pictures && i < pictures->count; ++i) {
        const QVTypeElem& entry = pictures->elements[i];
        // The EPS entry is offered as 'EPSF' whatever type the list gives it; GetImportFilters and
        // the chooser see that type.
        items.push_back(Item(kAnyCreator, entry.service == kImportEPS ? FOUR_CHAR_CODE("EPSF") : entry.fileType, entry.name));
    }
    if (mask & kMovieBit) {
        List movies = ListOf(kTypeListMovies);
        // One item stands for all movies, placed straight after the pictures; GetQVFileService
        // relies on that place.
        if (movies && movies->count > 0)
            items.push_back(Item(kAnyCreator, movies->elements[0].fileType, movies->elements[0].name));
    }
    // Zero creator and type mark the divider for IsDivider. It still takes up an item number.
    items.push_back(Item(0, 0, reinterpret_cast<const unsigned char*>("\x02--")));
    Str255 all{};
    QVGetIndString(all, kPopupStrings, 2);
    items.push_back(Item(kAnyCreator, kAllType, all));
    SetMenuItems(items);
}

bool IsDivider(const NavMenuItemSpec& item) { return item.menuCreator == 0 && item.menuType == 0; }

bool EqualNoCase(const std::string& a, const std::string& b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return std::tolower(uint8_t(x)) == std::tolower(uint8_t(y)); });
}

// The pop-up's items for the chooser: every item's name but the dividers'.
CFArrayRef PopupNames()
{
    CFMutableArrayRef names = CFArrayCreateMutable(nullptr, 0, &kCFTypeArrayCallBacks);
    NavMenuItemSpec item{};
    for (int16_t n = 1; MenuItem(n, &item); ++n) {
        if (IsDivider(item))
            continue;
        CFStringRef name = CFStringCreateWithBytes(nullptr, item.menuItemName + 1, CFIndex(item.menuItemName[0]),
                                                   kCFStringEncodingUTF8, false);
        if (name) {
            CFArrayAppendValue(names, name);
            // The array has retained the name, so the reference from its creation is given up
            // here.
            CFRelease(name);
        }
    }
    return names;
}

// The service of the text format with this creator code, or the value passed in when no format has
// it.
int32_t TextService(OSType creator, int32_t unchanged)
{
    for (const TextFormat& format : kTextFormats)
        if (format.creator == creator)
            return format.service;
    return unchanged;
}

}  // namespace

int16_t CountMenuItems()
{
    return NavMenuHandle ? int16_t(GetHandleSize(NavMenuHandle) / Size(sizeof(NavMenuItemSpec))) : 0;
}

void SetImportMenu(uint32_t mask)
{
    // Both set-up functions may return without touching the menu, so old items have to go first;
    // an empty mask then leaves no items.
    FreeMenuItems();
    SetupTextTypesPopup(mask);
    SetupGraphicsTypesPopup(mask);
}

// Looks for the whole name first and only then for a looser match; a null item or no match gives
// 1.
int16_t FindMenuItemNumber(const NavMenuItemSpec* item)
{
    if (!item)
        return 1;
    const std::string wanted = NameOf(item->menuItemName);
    NavMenuItemSpec candidate{};
    for (int16_t n = 1; MenuItem(n, &candidate); ++n)
        if (NameOf(candidate.menuItemName) == wanted)
            return n;
    // Second pass: the same length and the same first three bytes are enough. Names shorter than
    // three bytes are compared over their own length.
    for (int16_t n = 1; MenuItem(n, &candidate); ++n)
        if (candidate.menuItemName[0] == item->menuItemName[0] &&
            std::memcmp(candidate.menuItemName + 1, item->menuItemName + 1, std::min<size_t>(3, item->menuItemName[0])) == 0)
            return n;
    return 1;
}

void GetImportFilters(const NavMenuItemSpec* item, FileParamRec* pb)
{
    // Cleared even when the arguments are null, so each change of format starts with the link
    // choice off.
    bLinkImportFile = 0;
    if (!item || !pb)
        return;
    const OSType type = item->menuType;
    std::vector<OSType> types;
    switch (type) {
    case kAllType: {
        List pictures = ListOf(kTypeListPictures);
        for (int32_t i = 0; pictures && i < pictures->count; ++i)
            types.push_back(+pictures->elements[i].fileType);   // a copy: the entry is packed
        // Movie types join the all-files filter only when QuickTime is available.
        if (QuickTimeAvail) {
            List movies = ListOf(kTypeListMovies);
            for (int32_t i = 0; movies && i < movies->count; ++i)
                types.push_back(+movies->elements[i].fileType);
        }
        break;
    }
    case FOUR_CHAR_CODE("EPSF"):
    case FOUR_CHAR_CODE("JPEG"):
    case FOUR_CHAR_CODE("LWKS"):
    // Files of these formats may also carry the plain 'TEXT' type, so both types pass the filter.
    case FOUR_CHAR_CODE("TIFF"): types = {type, FOUR_CHAR_CODE("TEXT")}; break;
    case FOUR_CHAR_CODE("TRPd"): types = {FOUR_CHAR_CODE("WPRT"), FOUR_CHAR_CODE("TRPd")}; break;
    case FOUR_CHAR_CODE("XLS8"):
        // One workbook item covers the five binary workbook types.
        types = {FOUR_CHAR_CODE("XLS8"), FOUR_CHAR_CODE("XLS5"), FOUR_CHAR_CODE("XLS4"), FOUR_CHAR_CODE("XLS "),
                 FOUR_CHAR_CODE("XLS3")};
        break;
    default: types = {type}; break;
    }
    // typeList holds 16 types; further ones from the picture and movie lists are dropped.
    pb->typeCount = int16_t(std::min<size_t>(types.size(), 16));
    std::fill(std::begin(pb->typeList), std::end(pb->typeList), OSType(0));
    std::copy_n(types.begin(), pb->typeCount, pb->typeList);
    // All zeros means any extension will do, and the all-files item returns below with exactly
    // that.
    std::memset(ImportExtension, 0, sizeof ImportExtension);
    if (type == kAllType)
        return;
    List list = ListOf(pb->fileType != kGraphics           ? kTypeListData
                       : type == FOUR_CHAR_CODE("MooV") ? kTypeListMovies
                                                        : kTypeListPictures);
    // The first entry of the type decides. The text formats that share 'TEXT' therefore get the
    // same extension, which is why CheckExtension treats "csv" on its own.
    for (int32_t i = 0; list && i < list->count; ++i)
        if (list->elements[i].fileType == type) {
            std::memcpy(ImportExtension, list->elements[i].extension, sizeof ImportExtension);
            return;
        }
    // No entry has this type: from now on files pass by their type alone.
    ImportExtension[0] = char(0xFF);
}

int32_t GetQVFileService(int16_t item, uint32_t mask, OSType* type)
{
    // A mask equal to ImBits is taken as an import; any other mask selects an export list.
    if (mask == ImBits) {
        List pictures = ListOf(kTypeListPictures);
        const int32_t count = pictures ? pictures->count : 0;
        if (item >= 1 && item <= count)
            return int32_t(pictures->elements[item - 1].service);
        // With ten pictures and the movie bit set, item 3 gives the third picture's service, 11
        // the movie service, and 13, the all-files item after the divider, the default 12.
        if (item == count + 1) {
            List movies = ListOf(kTypeListMovies);
            if (movies && movies->count > 0)
                return int32_t(movies->elements[0].service);
        }
        return kDefaultPictureService;
    }
    const bool data = (mask & kDataExportBit) != 0;
    List list = ListOf(data ? kTypeListDataExport : kTypeListExport);
    // Remembered before the range check, so an item beyond the list, such as the clipboard's, is
    // selected again next time too.
    ExportSelections[data ? 1 : 0] = item;
    // Beyond the list the answer is 13 and *type keeps its value.
    if (!list || item < 1 || item > list->count)
        return kExportBeyondList;
    if (type)
        *type = list->elements[item - 1].fileType;
    return int32_t(list->elements[item - 1].service);
}

// Judges a file by its name alone, following the state GetImportFilters left in ImportExtension.
// ImportFileFilter asks it once the type has not matched.
bool CheckExtension(const FileParamRec* pb, const FSSpec* file)
{
    if (uint8_t(ImportExtension[0]) == 0xFF)
        return false;
    if (ImportExtension[0] == 0)
        return true;
    // The length is bounded because an eight-byte extension has no terminating zero.
    const std::string wanted(ImportExtension, strnlen(ImportExtension, sizeof ImportExtension));
    FSRef ref{};
    if (FSpMakeFSRef(file, &ref) == noErr) {
        const std::string extension = NSFileNameExtension(*file);
        if (EqualNoCase(extension, wanted))
            return true;
        // With the comma format chosen, "csv" passes besides the extension from the list.
        NavMenuItemSpec chosen{};
        return pb && pb->fileType == FOUR_CHAR_CODE("TEXT") && MenuItem(SelectedMenuItem, &chosen) &&
               chosen.menuCreator == FOUR_CHAR_CODE("coma") && EqualNoCase(extension, "csv");
    }
    // Without a file reference only the name in the spec is left. For "data.txt", length 8, byte 5
    // must be the dot and bytes 6 to 8 are compared with the first three wanted bytes, here with
    // case.
    const unsigned char* name = file->name;
    return name[0] >= 4 && name[name[0] - 3] == '.' && wanted.size() >= 3 &&
           std::memcmp(name + name[0] - 2, wanted.data(), 3) == 0;
}

// Answers true for whatever it cannot judge, and for folders, so that the user can still move
// through them. Files pass by type or else by extension.
Boolean ImportFileFilter(AEDesc* item, void* info, void* userData, NavFilterModes)
{
    const auto* pb = static_cast<const FileParamRec*>(userData);
    const auto* about = static_cast<const NavFileOrFolderInfo*>(info);
    FSSpec spec{};
    if (!pb || !item || item->descriptorType != typeFSS || AEGetDescDataSize(item) != Size(sizeof spec) ||
        AEGetDescData(item, &spec, sizeof spec) != noErr || (about && about->isFolder))
        return true;
    // Stays 0 when the Finder information cannot be read, which leaves the decision to the
    // extension.
    OSType type = 0;
    FInfo finder{};
    if (about)
        type = about->fileInfo.finderInfo.fdType;
    else if (FSpGetFInfo(&spec, &finder) == noErr)
        type = finder.fdType;
    for (int16_t i = 0; i < std::min<int16_t>(pb->typeCount, 16); ++i)
        if (pb->typeList[i] == type)
            return true;
    // Under the all-files item the wanted extension is empty, so this lets every file through even
    // if its type is not in the list.
    return CheckExtension(pb, &spec);
}

void ImportEventProc(NavEventCallbackMessage selector, NavCBRec* parms, void* userData)
{
    auto* pb = static_cast<FileParamRec*>(userData);
    NavMenuItemSpec item{};
    switch (selector) {
    case kNavCBStart:
        // Shows the remembered format in the pop-up, matching the filter NSImportFile has already
        // set.
        if (MenuItem(SelectedMenuItem, &item))
            NavCustomControl(parms->context, kNavCtlSelectCustomType, &item);
        break;
    case kNavCBPopupMenuSelect:
        if (const auto* chosen = static_cast<const NavMenuItemSpec*>(parms->eventData.eventDataParms)) {
            // The chooser hands back an item, not its number, so the number is looked up. The
            // filter is then rebuilt in pb, where ImportFileFilter reads it for the files that
            // follow.
            SelectedMenuItem = FindMenuItemNumber(chosen);
            if (MenuItem(SelectedMenuItem, &item))
                GetImportFilters(&item, pb);
        }
        break;
    default: break;
    }
}

// Runs the import chooser and answers pb->good. *service changes only when a file was chosen; a
// cancel also leaves the remembered formats alone.
int16_t NSImportFile(FileParamRec* pb, int16_t* service)
{
    if (!pb)
        return 0;
    pb->good = 0;
    NavDialogCreationOptions options{};
    NSOpenDialogOptions(pb, nullptr, &options);
    options.optionFlags &= ~NavDialogOptionFlags(kNavNoTypePopup);   // the formats are the show pop-up
    NavTypeListHandle types = NewOpenHandle(pb, kAnyCreator);
    SetImportMenu(ImBits);
    // Catches the start value -1 as well as a number remembered from a longer menu.
    if (SelectedMenuItem < 1 || SelectedMenuItem > CountMenuItems())
        SelectedMenuItem = 1;
    std::memset(ImportExtension, 0, sizeof ImportExtension);   // no format (an empty mask): every file
    NavMenuItemSpec item{};
    // The filter has to be in place before the dialog opens, because ImportFileFilter reads pb and
    // ImportExtension for the first listing.
    if (MenuItem(SelectedMenuItem, &item))
        GetImportFilters(&item, pb);
    options.popupExtension = PopupNames();
    NavDialogRef dialog = nullptr;
    if (NavCreateGetFileDialog(&options, types, ImportEventProc, nullptr, ImportFileFilter, pb, &dialog) == noErr) {
        if (NSRunOpenDialog(dialog, pb)) {
            // The caller's service is kept when no text format matches the selected item.
            int32_t chosen = service ? *service : 0;
            if (pb->fileType == kGraphics) {
                chosen = GetQVFileService(SelectedMenuItem, ImBits, nullptr);
                // The slot follows the movie bit, since the same number can mean different items
                // in the two picture menus.
                ImportSelections[(ImBits & kMovieBit) ? 2 : 0] = SelectedMenuItem;
                // The file's own kind outranks the format it was found under.
                if (pb->chosenType == FOUR_CHAR_CODE("TEXT") || pb->chosenType == FOUR_CHAR_CODE("EPSF"))
                    chosen = kImportEPS;
                else if (pb->chosenType == FOUR_CHAR_CODE("MooV"))
                    chosen = kImportMovie;
                else if (pb->chosenType == FOUR_CHAR_CODE("PDF ") && (ImBits & kPDFBit))
                    chosen = kImportPDF;
            } else {
                ImportSelections[1] = SelectedMenuItem;
                NavMenuItemSpec picked{};
                if (MenuItem(SelectedMenuItem, &picked))
                    chosen = TextService(picked.menuCreator, chosen);
            }
            if (service)
                *service = int16_t(chosen);
        }
        NavDialogDispose(dialog);
    }
    if (options.popupExtension)
        CFRelease(options.popupExtension);
    // The array was created here and has just been released; clearing the field keeps a stale
    // reference out of NSReleaseDialogOptions.
    options.popupExtension = nullptr;
    NSReleaseDialogOptions(&options);
    DisposeHandle(types);
    // Only now, as the lookups after the dialog still read the items.
    FreeMenuItems();
    return pb->good;
}

// Builds the export items from the list the mask selects. Entries are offered unless a test below
// rules them out; a zero mask gives an empty menu.
void SetExportMenu(uint32_t mask)
{
    const bool data = (mask & kDataExportBit) != 0;
    SelectedMenuItem = ExportSelections[data ? 1 : 0];
    std::vector<NavMenuItemSpec> items;
    if (mask != 0) {
        List list = ListOf(data ? kTypeListDataExport : kTypeListExport);
        for (int32_t i = 0; list && i < list->count; ++i) {
            const QVTypeElem& entry = list->elements[i];
            bool allowed = true;
            // Picture entries share one service, so their file type picks the mask bit. Types not
            // named in the switch stay allowed.
            if (entry.service == uint32_t(kExportPicture)) {
                switch (entry.fileType) {
                case FOUR_CHAR_CODE("PICT"): allowed = mask & 0x1; break;
                case FOUR_CHAR_CODE("JPEG"): allowed = mask & 0x2; break;
                case FOUR_CHAR_CODE("BMP "): allowed = mask & 0x4; break;
                case FOUR_CHAR_CODE("8BPS"): allowed = mask & 0x8; break;
                case FOUR_CHAR_CODE("qtif"): allowed = mask & 0x10; break;
                // These picture types are not offered, whatever the mask.
                case FOUR_CHAR_CODE(".SGI"): case FOUR_CHAR_CODE("GIFf"): case FOUR_CHAR_CODE("MooV"):
                case FOUR_CHAR_CODE("PNGf"): case FOUR_CHAR_CODE("PNTG"): case FOUR_CHAR_CODE("TIFF"):
                case FOUR_CHAR_CODE("TPIC"): case FOUR_CHAR_CODE("jp2 "): allowed = false; break;
                default: break;
                }
            } else if (entry.service == uint32_t(kExportEPS) || entry.service == uint32_t(kExportText) ||
                       entry.service == uint32_t(kExportPDF)) {
                // Service n is allowed by bit n - 1: service 3, for example, would test 0x4.
                allowed = (mask >> (entry.service - 1)) & 1;
            }
            if (allowed)
                items.push_back(Item(kAnyCreator, entry.service == uint32_t(kExportEPS) ? FOUR_CHAR_CODE("EPSF") : entry.fileType,
                                     entry.name));
        }
        // The clipboard item comes last and has no entry in the list, so lookups by name find no
        // extension for it.
        if (mask & kClipboardBit) {
            Str255 clipboard{};
            QVGetIndString(clipboard, kPopupStrings, 1);
            items.push_back(Item(kAnyCreator, FOUR_CHAR_CODE("Scrp"), clipboard));
        }
    }
    SetMenuItems(items);
    if (SelectedMenuItem < 1 || SelectedMenuItem > int16_t(items.size()))
        SelectedMenuItem = 1;
}

// Writes the item's extension, length-prefixed and with its dot. It matches by name, because
// entries the mask ruled out shift the item numbers against the list. Without a match the buffer
// is left alone, so the caller can preset a default.
void GetFileNameExtFromMenuItemNumber(int16_t item, unsigned char* extension)
{
    NavMenuItemSpec chosen{};
    if (!NavMenuHandle || !extension || !MenuItem(item, &chosen))
        return;
    List list = ListOf((ExBits & kDataExportBit) ? kTypeListDataExport : kTypeListExport);
    for (int32_t i = 0; list && i < list->count; ++i) {
        const QVTypeElem& entry = list->elements[i];
        if (NameOf(entry.name) != NameOf(chosen.menuItemName))
            continue;
        // At most three characters are used: "jpeg" becomes ".jpe" with length byte 4, so the
        // buffer needs five bytes.
        const size_t length = strnlen(entry.extension, 3);
        extension[0] = uint8_t(length + 1);
        extension[1] = '.';
        std::memcpy(extension + 2, entry.extension, length);
        return;
    }
}

// Changes the length-prefixed name in place; its buffer must have room for 256 bytes.
void AddExtension(unsigned char* name)
{
    if (!name)
        return;
    // ".jpg", with its length 4 in front, stands when the item has no entry in the export list.
    unsigned char extension[16] = {4, '.', 'j', 'p', 'g'};
    GetFileNameExtFromMenuItemNumber(SelectedMenuItem < 1 ? 1 : SelectedMenuItem, extension);
    std::string text = NameOf(name);
    const std::string tail = NameOf(extension);
    // A name that already ends in the extension, in any case, is left as it is.
    if (text.size() >= tail.size() && EqualNoCase(text.substr(text.size() - tail.size()), tail))
        return;
    if (text.size() + tail.size() > 255) {
        // The name gives way, not the extension: with a four-byte tail, a name of 254 bytes is cut
        // to 251 and the result fills all 255.
        size_t n = 255 - tail.size();
        // text[n] is the first byte to be dropped. If it is a UTF-8 continuation byte the cut
        // falls inside a character, so n moves back to that character's start.
        while (n > 0 && (uint8_t(text[n]) & 0xC0) == 0x80)
            --n;   // cut on a character boundary
        text.resize(n);
    }
    text += tail;
    name[0] = uint8_t(text.size());
    std::memcpy(name + 1, text.data(), text.size());
}

// Offers the name in pb->spec with the extension of the selected format and answers pb->good. The
// format chosen is not remembered here; GetQVFileService does that when it is called with the
// export mask.
int16_t NSExportFile(FileParamRec* pb, void*)
{
    if (!pb)
        return 0;
    pb->good = 0;
    // Must come before AddExtension, which reads the menu and SelectedMenuItem set here.
    SetExportMenu(ExBits);
    // The length byte is held to the size of the name field, so a bad one cannot make the copy
    // read past it.
    const size_t length = std::min<size_t>(pb->spec.name[0], sizeof pb->spec.name - 1);
    pb->utf8Name[0] = uint8_t(length);
    std::memcpy(pb->utf8Name + 1, pb->spec.name + 1, length);
    AddExtension(pb->utf8Name);
    NSPutFile(pb, nullptr, nullptr);
    FreeMenuItems();
    return pb->good;
}
