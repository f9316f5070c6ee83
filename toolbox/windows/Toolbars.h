// Toolbars.h - toolbars: a strip of items across the top of a window's content, below the menu strip,
// drawn by the toolbox the same way on every display.
//
// A toolbar (HIToolbarRef, a 32-bit id; 0 is none) has an identifier, attributes and an event target on
// which its delegate answers the toolbar events below: the identifiers shown by default, the identifiers
// the user may add, and the item for an identifier. The arrangement (the identifiers in order) is the
// user's when the toolbar saves its configuration: it is kept in the application's preferences under the
// toolbar's identifier, as an array of strings. A stored value that is no array gives the defaults; an
// entry that is no string, names neither a default nor an allowed item, or repeats an item that may
// appear once, is skipped.
//
// One toolbar may serve many windows. Each window that shows it has its own strip: a pane 48 pixels high
// (kToolbarStripHeight) at the top of the port, the width of the window, holding one view per item of the
// arrangement, left to right, each 40 x 40 (kToolbarItemSize). The items of a strip are made for that
// window (the delegate's create-item event, per identifier) and released with the strip. An item's view is
// the control its create-view event answers, sized by the control's size constraints (its own size when
// nobody answers them; never more than 40 high); without one, an
// item with a command gets a large bevel button showing its icon (or its label) that sends the command
// (kHICommandFromControl) when clicked. Spaces are 8 pixels, separators 12 (a line in the middle),
// flexible spaces share what the row leaves (16 each at least). The strip sits in the port as any
// control does: the window's owner keeps its own drawing below it (GetWindowToolbarHeight) and leaves
// presses on it (IsWindowToolbarControl) to the standard handling, which tracks the view.
//
// A secondary click in the strip of a configurable toolbar offers "Customize Toolbar…", which runs the
// customize dialog (HIToolbarRunCustomizeSheet).
//
// This file sits above the Control Manager and the Menu Manager: it lays out controls and pops up menus.
#pragma once

#include "toolbox/Types.h"
#include "toolbox/cf/CFArray.h"
#include "toolbox/cf/CFBase.h"
#include "toolbox/events/CarbonEvents.h"
#include "toolbox/quickdraw/Palettes.h"   // WindowRef

#include <cstddef>
#include <cstdint>

using HIToolbarRef = uint32_t;
using HIToolbarItemRef = uint32_t;
using OptionBits = uint32_t;

constexpr int16_t kToolbarStripHeight = 48;   // an item's 40 and 4 above and below
constexpr int16_t kToolbarItemSize = 40;

// Toolbar attributes.
enum : OptionBits {
    kHIToolbarNoAttributes = 0,
    kHIToolbarIsConfigurable = 1u << 0,
    kHIToolbarAutoSavesConfig = 1u << 1,
};
// Item attributes.
enum : OptionBits {
    kHIToolbarItemNoAttributes = 0,
    kHIToolbarItemAllowDuplicates = 1u << 0,
    kHIToolbarItemCantBeRemoved = 1u << 1,
    kHIToolbarItemAnchoredLeft = 1u << 2,
};

// The toolbox's own items, made by the toolbar itself: spaces and the separator (no view), print (the
// command 'prnt') and fonts (the command 'shfp').
extern const CFStringRef kHIToolbarSpaceIdentifier;           // "org.corvantine.toolbar.space"
extern const CFStringRef kHIToolbarFlexibleSpaceIdentifier;   // "org.corvantine.toolbar.flexiblespace"
extern const CFStringRef kHIToolbarSeparatorIdentifier;       // "org.corvantine.toolbar.separator"
extern const CFStringRef kHIToolbarPrintItemIdentifier;       // "org.corvantine.toolbar.print"
extern const CFStringRef kHIToolbarFontsItemIdentifier;       // "org.corvantine.toolbar.fonts"

enum : uint32_t {
    // Sent to the toolbar's target (its delegate).
    kEventClassToolbar = FOUR_CHAR_CODE("tbar"),
    kEventToolbarGetDefaultIdentifiers = 1,      // fill kEventParamMutableArray with identifiers
    kEventToolbarGetAllowedIdentifiers = 2,      // likewise
    kEventToolbarCreateItemWithIdentifier = 3,   // identifier and config data in; kEventParamToolbarItem out
    kEventToolbarCreateItemFromDrag = 4,         // a drag in; no item is ever made from one here
    kEventToolbarGetSelectableIdentifiers = 10,
    // Sent to an item's target.
    kEventClassToolbarItem = FOUR_CHAR_CODE("tbit"),
    kEventToolbarItemCreateCustomView = 6,       // kEventParamWindowRef in; kEventParamControlRef out
    kEventToolbarItemReleased = 100,             // the item goes: its owner frees what it holds for it
    // Sent to a view's target: min and max sizes in, possibly rewritten.
    kEventParamMinimumSize = FOUR_CHAR_CODE("mnsz"),   // typeQDPoint: v height, h width
    kEventParamMaximumSize = FOUR_CHAR_CODE("mxsz"),
    kEventParamMutableArray = FOUR_CHAR_CODE("marr"),
    kEventParamToolbarItemIdentifier = FOUR_CHAR_CODE("tbii"),
    kEventParamToolbarItemConfigData = FOUR_CHAR_CODE("tbid"),
    kEventParamToolbarItem = FOUR_CHAR_CODE("tbit"),
    kEventParamToolbar = FOUR_CHAR_CODE("tbar"),
    typeCFMutableArrayRef = FOUR_CHAR_CODE("cfma"),
    typeCFStringRef = FOUR_CHAR_CODE("cfst"),
    typeCFTypeRef = FOUR_CHAR_CODE("cfty"),
    typeHIToolbarItemRef = FOUR_CHAR_CODE("tbit"),
    typeHIToolbarRef = FOUR_CHAR_CODE("tbar"),
};

