// NavDialogs.cpp - the application's file dialogs over the toolbox file chooser (see the header).
#include "UI_Sources/UIFile/NavDialogs.h"

#include "drawing/core/FontRefs.h"
#include "framework/Alerts.h"
#include "shell/DocumentTypes.h"
#include "shell/Startup.h"
#include "toolbox/appleevents/AEDataModel.h"
#include "toolbox/cf/CFString.h"
#include "toolbox/dialogs/Dialogs.h"
#include "toolbox/display/DisplayBackend.h"
#include "toolbox/events/Events.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/resources/Resources.h"
#include "toolbox/windows/Windows.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

uint8_t bLinkImportFile = 0;
uint8_t whatLayoutPartsToLoad = 7;

namespace {

constexpr ControlID kVersion6Box = {FOUR_CHAR_CODE("cmpd"), 100};
constexpr int16_t kLockedFileMessage = 1011;
constexpr int16_t kLinkItems = 6050;
constexpr int16_t kLayoutItems = 6051;
constexpr int16_t kBreakLinkItems = 6052;
constexpr int16_t kClassicAreaHeight = 40;
constexpr int16_t kClassicAreaWidth = 400;
constexpr int16_t kRightInset = 5;
constexpr OSType kCustomItemSignature = FOUR_CHAR_CODE("cust");

std::string Text(const unsigned char* p) { return p ? std::string(reinterpret_cast<const char*>(p + 1), p[0]) : ""; }

// Stores text as a length-prefixed string of at most 255 bytes, cut on a UTF-8 character boundary.
void StorePascal(const std::string& text, unsigned char* out)
{
    size_t n = std::min<size_t>(text.size(), 255);
    while (n > 0 && n < text.size() && (uint8_t(text[n]) & 0xC0) == 0x80)
        --n;
    out[0] = uint8_t(n);
    std::memcpy(out + 1, text.data(), n);
}

CFStringRef CreateString(const std::string& text)
{
    return text.empty() ? nullptr : CFStringCreateWithBytes(nullptr, reinterpret_cast<const UInt8*>(text.data()),
                                                            CFIndex(text.size()), kCFStringEncodingUTF8, false);
}

bool EndsWithNoCase(const std::string& text, const char* tail)
{
    const size_t n = std::strlen(tail);
    if (text.size() < n)
        return false;
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(uint8_t(text[text.size() - n + i])) != std::tolower(uint8_t(tail[i])))
            return false;
    return true;
}

bool EqualNoCase(const std::string& a, const char* b)
{
    return a.size() == std::strlen(b) && EndsWithNoCase(a, b);
}

// The name with the other extension removed and the wanted one added, cut to 255 bytes before the
// extension so that the extension always survives.
std::string ChangeExtension(std::string name, const char* other, const char* wanted)
{
    if (EndsWithNoCase(name, other))
        name.resize(name.size() - std::strlen(other));
    if (EndsWithNoCase(name, wanted))
        return name.size() <= 255 ? name : name.substr(name.size() - 255);
    const size_t room = 255 - std::strlen(wanted);
    if (name.size() > room) {
        size_t n = room;
        while (n > 0 && (uint8_t(name[n]) & 0xC0) == 0x80)
            --n;
        name.resize(n);
    }
    return name + wanted;
}

void ChangeName(unsigned char* name, const char* other, const char* wanted)
{
    if (name)
        StorePascal(ChangeExtension(Text(name), other, wanted), name);
}

// A proposed name shown to the user: one leaf, so '/' becomes '-'.
std::string ProposedName(const unsigned char* name)
{
    std::string text = Text(name);
    std::replace(text.begin(), text.end(), '/', '-');
    return text;
}

