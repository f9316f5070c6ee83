// Nibs.h - window, menu and menu-bar descriptions read from the application's bundle: "<name>.nib" in its
// resources folder, an XML property list, makes windows with their controls, menus and menu bars.
//
// Layout of a nib (every key not listed is ignored; a wrong type or a missing required key refuses the
// whole window, menu or menu bar with a clear error). At least one of the three parts is present:
//   <dict>
//     windows            dict: window name -> window
//     menus              dict: menu name -> menu
//     menu-bars          dict: menu bar name -> array of menu names (of "menus"), left to right
//   window (dict):
//     class              string: "document", "modal", "movable-modal", "alert", "movable-alert", "floating"
//     title              string (optional)
//     bounds             array of 4 integers: content top, left, bottom, right (global)
//     controls           array of control (optional), made in order
//   control (dict):
//     kind               string: "push-button", "popup-button", "data-browser", "static-text", "check-box",
//                        "radio-button", "bevel-button", "edit-text", "user-pane", "scroll-bar", "slider",
//                        "little-arrows", "progress-bar", "tabs", "group-box", "placard", "separator"
//     bounds             array of 4 integers (window-local)
//     signature, id      the ControlID (optional; default 0, 0): signature a string of 4 characters or
//                        an integer from 0 to 4294967295 (the code's bytes, first in the high byte: a
//                        code holding zero bytes is written this way), id an integer
//     command            string of 4 characters: the command id (optional)
//     title              string (optional): a button's, pop-up's or group box's title, static and edit text
//     enabled, active    booleans (optional, default true)
//     visible            boolean (optional, default true): false makes the control hidden
//     default, cancel    booleans (optional): the window's default or cancel button (push or bevel buttons;
//                        one of each in the whole window)
//     controls           array of control (optional; user-pane, tabs, group-box and placard only): made
//                        inside this one, in order
//     help               array of 2 integers (optional): a 'STR#' id and a string index (from 1), the
//                        control's help tag, shown over it while the mouse rests there
//   data-browser:
//     row-height         integer (optional)
//     header-height      integer (optional)
//     selection          array of strings (optional): "only-one", "cmd-toggles"
//     columns            array of dict: property (4 characters), type ("text" or "custom"),
//                        width (integer), title (string, optional)
//   popup-button:        items (array of strings, optional), value (0..item count; default 1 with items)
//   check-box, radio-button: value (0, 1, 2 mixed; default 0), auto-toggle (boolean, default true)
//   bevel-button:        size ("small", "normal" default, "large"), behavior ("push" default, "toggles",
//                        "sticky"), icon (icon suite id), menu-id (a menu of the menu list), menu-placement
//                        ("bottom" default, "right"), menu-delay (ticks, >= 0; only with menu-id)
//   edit-text:           single-line (boolean, default false)
//   scroll-bar, slider, little-arrows, progress-bar: minimum (default 0), maximum (default 100), value
//                        (default the minimum; inside the range); scroll-bar: view-size (>= 0), live
//                        (default false); slider: tick-marks (>= 0), live (default true); little-arrows:
//                        increment (>= 1, default 1); progress-bar: indeterminate (default false)
//   tabs:                tabs (array of one or more strings: the names), size ("large" default, "small"),
//                        value (the front tab, 1..count, default 1)
//   group-box:           primary (boolean, default true)
//   menu (dict):
//     id                 integer (not 0 or -1): the menu's id
//     title              string (optional; default empty)
//     enabled            boolean (optional, default true): the menu as a whole
//     items              array of item (optional), top to bottom
//   item (dict):
//     title              string (required unless a separator)
//     separator          boolean (optional): a separator line, with no title, key, command or submenu
//     command            string of 4 characters: the command id (optional)
//     key                string of one printable character: the command key (optional)
//     modifiers          array of strings, with key only: "shift", "option", "control", "no-command"
//     mark               string (optional): "check" for the check mark, or one printable ASCII character
//     enabled            boolean (optional, default true)
//     submenu            string: the name of a menu of "menus" shown from this item (optional); made with
//                        the menu and put into the submenu list; a menu may not hold itself
// Titles, items, tab names and menu texts are looked up in the bundle's "Localizable" strings with the
// nib's text as the default.
// Integers must fit 16 bits, rectangles must not be empty, 4-character strings must be 4 bytes of ASCII.
#pragma once

#include "toolbox/Types.h"
#include "toolbox/cf/CFBase.h"
#include "toolbox/cf/CFBundle.h"
#include "toolbox/memory/Handles.h"
#include "toolbox/menus/Menus.h"
#include "toolbox/quickdraw/Palettes.h"   // WindowRef

#include <string>

struct OpaqueIBNibRef;
using IBNibRef = OpaqueIBNibRef*;

enum : OSStatus {
    kIBCarbonRuntimeCantFindNibFile = -10960,
    kIBCarbonRuntimeObjectNotOfRequestedType = -10961,
    kIBCarbonRuntimeCantFindObject = -10962,
    coreFoundationUnknownErr = -4960,
};

// Reads "<name>.nib" of the main bundle (or bundle). kIBCarbonRuntimeCantFindNibFile when there is no
// such file; coreFoundationUnknownErr (-4960) when it is not a property list, has none of "windows",
// "menus" and "menu-bars", or one of them is not a dict.
OSStatus CreateNibReference(CFStringRef inNibName, IBNibRef* outNibRef);
OSStatus CreateNibReferenceWithCFBundle(CFBundleRef inBundle, CFStringRef inNibName, IBNibRef* outNibRef);
void DisposeNibReference(IBNibRef inNibRef);
// Makes the hidden window named inName with its controls. kIBCarbonRuntimeCantFindObject when the nib has
// no such window (or no windows); kIBCarbonRuntimeObjectNotOfRequestedType when its description is malformed (nothing
// is left made). The error text of the last refusal is NibLastError().
OSStatus CreateWindowFromNib(IBNibRef inNibRef, CFStringRef inName, WindowRef* outWindow);
// Makes the menu named inName with its submenus (each put into the submenu list, InsertMenu hierMenu);
// the menu itself is in no list. kIBCarbonRuntimeCantFindObject when the nib has no such menu;
// kIBCarbonRuntimeObjectNotOfRequestedType when it or a submenu is malformed (no menu is left made).
OSStatus CreateMenuFromNib(IBNibRef inNibRef, CFStringRef inName, MenuRef* outMenuRef);
// Makes every menu of the menu bar inName (and their submenus, as above) and answers the bar's list as
// GetMenuBar gives it (a 16-bit count, then each menu's 32-bit reference), for SetMenuBar; the caller
// disposes of the handle, the menus stay. The errors of CreateMenuFromNib; a bar listing a menu twice or
// two menus with one id is malformed.
OSStatus CreateMenuBarFromNib(IBNibRef inNibRef, CFStringRef inName, Handle* outMenuBar);
// CreateMenuBarFromNib, then SetMenuBar with the list (the menu bar is unchanged on an error).
OSStatus SetMenuBarFromNib(IBNibRef inNibRef, CFStringRef inName);
const std::string& NibLastError();
