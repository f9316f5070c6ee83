// Navigation.cpp - the chooser's dialogs: their options, the offer rules (type list, filter, invisible
// names), the event procedure's calls around the backend's run, and replies as lists of FSRefs.
//
// Owns gDialogs, the live dialogs: a NavDialogRef is valid from its creation to NavDialogDispose.
#include "toolbox/files/Navigation.h"

#include "toolbox/cf/CFArray.h"
#include "toolbox/controls/Controls.h"
#include "toolbox/dialogs/Dialogs.h"
#include "toolbox/display/DisplayBackend.h"
#include "toolbox/events/Events.h"
#include "toolbox/windows/Windows.h"

#include <algorithm>
#include <cstring>
#include <set>
#include <ctime>
#include <sys/stat.h>

struct NavDialogRec {
    NavChooserRec chooser;
    NavTypeListHandle typeList;
    OSType fileType = 0;          // a save's type and creator
    OSType fileCreator = 0;
    NavEventProcPtr eventProc = nullptr;
    NavObjectFilterProcPtr filterProc = nullptr;
    void* clientData = nullptr;
    bool running = false;
    bool ran = false;
    bool cancelledByCaller = false;
    bool terminatedByCaller = false;
    Rect customRect = {0, 0, 0, 0};
    DialogItemIndex firstCustomItem = -1;   // 0-based, as FindDialogItem counts; -1 before any list is added
    CFStringRef saveNameString = nullptr;   // NavDialogGetSaveFileName's answer, kept until the next
};