// Whether a name the user chose is one leaf of its folder.
bool IsLeafName(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

void SetOpenOptions(const FileParamRec* pb, const unsigned char* actionLabel, NavDialogCreationOptions* options)
{
    NavGetDefaultDialogCreationOptions(options);
    options->optionFlags &= ~NavDialogOptionFlags(kNavAllowMultipleFiles);
    options->optionFlags |= kNavDontAutoTranslate | kNavNoTypePopup;
    options->version = 0;
    options->actionButtonLabel = actionLabel ? CreateString(Text(actionLabel)) : nullptr;
    options->clientName = CFStringCreateWithCString(nullptr, "Corvantine", kCFStringEncodingUTF8);
    options->message = CreateString(Text(pb->prompt));
}

void ReleaseOptions(NavDialogCreationOptions* options)
{
    for (CFStringRef s : {options->actionButtonLabel, options->clientName, options->message, options->saveFileName})
        if (s)
            CFRelease(s);
}

// The first item of a reply as a reference.
bool FirstItem(const NavReplyRecord& reply, FSRef* item)
{
    DescType type = 0;
    Size size = 0;
    return reply.validRecord &&
           AEGetNthPtr(&reply.selection, 1, typeFSRef, nullptr, &type, item, sizeof *item, &size) == noErr;
}

// Runs an open or folder dialog and fills the record from its first item.
int16_t RunChoice(NavDialogRef dialog, FileParamRec* pb, bool folder)
{
    pb->good = 0;
    NavReplyRecord reply{};
    if (NavDialogRun(dialog) != noErr || NavDialogGetReply(dialog, &reply) != noErr)
        return 0;
    FSRef item{};
    Str255 shown;
    std::memcpy(shown, pb->utf8Name, sizeof shown);
    if (FirstItem(reply, &item) && FillFileNames(item, pb) == noErr) {
        if (folder)
            std::memcpy(pb->utf8Name, shown, sizeof shown);   // a folder's choice leaves the display name
        pb->good = 1;
        pb->replacing = 0;
        pb->scriptCode = reply.keyScript;
        FInfo info{};
        if (!folder && FSpGetFInfo(&pb->spec, &info) == noErr) {
            pb->chosenType = info.fdType;
            pb->chosenFlags = int16_t(info.fdFlags);
        }
    }
    NavDisposeReply(&reply);
    return pb->good;
}

// ---- Filters ----

// The item a filter is asked about: false (show it) for anything that is not a file given as an FSSpec.
bool FileOf(const AEDesc* item, const void* info, FSSpec* spec)
{
    const auto* about = static_cast<const NavFileOrFolderInfo*>(info);
    if (!item || item->descriptorType != typeFSS || AEGetDescDataSize(item) != Size(sizeof(FSSpec)) ||
        AEGetDescData(item, spec, sizeof *spec) != noErr)
        return false;
    return !(about && about->isFolder);
}

bool IsLocked(const void* info)
{
    const auto* about = static_cast<const NavFileOrFolderInfo*>(info);
    return about && about->fileInfo.locked;
}

OSType TypeOf(const FSSpec& spec, const void* info)
{
    if (const auto* about = static_cast<const NavFileOrFolderInfo*>(info))
        return about->fileInfo.finderInfo.fdType;
    FInfo finder{};
    return FSpGetFInfo(&spec, &finder) == noErr ? finder.fdType : 0;
}

// The extension of the file's full name (after the last point; empty when none).
std::string ExtensionOf(const FSSpec& spec)
{
    FSRef ref{};
    UInt8 path[4096];
    std::string name;
    if (FSpMakeFSRef(&spec, &ref) == noErr && FSRefMakePath(&ref, path, sizeof path) == noErr) {
        name = reinterpret_cast<const char*>(path);
        name = name.substr(name.rfind('/') + 1);
    } else {
        name = Text(spec.name);
    }
    const size_t dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : name.substr(dot + 1);
}

// The type list a filter gets as its user data: the handle's id.
NavTypeListHandle ListOf(void* userData) { return NavTypeListHandle::FromId(uint32_t(uintptr_t(userData))); }

// The caller's types of a type list: every type but the last two ('????' and the zero type).
bool CallerTypesHold(NavTypeListHandle list, OSType type)
{
    if (!list || !IsValidHandleId(list) || GetHandleSize(list) < Size(offsetof(NavTypeList, osType)))
        return false;
    const Size size = GetHandleSize(list);
    const int32_t held = int32_t((size - Size(offsetof(NavTypeList, osType))) / 4);
    const int32_t count = std::min<int32_t>((**list).osTypeCount, held) - 2;
    for (int32_t i = 0; i < count; ++i)
        if ((**list).osType[i] == type)
            return true;
    return false;
}

bool ShownByExtension(AEDesc* item, void* info, void* userData, std::initializer_list<const char*> extensions)
{
    FSSpec spec{};
    if (!FileOf(item, info, &spec))
        return true;
    if (CallerTypesHold(ListOf(userData), TypeOf(spec, info)))
        return true;
    if (IsLocked(info))
        return false;
    const std::string extension = ExtensionOf(spec);
    return std::any_of(extensions.begin(), extensions.end(), [&](const char* e) { return EqualNoCase(extension, e); });
}

// ---- Save dialogs' version-6 box ----

struct SaveKind {
    const char* nib;
    const char* version6;
    const char* version7;
    uint8_t SaveFormatChoiceRec::*choice;
    bool needsName;
};
constexpr SaveKind kDocumentSave = {"AddNibToNav", ".qv6", ".qv7", &SaveFormatChoiceRec::documentVersion6, true};
constexpr SaveKind kLibrarySave = {"AddNibToLibNav", ".lb6", ".lb7", &SaveFormatChoiceRec::libraryVersion6, false};

void DropNib(SaveFormatChoiceRec* rec)
{
    if (rec->nibWindow)
        DisposeWindow(rec->nibWindow);
    if (rec->nib)
        DisposeNibReference(rec->nib);
    rec->nibWindow = 0;
    rec->nib = nullptr;
}

// Whether the event is a mouse-down inside control.
bool ClickIn(const NavCBRec* parms, ControlRef control)
{
    const auto* event = static_cast<const EventRecord*>(parms->eventData.eventDataParms);
    Rect content{}, bounds{};
    if (!event || event->what != mouseDown || !control || !parms->window ||
        GetWindowBounds(parms->window, kWindowContentRgn, &content) != noErr || !GetControlBounds(control, &bounds))
        return false;
    const Point local = {int16_t(event->where.v - content.top), int16_t(event->where.h - content.left)};
    return PtInRect(local, &bounds);
}

// True when the file name in the chosen folder exists and is locked.
bool SavesOverLockedFile(NavDialogRef dialog, const unsigned char* name)
{
    AEDesc where{typeNull, Handle{}};
    FSRef folder{};
    bool locked = false;
    if (NavCustomControl(dialog, kNavCtlGetLocation, &where) == noErr &&
        AEGetDescData(&where, &folder, sizeof folder) == noErr) {
        CFStringRef s = CreateString(Text(name));
        UniChar units[255];
        const CFIndex n = s ? std::min<CFIndex>(CFStringGetLength(s), 255) : 0;
        if (n > 0) {
            CFStringGetCharacters(s, CFRange{0, n}, units);
            FSRef file{};
            FSCatalogInfo info{};
            locked = FSMakeFSRefUnicode(&folder, UniCharCount(n), units, 0, &file) == noErr &&
                     FSGetCatalogInfo(&file, kFSCatInfoNodeFlags, &info, nullptr, nullptr, nullptr) == noErr &&
                     (info.nodeFlags & kFSNodeLockedMask) != 0;
        }
        if (s)
            CFRelease(s);
    }
    AEDisposeDesc(&where);
    return locked;
}

void SaveFormatEvents(const SaveKind& kind, NavEventCallbackMessage selector, NavCBRec* parms, void* userData)
{
    auto* rec = static_cast<SaveFormatChoiceRec*>(userData);
    if (!rec || !parms)
        return;
    switch (selector) {
    case kNavCBCustomize: {
        DropNib(rec);
        CFStringRef nibName = CFStringCreateWithCString(nullptr, kind.nib, kCFStringEncodingUTF8);
        Rect content{};
        if (CreateNibReference(nibName, &rec->nib) == noErr &&
            CreateWindowFromNib(rec->nib, CFSTR("Custom Area"), &rec->nibWindow) == noErr &&
            GetWindowBounds(rec->nibWindow, kWindowContentRgn, &content) == noErr && parms->customRect.bottom == 0 &&
            parms->customRect.right == 0) {
            parms->customRect.right = int16_t(parms->customRect.left + content.right - content.left);
            parms->customRect.bottom = int16_t(parms->customRect.top + content.bottom - content.top);
        }
        if (nibName)
            CFRelease(nibName);
        break;
    }
    case kNavCBStart: {
        ControlRef view = 0, root = 0;
        if (rec->nibWindow && GetControlByID(rec->nibWindow, &kVersion6Box, &view) == noErr && parms->window &&
            GetRootControl(parms->window, &root) == noErr)
            HIViewAddSubview(root, view);
        rec->checkbox = 0;
        rec->customView = 0;
        if (parms->window && GetControlByID(parms->window, &kVersion6Box, &rec->checkbox) == noErr) {
            SetControl32BitValue(rec->checkbox, rec->*kind.choice ? 1 : 0);
            rec->customView = rec->checkbox;
        }
        DropNib(rec);
        if (!rec->customView)
            SysBeep(1);   // the dialog runs on without the choice
        break;
    }
    case kNavCBAdjustRect:
        if (rec->customView) {
            MoveControl(rec->customView, parms->customRect.left, parms->customRect.top);
            Draw1Control(rec->customView);
        }
        break;
    case kNavCBEvent: {
        if (!ClickIn(parms, rec->checkbox))
            break;
        const bool wasOn = GetControl32BitValue(rec->checkbox) != 0;
        SetControl32BitValue(rec->checkbox, wasOn ? 0 : 1);
        Str255 name{};
        if (NavCustomControl(parms->context, kNavCtlGetEditFileName, name) != noErr || (kind.needsName && !name[0]))
            break;
        if (wasOn)
            ChangeName(name, kind.version6, kind.version7);
        else
            ChangeName(name, kind.version7, kind.version6);
        NavCustomControl(parms->context, kNavCtlSetEditFileName, name);
        break;
    }
    case kNavCBAccept: {
        Str255 name{};
        if (NavCustomControl(parms->context, kNavCtlGetEditFileName, name) == noErr && name[0] &&
            SavesOverLockedFile(parms->context, name)) {
            OK3Alert(kLockedFileMessage, name, nullptr, nullptr);
            NavCustomControl(parms->context, kNavCtlCancel, nullptr);
        }
        if (rec->checkbox)
            rec->*kind.choice = GetControl32BitValue(rec->checkbox) != 0 ? 1 : 0;
        break;
    }
    case kNavCBTerminate:
        DropNib(rec);   // a dialog that never started
        rec->checkbox = 0;
        rec->customView = 0;
        break;
    default:
        break;
    }
}

// ---- Classic custom areas ----

enum class ClassicArea { Link, Layout, BreakLink };
Handle gAreaItems;   // the item list added at Start, released at Terminate

void ClassicEvents(ClassicArea area, NavEventCallbackMessage selector, NavCBRec* parms)
{
    if (!parms)
        return;
    switch (selector) {
    case kNavCBCustomize:
        if (parms->customRect.top != 0 && parms->customRect.bottom == 0) {
            parms->customRect.bottom = int16_t(parms->customRect.top + kClassicAreaHeight);
            parms->customRect.right = int16_t(parms->customRect.left + kClassicAreaWidth);
        }
        break;
    case kNavCBStart: {
        const int16_t saved = CurResFile();
        UseAppResFiles();
        const int16_t id = area == ClassicArea::Link ? kLinkItems : area == ClassicArea::Layout ? kLayoutItems
                                                                                                : kBreakLinkItems;
        Handle items = GetResource(FOUR_CHAR_CODE("DITL"), id);
        UseResFile(saved);
        if (!items)
            break;   // the area stays empty
        gAreaItems = items;
        if (NavCustomControl(parms->context, kNavCtlAddControlList, &gAreaItems) != noErr)
            break;
        DialogRef dialog = GetDialogFromWindow(parms->window);
        DialogItemIndex first = 0;
        NavCustomControl(parms->context, kNavCtlGetFirstControlID, &first);
        ControlRef control = 0;
        for (int16_t item = 1; dialog && first + item <= CountDITL(dialog); ++item)
            if (GetDialogItemAsControl(dialog, int16_t(first + item), &control) == noErr) {
                const ControlID id = {kCustomItemSignature, item};
                SetControlID(control, &id);
            }
        if (area != ClassicArea::Layout && dialog && GetDialogItemAsControl(dialog, int16_t(first + 1), &control) == noErr) {
            Rect bounds{};
            GetControlBounds(control, &bounds);
            MoveControl(control, int16_t(parms->customRect.right - kRightInset - (bounds.right - bounds.left)), bounds.top);
        }
        if (area == ClassicArea::Link) {
            NavPopupMenuItem readable = kNavAllReadableFiles;
            NavCustomControl(parms->context, kNavCtlSelectAllType, &readable);
        }
        if (area == ClassicArea::Layout && dialog)
            for (int16_t item = 2; item <= 4; ++item)
                if (GetDialogItemAsControl(dialog, int16_t(first + item), &control) == noErr)
                    SetControl32BitValue(control, (whatLayoutPartsToLoad >> (item - 2)) & 1);
        break;
    }
    case kNavCBTerminate:
        if (gAreaItems) {
            ReleaseResource(gAreaItems);
            gAreaItems = Handle{};
        }
        break;
    case kNavCBEvent: {
        const auto* event = static_cast<const EventRecord*>(parms->eventData.eventDataParms);
        if (!event || event->what != mouseDown)
            break;
        ControlRef control = 0;
        const int16_t item = GetNSItemHandle(parms, &control);
        if (item < 1 || !control)
            break;
        if (area == ClassicArea::Link) {
            const bool on = GetControl32BitValue(control) == 0;
            SetControl32BitValue(control, on ? 1 : 0);
            bLinkImportFile = on ? 1 : 0;
        } else if (area == ClassicArea::Layout) {
            if (item < 2 || item > 4)
                break;
            const uint8_t bit = uint8_t(1u << (item - 2));
            const bool on = GetControl32BitValue(control) == 0;
            if (on)
                whatLayoutPartsToLoad |= bit;
            else if ((whatLayoutPartsToLoad & ~bit & 7) != 0)
                whatLayoutPartsToLoad &= uint8_t(~bit);
            SetControl32BitValue(control, (whatLayoutPartsToLoad & bit) ? 1 : 0);   // the last part stays on
        } else {
            NavCustomControl(parms->context, kNavCtlCancel, nullptr);
        }
        break;
    }
    default:
        break;
    }
}

}  // namespace

