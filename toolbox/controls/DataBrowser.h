// DataBrowser.h - the list view: rows of items, columns of properties, a selection, callbacks for the
// owner's data, notifications and custom drawing.
//
// Items are nonzero 32-bit ids in the root container (kDataBrowserNoItem), kept in the order added (the
// list does not sort). Each row is the browser's row height tall; below an optional header row of column
// titles, rows are drawn from the scroll position down. A vertical scroll bar kDataBrowserScrollBarWidth
// pixels wide lies at the right edge. Columns lie left to right in the order added, each its width wide.
//
// Drawing a row: the row background (the highlight colour when selected), then per column either the
// text the item-data callback gives for a text column (kDataBrowserTextType; the callback is called with
// setValue false and an item-data reference on which it calls SetDataBrowserItemDataText), or the custom
// draw callback for a custom column (kDataBrowserCustomType), with the window's port current, clipped to
// the cell, and theRect the cell's rectangle (window-local). The port's pen and colours are restored after.
//
// Clicks (HandleControlClick):
//  - on a row: with cmdKey held and kDataBrowserCmdTogglesSelection set, toggles the item; otherwise the
//    item becomes the only selected one (kDataBrowserSelectOnlyOne or not: a plain click assigns); the
//    second click of a double click (clickCount 2) on a selected item then sends
//    kDataBrowserItemDoubleClicked;
//  - below the last row: the selection is emptied;
//  - on the scroll bar: above the middle scrolls up a page, below scrolls down a page.
// Every change of the selection, by click or by call, sends kDataBrowserItemDeselected for each item
// leaving it (in item order), then kDataBrowserItemSelected for each item entering it. Notifications are
// sent after the browser's state is updated, so a callback sees the new selection.
#pragma once

#include "toolbox/controls/Controls.h"

#include <cstdint>

using DataBrowserItemID = uint32_t;
using DataBrowserPropertyID = uint32_t;
using DataBrowserPropertyType = OSType;
using DataBrowserItemState = uint32_t;
using DataBrowserItemNotification = uint32_t;
using DataBrowserRevealOptions = uint8_t;
using DataBrowserSelectionFlags = uint32_t;
using DataBrowserSetOption = uint32_t;
struct OpaqueDataBrowserItemDataRef;
using DataBrowserItemDataRef = OpaqueDataBrowserItemDataRef*;

constexpr DataBrowserItemID kDataBrowserNoItem = 0;
constexpr uint16_t kDataBrowserScrollBarWidth = 15;

enum : DataBrowserPropertyType {
    kDataBrowserTextType = FOUR_CHAR_CODE("text"),
    kDataBrowserCustomType = FOUR_CHAR_CODE("????"),
};
enum : DataBrowserItemState {
    kDataBrowserItemNoState = 0,
    kDataBrowserItemIsSelected = 1u << 0,
};
enum : DataBrowserItemNotification {
    kDataBrowserItemSelected = 5,
    kDataBrowserItemDeselected = 6,
    kDataBrowserItemDoubleClicked = 7,
};
enum : DataBrowserRevealOptions {
    kDataBrowserRevealOnly = 0,                     // scroll the fewest rows that show it, and select it
    kDataBrowserRevealAndCenterInView = 1u << 0,    // scroll it to the middle (as far as the list allows)
    kDataBrowserRevealWithoutSelecting = 1u << 1,   // scroll only; the selection stays as it is
};
enum : DataBrowserSelectionFlags {
    kDataBrowserSelectOnlyOne = 1u << 1,
    kDataBrowserCmdTogglesSelection = 1u << 3,
};
enum : DataBrowserSetOption {
    kDataBrowserItemsAdd = 0,
    kDataBrowserItemsAssign = 1,
    kDataBrowserItemsToggle = 2,
    kDataBrowserItemsRemove = 3,
};
enum : OSStatus {
    errDataBrowserItemNotFound = -4971,
    errDataBrowserPropertyNotFound = -4972,
    errDataBrowserInvalidPropertyPart = -4973,
    errDataBrowserPropertyNotSupported = -4979,
};
using DataBrowserPropertyPart = OSType;
enum : DataBrowserPropertyPart {
    kDataBrowserPropertyEnclosingPart = 0,   // the cell
};

// Callbacks. The browser is passed so the owner can find itself (GetControlReference).
using DataBrowserItemDataProcPtr = OSStatus (*)(ControlRef browser, DataBrowserItemID item,
                                                DataBrowserPropertyID property, DataBrowserItemDataRef itemData,
                                                Boolean setValue);
using DataBrowserItemNotificationProcPtr = void (*)(ControlRef browser, DataBrowserItemID item,
                                                    DataBrowserItemNotification message);
using DataBrowserDrawItemProcPtr = void (*)(ControlRef browser, DataBrowserItemID item,
                                            DataBrowserPropertyID property, DataBrowserItemState itemState,
                                            const Rect* theRect, int16_t gdDepth, Boolean colorDevice);
using DataBrowserItemDataUPP = DataBrowserItemDataProcPtr;
using DataBrowserItemNotificationUPP = DataBrowserItemNotificationProcPtr;
using DataBrowserDrawItemUPP = DataBrowserDrawItemProcPtr;
inline DataBrowserItemDataUPP NewDataBrowserItemDataUPP(DataBrowserItemDataProcPtr p) { return p; }
inline DataBrowserItemNotificationUPP NewDataBrowserItemNotificationUPP(DataBrowserItemNotificationProcPtr p) { return p; }
inline DataBrowserDrawItemUPP NewDataBrowserDrawItemUPP(DataBrowserDrawItemProcPtr p) { return p; }

