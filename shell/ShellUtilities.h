// ShellUtilities.h - small routines many commands share: the application's folder and folders beside it,
// window titles, text direction and justified text, probes of the system, and a Shell sort driven by
// callbacks.
//
// The application's package is its share folder (the folder holding its resources and nibs); folders
// "beside the application" are folders beside that one.
#pragma once

#include "toolbox/Types.h"
#include "toolbox/appearance/Icons.h"
#include "toolbox/cf/CFString.h"
#include "toolbox/files/Files.h"
#include "toolbox/quickdraw/QuickDraw.h"

#include <cstdint>

// The file reference of the application's package (its share folder): fnfErr (-43) when it cannot be had.
OSErr GetAppPackageFSSpec(FSSpec* spec);
// The reference of the folder holding the package; fnfErr as above.
OSErr GetAppPackageParentDir(FSRef* folder);
// The folder named name (length-prefixed) inside folder dirID of volume vRefNum: its id in *subDirID.
// paramErr (-50) for an empty name or no output; fnfErr (-43) when there is none and create is false (with
// create, the folder is made); dupFNErr (-48) when the name is a file's. Other file errors as they come.
OSErr GetSubFolder(FSVolumeRefNum vRefNum, int32_t dirID, ConstStr255Param name, int32_t* subDirID, Boolean create);
// GetSubFolder in the folder holding the application's package; the volume in *vRefNum on success.
// paramErr for no volume output.
OSErr GetAppSubFolder(ConstStr255Param name, FSVolumeRefNum* vRefNum, int32_t* dirID, Boolean create);
// The default volume and folder: those of the working directory.
struct CurrentInfoRec {
    FSVolumeRefNum vRefNum;
    int32_t dirID;
};
// Fills info with the default volume and folder; leaves it unchanged when they cannot be had.
void GetCurrentInfo(CurrentInfoRec* info);

// Cuts a length-prefixed title in place before its first colon; nothing for null or a title with no colon.
void FixWindowTitle(unsigned char* title);
// The justification itself when non-zero, else the system's line direction (0 left to right, -1 right to
// left).
int16_t GetActualJustification(int16_t justification);
// Draws length bytes of text (the current font) broken into lines at spaces (or mid-word when a word is
// wider than the box, and always after a return) inside r, clipped to it: the first baseline at the
// top plus the ascent (plus the leading with extraLeading), each further line ascent + descent + leading
// lower, until the text ends or a baseline would fall below r. Lines sit flush left (justification -2 or
// 0), flush right (-1) or centred (any other), trailing blanks not counted.
void DrawWithJustification(const void* text, int32_t length, const Rect* r, int16_t justification, Boolean extraLeading);
// False: the appearance theme is never "Aqua" here. Asked once, then kept.
Boolean HasAqua();
// True when the menu manager tells menu definitions the available screen bounds (Gestalt 'menu': bit 0 set
// and bit 4 set); kept once read; while the selector fails or bit 0 is clear, false and asked again later.
Boolean MenuManagerSendsBoundsToDefProc();
// Sorts n items (indexes 0 to n - 1) through the two callbacks only: move(from, to) with -1 the spare slot,
// greater(index) non-zero when that item sorts after the spare one. Gaps 1, 4, 13, ... (h = 3h + 1, while
// h <= n / 9). Not stable. n of 0 or 1 calls neither callback.
void ShellSort2(int32_t n, void (*move)(int32_t from, int32_t to), int16_t (*greater)(int32_t index));

// Shows the localized text of key (the main bundle's string table; the key itself when the table lacks
// it) in the one-button alert. Windowless runs write it to standard error instead.
void DisplayAlert(CFStringRef key);

// The icon reference of the bundle's resource name.icns (the caller releases it); 0 when the bundle has no
// such file or it is no icon family.
IconRef GetIconRefByName(CFStringRef name);