void NSOpenDialogOptions(const FileParamRec* pb, const unsigned char* actionLabel, NavDialogCreationOptions* options)
{
    SetOpenOptions(pb, actionLabel, options);
}

void NSReleaseDialogOptions(NavDialogCreationOptions* options) { ReleaseOptions(options); }

int16_t NSRunOpenDialog(NavDialogRef dialog, FileParamRec* pb) { return RunChoice(dialog, pb, false); }

std::string NSFileNameExtension(const FSSpec& spec) { return ExtensionOf(spec); }

NavTypeListHandle NewOpenHandle(const FileParamRec* pb, OSType signature)
{
    const int16_t count = std::clamp<int16_t>(pb->typeCount, 0, 16);
    if (count <= 0)
        return NavTypeListHandle();
    NavTypeListHandle types(NewHandleClear(Size(offsetof(NavTypeList, osType) + 4 * (count + 2))));
    if (!types)
        return types;
    (**types).componentSignature = signature;
    (**types).osTypeCount = int16_t(count + 2);
    std::memcpy((**types).osType, pb->typeList, 4 * size_t(count));
    (**types).osType[count] = kNavAnyFileType;
    (**types).osType[count + 1] = 0;
    return types;
}

int16_t NSGetFile(FileParamRec* pb, NavObjectFilterProcPtr filter, NavEventProcPtr eventProc,
                  NavPreviewProcPtr preview, const unsigned char* actionLabel)
{
    if (!pb)
        return 0;
    pb->good = 0;
    NavDialogCreationOptions options{};
    SetOpenOptions(pb, actionLabel, &options);
    NavTypeListHandle types = NewOpenHandle(pb, kAppCreator);
    if (!filter && types)
        filter = NSSimpleFileFilter;
    NavDialogRef dialog = nullptr;
    if (NavCreateGetFileDialog(&options, NavTypeListHandle(), eventProc, preview, filter,
                               reinterpret_cast<void*>(uintptr_t(types.Id())), &dialog) == noErr) {
        RunChoice(dialog, pb, false);
        NavDialogDispose(dialog);
    }
    ReleaseOptions(&options);
    DisposeHandle(types);
    return pb->good;
}