struct DataBrowserCallbacks {
    uint32_t version;   // InitDataBrowserCallbacks sets 0
    DataBrowserItemDataUPP itemDataCallback;
    DataBrowserItemNotificationUPP itemNotificationCallback;
};
struct DataBrowserCustomCallbacks {
    uint32_t version;   // InitDataBrowserCustomCallbacks sets 0
    DataBrowserDrawItemUPP drawItemCallback;
};
OSStatus InitDataBrowserCallbacks(DataBrowserCallbacks* callbacks);               // version 0, every procedure null
OSStatus InitDataBrowserCustomCallbacks(DataBrowserCustomCallbacks* callbacks);
// paramErr for a version other than 0; errUnknownControl when browser is not a data browser.
OSStatus SetDataBrowserCallbacks(ControlRef browser, const DataBrowserCallbacks* callbacks);
OSStatus SetDataBrowserCustomCallbacks(ControlRef browser, const DataBrowserCustomCallbacks* callbacks);

// ---- Columns and look -----------------------------------------------------------------------------------
struct DataBrowserListViewColumnDesc {
    DataBrowserPropertyID propertyID;       // four-character, unique in the browser
    DataBrowserPropertyType propertyType;   // kDataBrowserTextType or kDataBrowserCustomType
    uint16_t width;                          // pixels
    CFStringRef title;                       // header text (may be null); retained by the browser
};
// Adds a column after position - 1 (position past the end: last). paramErr for a repeated property or
// another type.
OSStatus AddDataBrowserListViewColumn(ControlRef browser, const DataBrowserListViewColumnDesc* column,
                                      uint32_t position);
OSStatus SetDataBrowserTableViewRowHeight(ControlRef browser, uint16_t height);   // default 18, at least 1
OSStatus GetDataBrowserTableViewRowHeight(ControlRef browser, uint16_t* height);
OSStatus SetDataBrowserListViewHeaderBtnHeight(ControlRef browser, uint16_t height);   // default 17; 0: no header
OSStatus SetDataBrowserSelectionFlags(ControlRef browser, DataBrowserSelectionFlags flags);
OSStatus GetDataBrowserSelectionFlags(ControlRef browser, DataBrowserSelectionFlags* flags);

// ---- Items ----------------------------------------------------------------------------------------------
// Adds numItems items after the existing ones; items null means the ids 1 to numItems. Only the root
// container (kDataBrowserNoItem) exists; another container is errDataBrowserItemNotFound. An id already
// present, or 0, is paramErr and nothing is added. preSortProperty is ignored (the list keeps this order).
OSStatus AddDataBrowserItems(ControlRef browser, DataBrowserItemID container, uint32_t numItems,
                             const DataBrowserItemID* items, DataBrowserPropertyID preSortProperty);
// Removes the listed items (numItems 0 with items null: all of them). Selected items leave the selection
// without notifications; the scroll position is pinned to what remains.
OSStatus RemoveDataBrowserItems(ControlRef browser, DataBrowserItemID container, uint32_t numItems,
                                const DataBrowserItemID* items, DataBrowserPropertyID preSortProperty);
// The number of items (state kDataBrowserItemNoState: all; kDataBrowserItemIsSelected: the selected ones).
OSStatus GetDataBrowserItemCount(ControlRef browser, DataBrowserItemID container, Boolean recurse,
                                 DataBrowserItemState state, uint32_t* numItems);
Boolean IsDataBrowserItemSelected(ControlRef browser, DataBrowserItemID item);
OSStatus SetDataBrowserSelectedItems(ControlRef browser, uint32_t numItems, const DataBrowserItemID* items,
                                     DataBrowserSetOption operation);
// Scrolls item into view (options above); errDataBrowserItemNotFound when it is not in the list.
OSStatus RevealDataBrowserItem(ControlRef browser, DataBrowserItemID item, DataBrowserPropertyID property,
                               DataBrowserRevealOptions options);
// Pixels scrolled: top is the first shown pixel row of the rows; left is always 0 here.
OSStatus GetDataBrowserScrollPosition(ControlRef browser, uint32_t* top, uint32_t* left);
OSStatus SetDataBrowserScrollPosition(ControlRef browser, uint32_t top, uint32_t left);   // pinned
// The rectangle (window-local) of item's cell in property's column, where it lies now even when scrolled
// out of view; errDataBrowserItemNotFound or errDataBrowserPropertyNotFound.
OSStatus GetDataBrowserItemPartBounds(ControlRef browser, DataBrowserItemID item, DataBrowserPropertyID property,
                                      DataBrowserPropertyPart part, Rect* bounds);

// ---- Item data ------------------------------------------------------------------------------------------
// Inside an item-data callback: the cell's text (retained by the browser for this draw only).
OSStatus SetDataBrowserItemDataText(DataBrowserItemDataRef itemData, CFStringRef text);
// The text the item-data callback gives for item's cell in a text column (a new reference the caller
// releases; null when it gives none). Lets tests and accessibility read cells without pixels.
CFStringRef CopyDataBrowserItemText(ControlRef browser, DataBrowserItemID item, DataBrowserPropertyID property);
