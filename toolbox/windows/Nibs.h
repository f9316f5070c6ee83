// Nibs.h - window descriptions read from the application's bundle: "<name>.nib" in its resources folder,
// an XML property list, makes windows with their controls.
//
// Layout of a nib (every key not listed is ignored; a wrong type or a missing required key refuses the
// whole window with a clear error):
//   <dict>
//     windows            dict: window name -> window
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
//     signature, id      string of 4 characters, integer: the ControlID (optional; default 0, 0)
//     command            string of 4 characters: the command id (optional)
//     title              string (optional): a button's, pop-up's or group box's title, static and edit text
//     enabled, active    booleans (optional, default true)
//     default, cancel    booleans (optional): the window's default or cancel button (push or bevel buttons;
//                        one of each in the whole window)
//     controls           array of control (optional; user-pane, tabs, group-box and placard only): made
//                        inside this one, in order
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
// Titles, items and tab names are looked up in the bundle's "Localizable" strings with the nib's text as
// the default.
// Integers must fit 16 bits, rectangles must not be empty, 4-character strings must be 4 bytes of ASCII.
#pragma once

#include "toolbox/Types.h"
#include "toolbox/cf/CFBase.h"
#include "toolbox/cf/CFBundle.h"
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
// such file; coreFoundationUnknownErr (-4960) when it is not a property list or has no "windows" dict.
OSStatus CreateNibReference(CFStringRef inNibName, IBNibRef* outNibRef);
OSStatus CreateNibReferenceWithCFBundle(CFBundleRef inBundle, CFStringRef inNibName, IBNibRef* outNibRef);
void DisposeNibReference(IBNibRef inNibRef);
// Makes the hidden window named inName with its controls. kIBCarbonRuntimeCantFindObject when the nib has
// no such window; kIBCarbonRuntimeObjectNotOfRequestedType when its description is malformed (nothing
// is left made). The error text of the last refusal is NibLastError().
OSStatus CreateWindowFromNib(IBNibRef inNibRef, CFStringRef inName, WindowRef* outWindow);
const std::string& NibLastError();