int16_t NSGetFolder(FileParamRec* pb, NavEventProcPtr eventProc, const unsigned char* actionLabel)
{
    if (!pb)
        return 0;
    pb->good = 0;
    NavDialogCreationOptions options{};
    SetOpenOptions(pb, actionLabel, &options);
    NavDialogRef dialog = nullptr;
    if (NavCreateChooseFolderDialog(&options, eventProc, nullptr, nullptr, &dialog) == noErr) {
        RunChoice(dialog, pb, true);
        NavDialogDispose(dialog);
    }
    ReleaseOptions(&options);
    return pb->good;
}

int16_t NSPutFile(FileParamRec* pb, NavEventProcPtr eventProc, void* userData)
{
    if (!pb)
        return 0;
    pb->good = 0;
    NavDialogCreationOptions options{};
    NavGetDefaultDialogCreationOptions(&options);
    options.optionFlags |= kNavNoTypePopup | kNavPreserveSaveFileExtension;
    options.version = 0;
    options.saveFileName = CreateString(ProposedName(pb->utf8Name));
    options.message = CreateString(Text(pb->prompt));
    NavDialogRef dialog = nullptr;
    NavReplyRecord reply{};
    bool ran = false, replied = false;
    if (NavCreatePutFileDialog(&options, pb->fileType, kAppCreator, eventProc, userData, &dialog) == noErr) {
        ran = NavDialogRun(dialog) == noErr;
        if (ran) {
            const OSStatus got = NavDialogGetReply(dialog, &reply);
            replied = got == noErr;
            ran = replied || got == userCanceledErr;
        }
        NavDialogDispose(dialog);
    }
    ReleaseOptions(&options);
    if (!replied)
        return ran ? 1 : 0;

    FSRef folder{};
    const std::string name = CFStringToUTF8(reply.saveFileName);
    FSCatalogInfo where{};
    if (FirstItem(reply, &folder) && IsLeafName(name) &&
        FSGetCatalogInfo(&folder, kFSCatInfoVolume | kFSCatInfoNodeID, &where, nullptr, nullptr, nullptr) == noErr) {
        Str255 leaf{};
        StorePascal(name, leaf);
        FSSpec spec{};
        const OSErr err = leaf[0] == name.size() ? FSMakeFSSpec(where.volume, int32_t(where.nodeID), leaf, &spec)
                                                 : OSErr(bdNamErr);   // longer than a name can be
        if (err == noErr || err == fnfErr) {
            pb->spec = spec;
            pb->parentRef = folder;
            pb->replacing = reply.replacing ? 1 : 0;
            pb->scriptCode = reply.keyScript;
            std::fill(std::begin(pb->unicodeName), std::end(pb->unicodeName), UniChar(0));
            const CFIndex units = std::min<CFIndex>(CFStringGetLength(reply.saveFileName), 255);
            CFStringGetCharacters(reply.saveFileName, CFRange{0, units}, pb->unicodeName);
            FInfo info{};
            pb->chosenFlags = FSpGetFInfo(&pb->spec, &info) == noErr ? int16_t(info.fdFlags) : 0;
            pb->chosenType = pb->fileType;
            StorePascal(name, pb->utf8Name);
            pb->good = 1;
        }
    }
    NavCompleteSave(&reply, kNavTranslateInPlace);
    NavDisposeReply(&reply);
    return 1;
}