namespace {

std::set<NavDialogRef> gDialogs;

bool Live(NavDialogRef dialog)
{
    return dialog && gDialogs.count(dialog) != 0;
}

std::string Text(CFStringRef string)
{
    return string ? CFStringToUTF8(string) : std::string();
}

OSStatus Make(const NavDialogCreationOptions* inOptions, NavChooserKind kind, NavEventProcPtr eventProc,
              void* clientData, NavDialogRef* outDialog)
{
    if (!outDialog)
        return paramErr;
    NavDialogCreationOptions defaults;
    NavGetDefaultDialogCreationOptions(&defaults);
    const NavDialogCreationOptions& options = inOptions ? *inOptions : defaults;
    auto* dialog = new NavDialogRec;
    NavChooserRec& chooser = dialog->chooser;
    chooser.kind = kind;
    chooser.dialog = dialog;
    chooser.optionFlags = options.optionFlags;
    chooser.title = Text(options.windowTitle);
    chooser.message = Text(options.message);
    chooser.clientName = Text(options.clientName);
    chooser.actionButtonLabel = Text(options.actionButtonLabel);
    chooser.cancelButtonLabel = Text(options.cancelButtonLabel);
    chooser.saveFileName = Text(options.saveFileName);
    if (kind == NavChooserKind::GetFile && options.popupExtension) {
        const CFIndex count = CFArrayGetCount(options.popupExtension);
        for (CFIndex i = 0; i < count; ++i) {
            const auto* item = static_cast<CFStringRef>(CFArrayGetValueAtIndex(options.popupExtension, i));
            chooser.popupItems.push_back(item && CFGetTypeID(item) == CFStringGetTypeID() ? Text(item) : std::string());
        }
    }
    dialog->eventProc = eventProc;
    dialog->clientData = clientData;
    gDialogs.insert(dialog);
    *outDialog = dialog;
    return noErr;
}

void Tell(NavDialogRef dialog, NavEventCallbackMessage selector, void* event = nullptr)
{
    if (!dialog->eventProc)
        return;
    NavCBRec record{};
    record.context = dialog;
    record.window = dialog->chooser.customArea;
    record.customRect = dialog->customRect;
    if (selector == kNavCBCustomize && record.customRect.bottom == 0 && record.customRect.right == 0)
        record.customRect = Rect{kNavCustomAreaTop, kNavCustomAreaLeft, 0, 0};   // offered: no area yet
    record.userAction = dialog->chooser.userAction;
    record.eventData.eventDataParms = event;
    dialog->eventProc(selector, &record, dialog->clientData);
    if (selector == kNavCBCustomize)
        dialog->customRect = record.customRect;
}

bool Cancelled(NavDialogRef dialog)
{
    return dialog->cancelledByCaller || dialog->terminatedByCaller;
}

// The content rectangle (global) of the area's window for a custom rectangle: the chooser's local
// coordinates from (0, 0) to its bottom-right corner, placed on the main screen below its menu bar.
Rect AreaWindowBounds(const Rect& custom)
{
    constexpr int16_t kTop = 100, kLeft = 100;
    return Rect{kTop, kLeft, static_cast<int16_t>(kTop + custom.bottom), static_cast<int16_t>(kLeft + custom.right)};
}

// The type list's types (at most what the handle holds); empty for no list.
std::vector<OSType> TypeListTypes(NavTypeListHandle list)
{
    std::vector<OSType> types;
    if (!list || !IsValidHandleId(list))
        return types;
    const Size size = GetHandleSize(list);
    constexpr Size kHeader = 8;
    if (size < kHeader)
        return types;
    const NavTypeList* header = *list;
    const int16_t count = std::min<int16_t>(header->osTypeCount, static_cast<int16_t>((size - kHeader) / 4));
    for (int16_t i = 0; i < count; ++i)
        types.push_back(header->osType[i]);
    return types;
}

bool TypeListNames(NavTypeListHandle list, OSType type)
{
    const std::vector<OSType> types = TypeListTypes(list);
    return std::find(types.begin(), types.end(), type) != types.end();
}

// No list, or an empty one, offers every type; '????' in it too.
bool TypeListOffers(NavTypeListHandle list, OSType type)
{
    const std::vector<OSType> types = TypeListTypes(list);
    return types.empty() || std::any_of(types.begin(), types.end(),
                                        [type](OSType t) { return t == type || t == kNavAnyFileType; });
}

uint32_t LocalSeconds(const UTCDateTime& date)
{
    // The catalog's dates are UTC; a filter's are local, as GetDateTime's.
    const int64_t utc = (int64_t{date.highSeconds} << 32 | date.lowSeconds) - 2082844800;
    time_t when = static_cast<time_t>(utc);
    struct tm local;
    localtime_r(&when, &local);
    return static_cast<uint32_t>(utc + local.tm_gmtoff + 2082844800);
}

// The filter procedure's answer on the item at path.
bool FilterOffers(NavDialogRef dialog, const std::string& path, bool folder)
{
    if (!dialog->filterProc)
        return true;
    FSRef ref{};
    FSSpec spec{};
    FSCatalogInfo catalog{};
    if (FSPathMakeRef(reinterpret_cast<const UInt8*>(path.c_str()), &ref, nullptr) != noErr ||
        FSGetCatalogInfo(&ref, kFSCatInfoNodeFlags | kFSCatInfoCreateDate | kFSCatInfoContentMod |
                                   kFSCatInfoDataSizes | kFSCatInfoFinderInfo,
                         &catalog, nullptr, &spec, nullptr) != noErr)
        return false;
    NavFileOrFolderInfo info{};
    info.isFolder = folder;
    info.visible = true;
    info.creationDate = LocalSeconds(catalog.createDate);
    info.modificationDate = LocalSeconds(catalog.contentModDate);
    if (!folder) {
        info.fileInfo.locked = (catalog.nodeFlags & kFSNodeLockedMask) != 0;
        info.fileInfo.dataSize = static_cast<uint32_t>(std::min<uint64_t>(catalog.dataLogicalSize, 0xFFFFFFFFu));
        std::memcpy(&info.fileInfo.finderInfo, catalog.finderInfo, sizeof info.fileInfo.finderInfo);
    }
    AEDesc item{};
    if (AECreateDesc(typeFSS, &spec, sizeof spec, &item) != noErr)
        return false;
    const bool offered = dialog->filterProc(&item, &info, dialog->clientData, kNavFilteringBrowserList);
    AEDisposeDesc(&item);
    return offered;
}

OSStatus ReplyOf(NavDialogRef dialog, NavReplyRecord* reply)
{
    *reply = NavReplyRecord{};
    reply->selection = AEDesc{typeNull, Handle{}};
    if (OSErr err = AECreateList(nullptr, 0, false, &reply->selection))
        return err;
    for (const std::string& path : dialog->chooser.paths) {
        FSRef ref{};
        OSErr err = FSPathMakeRef(reinterpret_cast<const UInt8*>(path.c_str()), &ref, nullptr);
        if (err == noErr)
            err = AEPutPtr(&reply->selection, 0, typeFSRef, &ref, sizeof ref);
        if (err != noErr) {
            AEDisposeDesc(&reply->selection);
            return err;
        }
    }
    reply->validRecord = true;
    reply->replacing = dialog->chooser.replacing;
    if (dialog->chooser.kind == NavChooserKind::PutFile)
        reply->saveFileName = CFStringCreateWithCString(nullptr, dialog->chooser.saveFileName.c_str(),
                                                        kCFStringEncodingUTF8);
    return noErr;
}

}  // namespace

