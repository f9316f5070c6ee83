// NavDialogs.h - the application's file dialogs over the toolbox file chooser: the open dialog with its
// file filters and custom areas, the folder chooser, the save dialog, the version-6 choice of the document
// and library save dialogs, and the name extensions of the application's files.
//
// | function / global                                      | status |
// |--------------------------------------------------------|--------|
// | NSGetFile, NSGetFolder, NSPutFile, NewOpenHandle        | built  |
// | NSOpenDialogOptions, NSReleaseDialogOptions,           | built  |
// | NSRunOpenDialog, NSFileNameExtension                   |        |
// | NSSimpleFileFilter, NSFileFilter, ColorPaletteFilesFilter, LayoutFilesFilter, CurveFitFilesFilter, | |
// | LibFilesFilesFilter                                    | built  |
// | DocumentSaveCallbackProc, LibrarySaveCallbackProc,     | built  |
// | NSLinkItemProc, NSPreItemProc, NSBreakLinkItemProc,    |        |
// | GetNSItemHandle                                        |        |
// | AddDocumentExtension, AddLibraryExtension,             | built  |
// | AddColorPaletteExtension, ChangeDocumentExtension,     |        |
// | ChangeLibraryExtension                                 |        |
// | bLinkImportFile, whatLayoutPartsToLoad                 | built  |
//
// Every dialog reports in a FileParamRec: good is 1 only when a file (or folder) was chosen. Names chosen
// or typed in a save dialog are taken as one leaf inside the chosen folder: a name holding '/' or NUL, or
// "." or "..", is refused (good 0), so no name reaches outside its folder. A proposed name (a document's
// title) has its '/' shown as '-'.
//
// Main thread only: the dialogs are modal, their callbacks re-enter on the same thread, and the globals
// belong to the one dialog that runs.
#pragma once

#include "UI_Sources/UIFile/File7Class.h"
#include "toolbox/controls/Controls.h"
#include "toolbox/files/Navigation.h"
#include "toolbox/windows/Nibs.h"

#include <cstdint>
#include <string>

constexpr OSType kAppCreator = FOUR_CHAR_CODE("VAZ7");

// 1 when the user ticked the link box of the text open dialog; cleared whenever an import format is chosen.
extern uint8_t bLinkImportFile;
// The layout parts to load (bit 0 templates, bit 1 backgrounds, bit 2 the colour set); never 0. Starts 7.
extern uint8_t whatLayoutPartsToLoad;

// The user data of the document and library save dialogs; the caller keeps it for the dialog, cleared.
struct SaveFormatChoiceRec {
    IBNibRef nib = nullptr;          // the custom area's nib, from Customize to Start
    WindowRef nibWindow = 0;         // its "Custom Area" window, from Customize to Start
    ControlRef checkbox = 0;         // the version-6 box {'cmpd', 100} in the dialog's custom area
    ControlRef customView = 0;       // the view that moves with the custom area
    uint8_t documentVersion6 = 0;    // the choices: 1 saves in the version-6 format
    uint8_t libraryVersion6 = 0;
};

// For the application's other open dialogs (the import dialog): the options NSGetFile sets (the strings
// are the caller's to release with NSReleaseDialogOptions), and the run of a dialog made from them that
// fills the record from its first item as NSGetFile does. Answers good.
void NSOpenDialogOptions(const FileParamRec* pb, const unsigned char* actionLabel, NavDialogCreationOptions* options);
void NSReleaseDialogOptions(NavDialogCreationOptions* options);
int16_t NSRunOpenDialog(NavDialogRef dialog, FileParamRec* pb);
// The name extension of the file (after its name's last full stop, without it; empty when none).
std::string NSFileNameExtension(const FSSpec& spec);

// The open dialog's type list: signature, the record's typeCount types, then '????' and a zero type; null
// when typeCount is 0 (or memory runs out). The caller frees it.
NavTypeListHandle NewOpenHandle(const FileParamRec* pb, OSType signature);

// The open dialog: filter, event procedure, preview procedure and action-button label (length-prefixed
// UTF-8) may each be null; without a filter a type list is judged by NSSimpleFileFilter. Answers good;
// on a choice fills spec, utf8Name, unicodeName, parentRef, scriptCode, chosenType and chosenFlags.
int16_t NSGetFile(FileParamRec* pb, NavObjectFilterProcPtr filter, NavEventProcPtr eventProc,
                  NavPreviewProcPtr preview, const unsigned char* actionLabel);
// The folder chooser: spec names the chosen folder. Answers good.
int16_t NSGetFolder(FileParamRec* pb, NavEventProcPtr eventProc, const unsigned char* actionLabel);
// The save dialog for fileType, proposing utf8Name, with the event procedure and its user data (either
// may be null). Answers 1 when the dialog ran without an error, a cancel included; good says whether a
// file was chosen: then spec names it (a file that may not exist yet), utf8Name and unicodeName hold the
// name, parentRef the folder, replacing whether a file of that name is there, chosenFlags its Finder flags.
int16_t NSPutFile(FileParamRec* pb, NavEventProcPtr eventProc, void* userData);

// The number of the item under the mouse among the dialog's custom items (1-based) and its
// control, or -1 when the mouse is over none.
int16_t GetNSItemHandle(const NavCBRec* parms, ControlRef* control);

// Filters: every one shows folders and items that are not files; the user data is the type list handle.
Boolean NSSimpleFileFilter(AEDesc* item, void* info, void* userData, NavFilterModes mode);
Boolean NSFileFilter(AEDesc* item, void* info, void* userData, NavFilterModes mode);
Boolean ColorPaletteFilesFilter(AEDesc* item, void* info, void* userData, NavFilterModes mode);
Boolean LayoutFilesFilter(AEDesc* item, void* info, void* userData, NavFilterModes mode);
Boolean CurveFitFilesFilter(AEDesc* item, void* info, void* userData, NavFilterModes mode);
Boolean LibFilesFilesFilter(AEDesc* item, void* info, void* userData, NavFilterModes mode);

// The version-6 box of the save dialogs (user data a SaveFormatChoiceRec): a click on it toggles it and
// swaps the proposed name's extension; accepting over a locked file shows alert message 1011 and cancels.
void DocumentSaveCallbackProc(NavEventCallbackMessage selector, NavCBRec* parms, void* userData);
void LibrarySaveCallbackProc(NavEventCallbackMessage selector, NavCBRec* parms, void* userData);
// The custom areas of the open dialogs: the link box of text files ('DITL' 6050), the three layout part
// boxes (6051, at least one stays on) and the button that cancels the dialog (6052). Their items' controls
// get the ids {'cust', n}, n counting the custom items from 1, so that scripts and tests can find them.
void NSLinkItemProc(NavEventCallbackMessage selector, NavCBRec* parms, void* userData);
void NSPreItemProc(NavEventCallbackMessage selector, NavCBRec* parms, void* userData);
void NSBreakLinkItemProc(NavEventCallbackMessage selector, NavCBRec* parms, void* userData);

// Extensions of length-prefixed UTF-8 names (at most 255 bytes; a long name is cut before the extension,
// on a character boundary): the other version's extension goes when the name ends with it (any case), and
// the wanted one is added unless the name ends with it (any case).
void AddDocumentExtension(unsigned char* name, bool version6);     // ".qv6" or ".qv7"
void AddLibraryExtension(unsigned char* name, bool version6);      // ".lb6" or ".lb7"
void AddColorPaletteExtension(unsigned char* name);                // ".qpl" unless present