int16_t GetNSItemHandle(const NavCBRec* parms, ControlRef* control)
{
    if (control)
        *control = 0;
    const auto* event = parms ? static_cast<const EventRecord*>(parms->eventData.eventDataParms) : nullptr;
    DialogRef dialog = parms ? GetDialogFromWindow(parms->window) : DialogRef(0);
    Rect content{};
    if (!event || !dialog || GetWindowBounds(parms->window, kWindowContentRgn, &content) != noErr)
        return -1;
    DialogItemIndex first = 0;
    if (NavCustomControl(parms->context, kNavCtlGetFirstControlID, &first) != noErr)
        return -1;
    const Point local = {int16_t(event->where.v - content.top), int16_t(event->where.h - content.left)};
    const DialogItemIndex hit = FindDialogItem(dialog, local);
    if (hit < 0 || hit < first)
        return -1;
    if (control)
        GetDialogItemAsControl(dialog, int16_t(hit + 1), control);
    return int16_t(hit - first + 1);
}

Boolean NSFileFilter(AEDesc* item, void* info, void* userData, NavFilterModes)
{
    FSSpec spec{};
    if (!FileOf(item, info, &spec))
        return true;
    return CallerTypesHold(ListOf(userData), TypeOf(spec, info));
}

Boolean NSSimpleFileFilter(AEDesc* item, void* info, void* userData, NavFilterModes)
{
    FSSpec spec{};
    if (!FileOf(item, info, &spec))
        return true;
    if (CallerTypesHold(ListOf(userData), TypeOf(spec, info)))
        return true;
    // A three-character extension, compared with the document types' (upper-cased).
    const uint8_t n = spec.name[0];
    if (n < 4 || spec.name[n - 3] != '.' || !gQVDocTypesHandle)
        return false;
    char mine[4] = {char(spec.name[n - 2]), char(spec.name[n - 1]), char(spec.name[n]), 0};
    UpperCase(mine);
    const Size size = GetHandleSize(gQVDocTypesHandle);
    int32_t count = 0;
    if (size < 4)
        return false;
    std::memcpy(&count, *gQVDocTypesHandle, 4);
    if (count < 0 || Size(4) + Size(count) * Size(sizeof(QVTypeElem)) > size)
        return false;
    for (int32_t i = 0; i < count; ++i) {
        QVTypeElem entry;
        std::memcpy(&entry, *gQVDocTypesHandle + 4 + size_t(i) * sizeof entry, sizeof entry);
        char theirs[4] = {entry.extension[0], entry.extension[1], entry.extension[2], 0};
        UpperCase(theirs);
        if (std::memcmp(mine, theirs, 3) == 0)
            return true;
    }
    return false;
}