OSStatus NavGetDefaultDialogCreationOptions(NavDialogCreationOptions* outOptions)
{
    if (!outOptions)
        return paramErr;
    *outOptions = NavDialogCreationOptions{};
    outOptions->optionFlags = kNavDefaultNavDlogOptions;
    outOptions->location = Point{-1, -1};
    return noErr;
}

OSStatus NavCreateGetFileDialog(const NavDialogCreationOptions* inOptions, NavTypeListHandle inTypeList,
                                NavEventProcPtr inEventProc, NavPreviewProcPtr, NavObjectFilterProcPtr inFilterProc,
                                void* inClientData, NavDialogRef* outDialog)
{
    const OSStatus err = Make(inOptions, NavChooserKind::GetFile, inEventProc, inClientData, outDialog);
    if (err == noErr) {
        (*outDialog)->typeList = inTypeList;
        (*outDialog)->filterProc = inFilterProc;
    }
    return err;
}

OSStatus NavCreatePutFileDialog(const NavDialogCreationOptions* inOptions, OSType inFileType, OSType inFileCreator,
                                NavEventProcPtr inEventProc, void* inClientData, NavDialogRef* outDialog)
{
    const OSStatus err = Make(inOptions, NavChooserKind::PutFile, inEventProc, inClientData, outDialog);
    if (err == noErr) {
        (*outDialog)->fileType = inFileType;
        (*outDialog)->fileCreator = inFileCreator;
    }
    return err;
}

OSStatus NavCreateChooseFolderDialog(const NavDialogCreationOptions* inOptions, NavEventProcPtr inEventProc,
                                     NavObjectFilterProcPtr inFilterProc, void* inClientData, NavDialogRef* outDialog)
{
    const OSStatus err = Make(inOptions, NavChooserKind::ChooseFolder, inEventProc, inClientData, outDialog);
    if (err == noErr)
        (*outDialog)->filterProc = inFilterProc;
    return err;
}

OSStatus NavCreateAskSaveChangesDialog(const NavDialogCreationOptions* inOptions, NavAskSaveChangesAction inAction,
                                       NavEventProcPtr inEventProc, void* inClientData, NavDialogRef* outDialog)
{
    const OSStatus err = Make(inOptions, NavChooserKind::AskSaveChanges, inEventProc, inClientData, outDialog);
    if (err == noErr)
        (*outDialog)->chooser.saveAction = inAction;
    return err;
}

OSStatus NavCreateAskDiscardChangesDialog(const NavDialogCreationOptions* inOptions, NavEventProcPtr inEventProc,
                                          void* inClientData, NavDialogRef* outDialog)
{
    return Make(inOptions, NavChooserKind::AskDiscardChanges, inEventProc, inClientData, outDialog);
}