// ---- Toolbars ---------------------------------------------------------------------------------------------
// A toolbar with that identifier (copied) and attributes; paramErr for a null or empty identifier.
OSStatus HIToolbarCreate(CFStringRef identifier, OptionBits attributes, HIToolbarRef* outToolbar);
// Takes the toolbar off every window showing it and frees it; an invalid reference is ignored.
void HIToolbarDispose(HIToolbarRef toolbar);
Boolean HIToolbarIsValid(HIToolbarRef toolbar);
EventTargetRef HIToolbarGetEventTarget(HIToolbarRef toolbar);   // null for an invalid reference
CFStringRef HIToolbarGetIdentifier(HIToolbarRef toolbar);       // the toolbar's own; null when invalid
OptionBits HIToolbarGetAttributes(HIToolbarRef toolbar);
// The delegate's lists (a new array the caller releases; empty when the delegate gives none).
CFArrayRef HIToolbarCopyDefaultIdentifiers(HIToolbarRef toolbar);
CFArrayRef HIToolbarCopyAllowedIdentifiers(HIToolbarRef toolbar);
// The arrangement: the stored one when the toolbar saves its configuration and one is stored (read once,
// checked as said above), else the defaults. The caller releases the copy.
CFArrayRef HIToolbarCopyIdentifiers(HIToolbarRef toolbar);
// Makes identifiers (checked the same way) the arrangement, stores it when the toolbar saves its
// configuration and rebuilds every strip showing the toolbar. A null array is the defaults.
OSStatus HIToolbarSetIdentifiers(HIToolbarRef toolbar, CFArrayRef identifiers);

// ---- Items ------------------------------------------------------------------------------------------------
// A new item (one reference) for identifier; paramErr for a null identifier. The toolbar that asks for it
// takes it over: it releases it with the strip.
OSStatus HIToolbarItemCreate(CFStringRef identifier, OptionBits attributes, HIToolbarItemRef* outItem);
// The last release sends kEventToolbarItemReleased to the item's target and frees it.
void HIToolbarItemRetain(HIToolbarItemRef item);
void HIToolbarItemRelease(HIToolbarItemRef item);
Boolean HIToolbarItemIsValid(HIToolbarItemRef item);
EventTargetRef HIToolbarItemGetEventTarget(HIToolbarItemRef item);
CFStringRef HIToolbarItemGetIdentifier(HIToolbarItemRef item);   // the item's own; null when invalid
OptionBits HIToolbarItemGetAttributes(HIToolbarItemRef item);
// Texts are copied; the copies the getters give are the item's own.
OSStatus HIToolbarItemSetLabel(HIToolbarItemRef item, CFStringRef label);
CFStringRef HIToolbarItemGetLabel(HIToolbarItemRef item);
OSStatus HIToolbarItemSetHelpText(HIToolbarItemRef item, CFStringRef shortText, CFStringRef longText);
CFStringRef HIToolbarItemGetHelpText(HIToolbarItemRef item);
OSStatus HIToolbarItemSetCommandID(HIToolbarItemRef item, uint32_t command);
uint32_t HIToolbarItemGetCommandID(HIToolbarItemRef item);
// The icon family (resource id, PlotIconID) the standard view shows; 0: the label instead.
OSStatus HIToolbarItemSetIconID(HIToolbarItemRef item, int16_t iconID);
int16_t HIToolbarItemGetIconID(HIToolbarItemRef item);
// The item's view in the strip it belongs to (0 before it is laid out, and for spaces).
ControlRef HIToolbarItemGetView(HIToolbarItemRef item);

// ---- Windows ---------------------------------------------------------------------------------------------
// Gives the window the toolbar (0: none), hidden; a window keeps at most one. The strip of the toolbar
// it had goes. errInvalidWindowRef, paramErr for an invalid toolbar.
OSStatus SetWindowToolbar(WindowRef window, HIToolbarRef toolbar);
OSStatus GetWindowToolbar(WindowRef window, HIToolbarRef* outToolbar);   // 0 when none
// Shows or hides the window's toolbar strip (animate is ignored); nothing without a toolbar.
OSStatus ShowHideWindowToolbar(WindowRef window, Boolean show, Boolean animate);
Boolean IsWindowToolbarVisible(WindowRef window);
// What the strip takes of the port's top: kToolbarStripHeight while shown, else 0.
int16_t GetWindowToolbarHeight(WindowRef window);
// The items of the window's strip, left to right (spaces included): how many there are; up to max are
// stored in items (may be null). 0 with no strip shown.
size_t GetWindowToolbarItems(WindowRef window, HIToolbarItemRef* items, size_t max);
// The strip's pane (0 when no strip is shown).
ControlRef GetWindowToolbarPane(WindowRef window);
// Whether control is a shown strip's pane or lies in it.
Boolean IsWindowToolbarControl(ControlRef control);

// The customize dialog of the window's toolbar, modal: the items that may be added in a pop-up ('tbcu' 1)
// with Add (2), the toolbar's items in a pop-up (3) with Remove (4), Move Left (5), Default Set (6) and
// Done (7, also Return). Each change takes effect (and is stored) at once. paramErr when the window's
// toolbar is not configurable, errInvalidWindowRef.
OSStatus HIToolbarRunCustomizeSheet(WindowRef window);
constexpr OSType kToolbarCustomizeSignature = FOUR_CHAR_CODE("tbcu");