Boolean ColorPaletteFilesFilter(AEDesc* item, void* info, void* userData, NavFilterModes)
{
    return ShownByExtension(item, info, userData, {"qpl"});
}

Boolean LayoutFilesFilter(AEDesc* item, void* info, void* userData, NavFilterModes)
{
    return ShownByExtension(item, info, userData, {"qlo"});
}

Boolean CurveFitFilesFilter(AEDesc* item, void* info, void* userData, NavFilterModes)
{
    return ShownByExtension(item, info, userData, {"qcf"});
}

Boolean LibFilesFilesFilter(AEDesc* item, void* info, void* userData, NavFilterModes)
{
    return ShownByExtension(item, info, userData, {"lb2", "lb6", "lb7"});
}

void DocumentSaveCallbackProc(NavEventCallbackMessage selector, NavCBRec* parms, void* userData)
{
    SaveFormatEvents(kDocumentSave, selector, parms, userData);
}

void LibrarySaveCallbackProc(NavEventCallbackMessage selector, NavCBRec* parms, void* userData)
{
    SaveFormatEvents(kLibrarySave, selector, parms, userData);
}

void NSLinkItemProc(NavEventCallbackMessage selector, NavCBRec* parms, void*)
{
    ClassicEvents(ClassicArea::Link, selector, parms);
}

void NSPreItemProc(NavEventCallbackMessage selector, NavCBRec* parms, void*)
{
    ClassicEvents(ClassicArea::Layout, selector, parms);
}

void NSBreakLinkItemProc(NavEventCallbackMessage selector, NavCBRec* parms, void*)
{
    ClassicEvents(ClassicArea::BreakLink, selector, parms);
}

void AddDocumentExtension(unsigned char* name, bool version6)
{
    ChangeName(name, version6 ? ".qv7" : ".qv6", version6 ? ".qv6" : ".qv7");
}

void AddLibraryExtension(unsigned char* name, bool version6)
{
    ChangeName(name, version6 ? ".lb7" : ".lb6", version6 ? ".lb6" : ".lb7");
}

void AddColorPaletteExtension(unsigned char* name)
{
    ChangeName(name, "", ".qpl");
}