OSStatus NavDialogRun(NavDialogRef inDialog)
{
    if (!Live(inDialog) || inDialog->running)
        return paramErr;
    NavDialogRec& dialog = *inDialog;
    NavChooserRec& chooser = dialog.chooser;
    dialog.running = true;
    dialog.cancelledByCaller = dialog.terminatedByCaller = false;
    chooser.userAction = kNavUserActionNone;
    chooser.paths.clear();
    chooser.replacing = false;
    chooser.showChoice = kNavAllKnownFiles;
    chooser.showType = 0;
    chooser.popupItem = 0;
    dialog.customRect = Rect{0, 0, 0, 0};
    Tell(inDialog, kNavCBCustomize);
    const Rect area = dialog.customRect;
    const bool hasArea = area.bottom > area.top && area.right > area.left && area.top >= 0 && area.left >= 0;
    if (!hasArea)
        dialog.customRect = Rect{0, 0, 0, 0};
    chooser.customRect = dialog.customRect;
    if (hasArea) {
        // A dialog with no items, so that item lists can be added to it; hidden until the backend shows it.
        const uint8_t noItems[2] = {0xFF, 0xFF};
        Handle items = NewHandle(sizeof noItems);
        const Rect bounds = AreaWindowBounds(area);
        if (items) {
            std::memcpy(*items, noItems, sizeof noItems);
            if (DialogRef custom = NewDialog(nullptr, &bounds, nullptr, false, kWindowModalDialogProc, 0, false, 0, items)) {
                ControlRef root = 0;
                if (GetRootControl(GetDialogWindow(custom), &root) != noErr)
                    CreateRootControl(GetDialogWindow(custom), &root);
                chooser.customArea = GetDialogWindow(custom);
            }
            DisposeHandle(items);
        }
    }
    dialog.firstCustomItem = -1;
    Tell(inDialog, kNavCBStart);
    if (chooser.customArea && !Cancelled(inDialog))
        Tell(inDialog, kNavCBAdjustRect);   // the chooser has placed its area: controls go to their places
    OSStatus err = noErr;
    if (dialog.cancelledByCaller || dialog.terminatedByCaller) {
        chooser.userAction = kNavUserActionCancel;
    } else {
        err = DisplayRunFileChooser(&chooser);
        if (dialog.cancelledByCaller || dialog.terminatedByCaller)
            chooser.userAction = kNavUserActionCancel;
        if (err == userCanceledErr || chooser.userAction == kNavUserActionNone) {
            chooser.userAction = kNavUserActionCancel;
            err = noErr;
        }
        if (err != noErr)
            chooser.userAction = kNavUserActionCancel;
    }
    if (chooser.userAction == kNavUserActionCancel)
        chooser.paths.clear();
    const NavUserAction action = chooser.userAction;
    if (err == noErr && (action == kNavUserActionOpen || action == kNavUserActionSaveAs ||
                         action == kNavUserActionChoose)) {
        Tell(inDialog, kNavCBAccept);
        if (dialog.cancelledByCaller) {
            chooser.userAction = kNavUserActionCancel;
            chooser.paths.clear();
        }
    }
    Tell(inDialog, kNavCBUserAction);
    Tell(inDialog, kNavCBTerminate);
    if (chooser.customArea) {
        DisposeDialog(GetDialogFromWindow(chooser.customArea));
        chooser.customArea = 0;
    }
    dialog.running = false;
    dialog.ran = true;
    return err;
}

NavUserAction NavDialogGetUserAction(NavDialogRef inDialog)
{
    return Live(inDialog) ? inDialog->chooser.userAction : kNavUserActionNone;
}

OSStatus NavDialogGetReply(NavDialogRef inDialog, NavReplyRecord* outReply)
{
    if (!Live(inDialog) || !outReply || !inDialog->ran)
        return paramErr;
    const NavChooserKind kind = inDialog->chooser.kind;
    if (kind == NavChooserKind::AskSaveChanges || kind == NavChooserKind::AskDiscardChanges)
        return paramErr;
    if (inDialog->chooser.userAction == kNavUserActionCancel) {
        *outReply = NavReplyRecord{};
        return userCanceledErr;
    }
    return ReplyOf(inDialog, outReply);
}

CFStringRef NavDialogGetSaveFileName(NavDialogRef inDialog)
{
    if (!Live(inDialog) || inDialog->chooser.kind != NavChooserKind::PutFile)
        return nullptr;
    if (inDialog->saveNameString)
        CFRelease(inDialog->saveNameString);
    inDialog->saveNameString = CFStringCreateWithCString(nullptr, inDialog->chooser.saveFileName.c_str(),
                                                         kCFStringEncodingUTF8);
    return inDialog->saveNameString;
}

OSStatus NavDialogSetSaveFileName(NavDialogRef inDialog, CFStringRef inFileName)
{
    if (!Live(inDialog) || inDialog->chooser.kind != NavChooserKind::PutFile || !inFileName)
        return paramErr;
    inDialog->chooser.saveFileName = CFStringToUTF8(inFileName);
    return noErr;
}

WindowRef NavDialogGetWindow(NavDialogRef inDialog)
{
    return Live(inDialog) ? inDialog->chooser.customArea : WindowRef{};
}

Boolean NavChooserSetCustomArea(NavChooserRec* chooser, const Rect* area)
{
    if (!chooser || !area || !Live(chooser->dialog) || !chooser->dialog->running || !chooser->customArea)
        return false;
    NavDialogRef dialog = chooser->dialog;
    if (Cancelled(dialog) || area->bottom <= area->top || area->right <= area->left || area->top < 0 ||
        area->left < 0)
        return false;
    SizeWindow(chooser->customArea, area->right, area->bottom, true);
    dialog->customRect = *area;
    chooser->customRect = *area;
    Tell(dialog, kNavCBAdjustRect);
    return !Cancelled(dialog);
}

