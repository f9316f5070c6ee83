// Navigation.h - the file chooser: open a file, save a file, choose a folder, and the questions whether
// to save or discard a document's changes.
//
// A dialog is made by one of the NavCreate... calls, run modally by NavDialogRun, read by
// NavDialogGetUserAction and NavDialogGetReply, and freed by NavDialogDispose. What the user sees is the
// display backend's (its RunFileChooser slot, given a NavChooserRec): the desktop's own chooser, or the
// headless backend's modal scripts. This layer decides what may be chosen: a file is offered when its type
// is in the dialog's type list ('????' stands for every type) and the filter procedure answers true;
// folders are offered to browse whatever the filter, and to choose as a folder when the filter answers
// true; names starting with '.' only with kNavAllowInvisibleFiles.
//
// Around the backend's run the event procedure hears, in order: kNavCBCustomize (it may ask for a custom
// area by writing customRect's bottom and right), kNavCBStart, kNavCBAdjustRect once when there is a
// custom area, kNavCBEvent for each click in the custom area and kNavCBAdjustRect each time the area
// changes size while the chooser is up, and after the user's answer kNavCBAccept (open, save or choose
// only), kNavCBUserAction and kNavCBTerminate. NavCustomControl with kNavCtlCancel from Start, an Event,
// an AdjustRect or Accept cancels the dialog.
//
// Custom area. Its rectangles are in the chooser window's local coordinates: Customize is offered
// customRect = {kNavCustomAreaTop, kNavCustomAreaLeft, 0, 0} (bottom and right 0: no area yet). When
// Customize leaves a non-empty customRect, the run makes a hidden modal window whose local coordinates
// are the chooser's, its content running from (0, 0) to customRect's bottom-right corner (the backend
// shows the customRect part of it with its chooser): NavDialogGetWindow and every NavCBRec's window, from
// Start to Terminate, with a root control into which the caller puts toolbox controls at customRect's
// place. The backend reports clicks in it through NavChooserCustomClick and size changes through
// NavChooserSetCustomArea; the window grows to the new bottom-right corner and AdjustRect tells the
// event procedure the new customRect. The window is disposed of, with its controls, after Terminate.
// It is a dialog's (GetDialogFromWindow) that starts with no items: kNavCtlAddControlList overlays an item
// list on it, its items' rectangles taken from customRect's top-left corner, and kNavCtlGetFirstControlID
// answers the first added item's 0-based number as FindDialogItem counts (0 before any list), so that
// FindDialogItem - first + 1 numbers the custom items from 1. kNavCtlAddControl embeds one control (made in
// the area's window, or in another window, with which it then moves) in the root at its own bounds. A
// nib's view moves in with HIViewAddSubview onto the window's root control.
//
// The show pop-up of an open dialog: what it offers starts as the type list; kNavCtlSelectAllType with
// kNavAllFiles offers every type, kNavAllKnownFiles and kNavAllReadableFiles the type list (this layer
// knows no translations); kNavCtlSelectCustomType offers only one type of the type list. Every choice
// keeps the filter procedure's say. The creation options' popupExtension (a CFArray of CFStrings) adds the
// caller's own items to the pop-up, after its general ones: the caller's formats. While one of them is
// chosen every type is offered and the filter procedure alone decides; choosing one (the user, through the
// backend's NavChooserChoosePopupItem) tells the event procedure kNavCBPopupMenuSelect, whose eventDataParms
// is a NavMenuItemSpec holding the item's name (creator and type 0), so that it can change what its filter
// shows. kNavCtlSelectCustomType with a NavMenuItemSpec whose menuItemName is one of them chooses it without
// telling. Item names are compared whole, as UTF-8.
//
// Replies: the selection is a list of typeFSRef items (AEGetNthPtr also gives them as typeFSS): the
// chosen files, the chosen folder, or for a save the folder to save in, with the name in saveFileName.
// NavDialogGetReply answers userCanceledErr when the user cancelled. Main thread only.
#pragma once

#include "toolbox/Types.h"
#include "toolbox/appleevents/AEDataModel.h"
#include "toolbox/cf/CFArray.h"
#include "toolbox/cf/CFString.h"
#include "toolbox/files/Files.h"
#include "toolbox/memory/Handles.h"
#include "toolbox/quickdraw/Palettes.h"   // WindowRef

#include <cstdint>
#include <string>
#include <vector>

using NavDialogRef = struct NavDialogRec*;

enum : OSType { kNavGenericSignature = FOUR_CHAR_CODE("****"), kNavAnyFileType = FOUR_CHAR_CODE("????") };

using NavDialogOptionFlags = uint32_t;
enum : NavDialogOptionFlags {
    kNavNoTypePopup = 0x00000001,
    kNavDontAutoTranslate = 0x00000002,
    kNavDontAddTranslateItems = 0x00000004,
    kNavAllFilesInPopup = 0x00000010,
    kNavAllowStationery = 0x00000020,
    kNavAllowPreviews = 0x00000040,
    kNavAllowMultipleFiles = 0x00000080,
    kNavAllowInvisibleFiles = 0x00000100,
    kNavDontConfirmReplacement = 0x00010000,
    kNavPreserveSaveFileExtension = 0x00020000,
    kNavDefaultNavDlogOptions = kNavDontAddTranslateItems | kNavAllowStationery | kNavAllowPreviews |
                                kNavAllowMultipleFiles,
};

using NavUserAction = uint32_t;
enum : NavUserAction {
    kNavUserActionNone = 0,
    kNavUserActionCancel = 1,
    kNavUserActionOpen = 2,
    kNavUserActionSaveAs = 3,
    kNavUserActionChoose = 4,
    kNavUserActionSaveChanges = 6,
    kNavUserActionDontSaveChanges = 7,
    kNavUserActionDiscardChanges = 8,
};

using NavAskSaveChangesAction = uint32_t;
enum : NavAskSaveChangesAction {
    kNavSaveChangesClosingDocument = 1,
    kNavSaveChangesQuittingApplication = 2,
    kNavSaveChangesOther = 0,
};

using NavEventCallbackMessage = int32_t;
constexpr int16_t kNavCustomAreaTop = 8;    // where the custom area starts in the chooser's window
constexpr int16_t kNavCustomAreaLeft = 8;

enum : NavEventCallbackMessage {
    kNavCBEvent = 0,
    kNavCBCustomize = 1,
    kNavCBStart = 2,
    kNavCBTerminate = 3,
    kNavCBAdjustRect = 4,
    kNavCBPopupMenuSelect = 8,   // eventData.eventDataParms: the NavMenuItemSpec of the caller's item chosen
    kNavCBAccept = 9,
    kNavCBUserAction = 12,
};

using NavCustomControlMessage = int32_t;
enum : NavCustomControlMessage {
    kNavCtlGetLocation = 7,       // parms: an AEDesc that receives the folder shown (typeFSRef)
    kNavCtlCancel = 15,
    kNavCtlAddControl = 18,       // parms: the ControlRef itself (reinterpret_cast<void*>(uintptr_t(control)))
    kNavCtlAddControlList = 19,   // parms: a Handle* to a 'DITL' image (the caller's), overlaid on the custom area
    kNavCtlGetFirstControlID = 20,   // parms: a DialogItemIndex that receives the first added item (see below)
    kNavCtlSelectCustomType = 21,    // parms: a NavMenuItemSpec naming (menuType) a type of the type list,
                                     // or (menuItemName) one of the popupExtension's items
    kNavCtlSelectAllType = 22,       // parms: a NavPopupMenuItem (kNavAllKnownFiles ...)
    kNavCtlTerminate = 30,
    kNavCtlGetEditFileName = 23,  // parms: a Str255 that receives the save name (UTF-8, cut to 255 bytes)
    kNavCtlSetEditFileName = 24,  // parms: a length-prefixed UTF-8 name
};

// The show pop-up's general choices.
using NavPopupMenuItem = uint16_t;
enum : NavPopupMenuItem { kNavAllKnownFiles = 0, kNavAllReadableFiles = 1, kNavAllFiles = 2 };

// A choice of the show pop-up: by type, menuType one of the dialog's types (menuCreator is not read); or by
// name, menuItemName (length-prefixed UTF-8) one of the popupExtension's items.
struct NavMenuItemSpec {
    uint16_t version;
    OSType menuCreator;
    OSType menuType;
    Str255 menuItemName;
};

using NavTranslationOptions = uint32_t;
enum : NavTranslationOptions { kNavTranslateInPlace = 0, kNavTranslateCopy = 1 };
using NavFilterModes = int16_t;
enum : NavFilterModes { kNavFilteringBrowserList = 0 };