Boolean NavChooserChoosePopupItem(NavChooserRec* chooser, int16_t item)
{
    if (!chooser || !Live(chooser->dialog) || !chooser->dialog->running || item < 1 ||
        size_t(item) > chooser->popupItems.size())
        return false;
    NavDialogRef dialog = chooser->dialog;
    if (Cancelled(dialog))
        return false;
    chooser->popupItem = item;
    chooser->showType = 0;
    NavMenuItemSpec spec{};
    const std::string& name = chooser->popupItems[size_t(item - 1)];
    spec.menuItemName[0] = uint8_t(std::min<size_t>(name.size(), 255));
    std::memcpy(spec.menuItemName + 1, name.data(), spec.menuItemName[0]);
    Tell(dialog, kNavCBPopupMenuSelect, &spec);
    return !Cancelled(dialog);
}

Boolean NavChooserCustomClick(NavChooserRec* chooser, Point globalWhere)
{
    if (!chooser || !Live(chooser->dialog) || !chooser->dialog->running)
        return false;
    NavDialogRef dialog = chooser->dialog;
    if (dialog->cancelledByCaller || dialog->terminatedByCaller)
        return false;
    EventRecord event{};
    event.what = mouseDown;
    event.when = TickCount();
    event.where = globalWhere;
    Tell(dialog, kNavCBEvent, &event);
    return !dialog->cancelledByCaller && !dialog->terminatedByCaller;
}

void NavDialogDispose(NavDialogRef inDialog)
{
    if (!Live(inDialog) || inDialog->running)
        return;
    gDialogs.erase(inDialog);
    if (inDialog->saveNameString)
        CFRelease(inDialog->saveNameString);
    delete inDialog;
}

OSErr NavDisposeReply(NavReplyRecord* inReply)
{
    if (!inReply)
        return paramErr;
    AEDisposeDesc(&inReply->selection);
    if (inReply->saveFileName)
        CFRelease(inReply->saveFileName);
    inReply->saveFileName = nullptr;
    inReply->validRecord = false;
    return noErr;
}

OSErr NavCompleteSave(const NavReplyRecord* inReply, NavTranslationOptions)
{
    if (!inReply || !inReply->validRecord || inReply->selection.descriptorType != typeAEList)
        return paramErr;
    return noErr;
}