#pragma pack(push, 2)
// OFFSET SIZE FIELD   (in a handle: the Parts build it byte by byte)
//    0    4  componentSignature: the application's creator, or kNavGenericSignature
//    4    2  reserved
//    6    2  osTypeCount
//    8   4n  osType: the types offered; kNavAnyFileType offers every type
struct NavTypeList {
    OSType componentSignature;
    int16_t reserved;
    int16_t osTypeCount;
    OSType osType[1];
};
#pragma pack(pop)
using NavTypeListHandle = THandle<NavTypeList>;

struct NavDialogCreationOptions {
    uint16_t version;
    NavDialogOptionFlags optionFlags;
    Point location;                   // (-1, -1): where the backend likes
    CFStringRef clientName;           // these strings may be null; the dialog keeps its own copies
    CFStringRef windowTitle;
    CFStringRef actionButtonLabel;
    CFStringRef cancelButtonLabel;
    CFStringRef saveFileName;         // a save's proposed name; a question's document name
    CFStringRef message;
    uint32_t preferenceKey;
    CFArrayRef popupExtension;        // open dialogs: CFStrings, the show pop-up's own items (see above)
    WindowRef parentWindow;
};

// What a filter procedure is told of an item, besides its FSSpec (theItem, typeFSS).
struct NavFileOrFolderInfo {
    uint16_t version;
    Boolean isFolder;
    Boolean visible;
    uint32_t creationDate;        // seconds since 1904, local time
    uint32_t modificationDate;
    struct {
        Boolean locked;
        Boolean resourceOpen;
        Boolean dataOpen;
        Boolean reserved1;
        uint32_t dataSize;        // bytes, saturated at 0xFFFFFFFF
        uint32_t resourceSize;
        FInfo finderInfo;
    } fileInfo;                   // zero for a folder
};

struct NavEventData {
    void* eventDataParms;         // kNavCBEvent: the event record
    int16_t itemHit;
};

struct NavCBRec {
    uint16_t version;
    NavDialogRef context;
    WindowRef window;             // the custom area's window; 0 when the dialog has none
    Rect customRect;              // the custom area, chooser-window-local (see above); Customize: as offered
    Rect previewRect;
    NavEventData eventData;
    NavUserAction userAction;     // UserAction and Accept: what the user did
};

struct NavReplyRecord {
    uint16_t version;
    Boolean validRecord;
    Boolean replacing;            // a save onto a file that exists (the user agreed to replace it)
    Boolean isStationery;
    Boolean translationNeeded;
    AEDescList selection;         // typeFSRef items
    ScriptCode keyScript;
    Handle fileTranslation;
    CFStringRef saveFileName;     // a save's name; owned by the reply
    Boolean saveFileExtensionHidden;
};

using NavEventProcPtr = void (*)(NavEventCallbackMessage callBackSelector, NavCBRec* callBackParms,
                                 void* callBackUD);
// Preview procedures are taken and never called: the chooser has no preview area.
using NavPreviewProcPtr = Boolean (*)(NavCBRec* callBackParms, void* callBackUD);
using NavObjectFilterProcPtr = Boolean (*)(AEDesc* theItem, void* info, void* callBackUD, NavFilterModes filterMode);

// version 0, kNavDefaultNavDlogOptions, location (-1, -1), every string null.
OSStatus NavGetDefaultDialogCreationOptions(NavDialogCreationOptions* outOptions);

// inOptions may be null (the defaults); inTypeList may be null (every type), and is read when the dialog
// runs (the caller keeps it until then).
OSStatus NavCreateGetFileDialog(const NavDialogCreationOptions* inOptions, NavTypeListHandle inTypeList,
                                NavEventProcPtr inEventProc, NavPreviewProcPtr inPreviewProc,
                                NavObjectFilterProcPtr inFilterProc, void* inClientData, NavDialogRef* outDialog);
OSStatus NavCreatePutFileDialog(const NavDialogCreationOptions* inOptions, OSType inFileType, OSType inFileCreator,
                                NavEventProcPtr inEventProc, void* inClientData, NavDialogRef* outDialog);
OSStatus NavCreateChooseFolderDialog(const NavDialogCreationOptions* inOptions, NavEventProcPtr inEventProc,
                                     NavObjectFilterProcPtr inFilterProc, void* inClientData, NavDialogRef* outDialog);
OSStatus NavCreateAskSaveChangesDialog(const NavDialogCreationOptions* inOptions, NavAskSaveChangesAction inAction,
                                       NavEventProcPtr inEventProc, void* inClientData, NavDialogRef* outDialog);
OSStatus NavCreateAskDiscardChangesDialog(const NavDialogCreationOptions* inOptions, NavEventProcPtr inEventProc,
                                          void* inClientData, NavDialogRef* outDialog);

// Runs the dialog to the user's answer. noErr also when the user cancelled (NavDialogGetUserAction says);
// a backend's failure passes through; paramErr for a dialog that is not live or already running.
OSStatus NavDialogRun(NavDialogRef inDialog);
NavUserAction NavDialogGetUserAction(NavDialogRef inDialog);   // kNavUserActionNone before it ran
// The reply of an open, save or choose; userCanceledErr after a cancel, paramErr before a run or for a
// question. Free it with NavDisposeReply.
OSStatus NavDialogGetReply(NavDialogRef inDialog, NavReplyRecord* outReply);
// The save name now (not retained), null for other dialogs.
CFStringRef NavDialogGetSaveFileName(NavDialogRef inDialog);
OSStatus NavDialogSetSaveFileName(NavDialogRef inDialog, CFStringRef inFileName);
// The custom area's window during a run (see above); 0 when there is none.
WindowRef NavDialogGetWindow(NavDialogRef inDialog);
void NavDialogDispose(NavDialogRef inDialog);
OSErr NavDisposeReply(NavReplyRecord* inReply);
// Completes a save after the caller wrote the file: nothing is left to translate here. paramErr for a
// reply that is not a valid one.
OSErr NavCompleteSave(const NavReplyRecord* inReply, NavTranslationOptions inHowToTranslate);
// The selectors above; paramErr for others.
OSErr NavCustomControl(NavDialogRef inDialog, NavCustomControlMessage inSelector, void* ioParms);

// ---- For display backends ----

enum class NavChooserKind : uint8_t { GetFile, PutFile, ChooseFolder, AskSaveChanges, AskDiscardChanges };

// What the backend shows, and its answer. Strings are UTF-8.
struct NavChooserRec {
    NavChooserKind kind = NavChooserKind::GetFile;
    NavDialogRef dialog = nullptr;     // for NavDialogOffersItem
    NavDialogOptionFlags optionFlags = 0;
    std::string title;
    std::string message;
    std::string clientName;
    std::string actionButtonLabel;
    std::string cancelButtonLabel;
    std::string saveFileName;          // in: the proposed name or the document's name; out (save): the name
    NavAskSaveChangesAction saveAction = kNavSaveChangesOther;
    // The answer.
    NavUserAction userAction = kNavUserActionNone;
    std::vector<std::string> paths;    // open: files; choose: the folder; save: the folder to save in
    Boolean replacing = false;         // save: the user agreed to replace the file of that name
    WindowRef customArea = 0;          // the custom area's window, or 0 (shown by the backend with the chooser)
    Rect customRect = {0, 0, 0, 0};    // the part of customArea that is the area (window-local)
    // The show pop-up's choice (open dialogs): a custom type (showType not 0) or a general choice.
    NavPopupMenuItem showChoice = kNavAllKnownFiles;
    OSType showType = 0;
    // The caller's own items of the show pop-up (UTF-8), and the one chosen: 1-based, 0 when none is (then
    // showChoice or showType holds). The backend shows the chosen one when it starts.
    std::vector<std::string> popupItems;
    int16_t popupItem = 0;
};

// For a backend: the mouse went down at globalWhere in the custom area. The event procedure hears it as
// kNavCBEvent with a mouse-down EventRecord. False when the dialog was cancelled meanwhile: the backend
// then ends its run (any answer it gives is ignored).
Boolean NavChooserCustomClick(NavChooserRec* chooser, Point globalWhere);

// For a backend: the user chose item (1-based) of the caller's pop-up items: it becomes the choice and the
// event procedure hears kNavCBPopupMenuSelect. False for an item out of range, or when the dialog was
// cancelled meanwhile (the backend then ends its run).
Boolean NavChooserChoosePopupItem(NavChooserRec* chooser, int16_t item);

// For a backend: the custom area is now area (chooser-window-local, not empty): the area's window grows or
// shrinks to its bottom-right corner and the event procedure hears kNavCBAdjustRect. False when the dialog
// has no custom area, area is empty, or the dialog was cancelled meanwhile (the backend then ends its run).
Boolean NavChooserSetCustomArea(NavChooserRec* chooser, const Rect* area);

// Whether the dialog offers the item at path (absolute): to open or choose, or, for a folder, to browse
// into in an open dialog. False for anything that does not exist.
Boolean NavDialogOffersItem(NavDialogRef inDialog, const char* path, Boolean* browseOnly);