OSErr NavCustomControl(NavDialogRef inDialog, NavCustomControlMessage inSelector, void* ioParms)
{
    if (!Live(inDialog))
        return paramErr;
    NavChooserRec& chooser = inDialog->chooser;
    switch (inSelector) {
    case kNavCtlCancel:
        inDialog->cancelledByCaller = true;
        return noErr;
    case kNavCtlTerminate:
        inDialog->terminatedByCaller = true;
        return noErr;
    case kNavCtlAddControlList: {
        const DialogRef custom = GetDialogFromWindow(chooser.customArea);
        if (!ioParms || !custom)
            return paramErr;
        const DialogItemIndex before = CountDITL(custom);
        AppendDITL(custom, *static_cast<const Handle*>(ioParms), overlayDITL);
        const DialogItemIndex after = CountDITL(custom);
        if (after == before)
            return paramErr;   // a malformed or empty list adds nothing
        // The list's rectangles count from the area's top-left corner.
        for (DialogItemIndex item = before + 1; item <= after; item++) {
            DialogItemType type = 0;
            Handle handle;
            Rect box{};
            GetDialogItem(custom, item, &type, &handle, &box);
            OffsetRect(&box, inDialog->customRect.left, inDialog->customRect.top);
            SetDialogItem(custom, item, type, handle, &box);
        }
        if (inDialog->firstCustomItem < 0)
            inDialog->firstCustomItem = before;
        return noErr;
    }
    case kNavCtlAddControl: {
        const auto control = static_cast<ControlRef>(reinterpret_cast<uintptr_t>(ioParms));
        ControlRef root = 0;
        if (!chooser.customArea || !IsValidControlHandle(control) || GetRootControl(chooser.customArea, &root) != noErr)
            return paramErr;
        return HIViewAddSubview(root, control);
    }
    case kNavCtlSelectAllType: {
        if (!ioParms || chooser.kind != NavChooserKind::GetFile)
            return paramErr;
        const NavPopupMenuItem choice = *static_cast<const NavPopupMenuItem*>(ioParms);
        if (choice != kNavAllKnownFiles && choice != kNavAllReadableFiles && choice != kNavAllFiles)
            return paramErr;
        chooser.showChoice = choice;
        chooser.showType = 0;
        chooser.popupItem = 0;
        return noErr;
    }
    case kNavCtlSelectCustomType: {
        if (!ioParms || chooser.kind != NavChooserKind::GetFile)
            return paramErr;
        const auto* spec = static_cast<const NavMenuItemSpec*>(ioParms);
        const std::string name(reinterpret_cast<const char*>(spec->menuItemName + 1), spec->menuItemName[0]);
        const auto own = std::find(chooser.popupItems.begin(), chooser.popupItems.end(), name);
        if (own != chooser.popupItems.end()) {
            chooser.popupItem = int16_t(own - chooser.popupItems.begin() + 1);
            chooser.showType = 0;
            return noErr;
        }
        const OSType type = spec->menuType;
        if (type == 0 || type == kNavAnyFileType || !TypeListNames(inDialog->typeList, type))
            return paramErr;
        chooser.showType = type;
        chooser.popupItem = 0;
        return noErr;
    }
    case kNavCtlGetFirstControlID:
        if (!ioParms)
            return paramErr;
        *static_cast<DialogItemIndex*>(ioParms) = inDialog->firstCustomItem < 0 ? 0 : inDialog->firstCustomItem;
        return noErr;
    case kNavCtlGetEditFileName: {
        if (!ioParms || chooser.kind != NavChooserKind::PutFile)
            return paramErr;
        auto* name = static_cast<unsigned char*>(ioParms);
        const size_t length = std::min<size_t>(chooser.saveFileName.size(), 255);
        name[0] = static_cast<unsigned char>(length);
        std::memcpy(name + 1, chooser.saveFileName.data(), length);
        return noErr;
    }
    case kNavCtlSetEditFileName: {
        if (!ioParms || chooser.kind != NavChooserKind::PutFile)
            return paramErr;
        const auto* name = static_cast<const unsigned char*>(ioParms);
        chooser.saveFileName.assign(reinterpret_cast<const char*>(name + 1), name[0]);
        return noErr;
    }
    case kNavCtlGetLocation: {
        if (!ioParms || chooser.paths.empty())
            return paramErr;
        std::string folder = chooser.paths.front();
        struct stat info;
        if (chooser.kind != NavChooserKind::PutFile && stat(folder.c_str(), &info) == 0 && !S_ISDIR(info.st_mode))
            folder = folder.substr(0, std::max<size_t>(folder.rfind('/'), 1));
        FSRef ref{};
        if (OSErr err = FSPathMakeRef(reinterpret_cast<const UInt8*>(folder.c_str()), &ref, nullptr))
            return err;
        return AECreateDesc(typeFSRef, &ref, sizeof ref, static_cast<AEDesc*>(ioParms));
    }
    default: return paramErr;
    }
}

Boolean NavDialogOffersItem(NavDialogRef inDialog, const char* path, Boolean* browseOnly)
{
    if (browseOnly)
        *browseOnly = false;
    if (!Live(inDialog) || !path)
        return false;
    struct stat info;
    if (stat(path, &info) != 0)
        return false;
    const std::string item = path;
    const std::string leaf = item.substr(item.rfind('/') + 1);
    if (!leaf.empty() && leaf[0] == '.' && !(inDialog->chooser.optionFlags & kNavAllowInvisibleFiles))
        return false;
    const bool folder = S_ISDIR(info.st_mode);
    switch (inDialog->chooser.kind) {
    case NavChooserKind::GetFile:
        if (folder) {
            if (browseOnly)
                *browseOnly = true;
            return true;   // every folder can be opened to look inside, whatever the filter
        }
        if (!S_ISREG(info.st_mode))
            return false;
        {
            FSRef ref{};
            FSCatalogInfo catalog{};
            if (FSPathMakeRef(reinterpret_cast<const UInt8*>(path), &ref, nullptr) != noErr ||
                FSGetCatalogInfo(&ref, kFSCatInfoFinderInfo, &catalog, nullptr, nullptr, nullptr) != noErr)
                return false;
            FInfo finder;
            std::memcpy(&finder, catalog.finderInfo, sizeof finder);
            const NavChooserRec& chooser = inDialog->chooser;
            // One of the caller's pop-up items leaves the choice to its filter.
            if (chooser.popupItem == 0 &&
                (chooser.showType != 0 ? finder.fdType != chooser.showType
                                       : chooser.showChoice != kNavAllFiles && !TypeListOffers(inDialog->typeList, finder.fdType)))
                return false;
        }
        return FilterOffers(inDialog, item, false);
    case NavChooserKind::ChooseFolder:
        return folder && FilterOffers(inDialog, item, true);
    case NavChooserKind::PutFile:
        if (browseOnly)
            *browseOnly = true;
        return folder;
    default: return false;
    }
}
