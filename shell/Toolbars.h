// Toolbars.h - the document windows' three toolbars: data (data sheets), drawing (chart and drawing pages)
// and sorter (slide sorter and slides). Each is one object for the life of the application, shared by
// every window of its kind, and the delegate of its toolbox toolbar: it names the items shown by default
// and those the user may add, and makes the item for an identifier (the new, open and save command items
// itself, every other through the toolbar item classes of ToolbarItems.h). The user's arrangement is kept
// in the preferences under the toolbar's identifier.
//
// | function                                  | status | built by |
// |-------------------------------------------|--------|----------|
// | CCarbonToolbar and its three kinds        | built  |          |
// | ToolbarDelegateHandler                    | built  |          |
// | CreateCommandToolbarItem, RegisterIcon    | built  |          |
#pragma once

#include "toolbox/cf/CFArray.h"
#include "toolbox/events/CarbonEvents.h"
#include "toolbox/windows/Toolbars.h"

#include <cstdint>

constexpr const char* kDataToolbarIdentifier = "com.fenholtsw.corvantine.datatoolbar";
constexpr const char* kDrawToolbarIdentifier = "com.fenholtsw.corvantine.drawtoolbar";
constexpr const char* kSorterToolbarIdentifier = "com.fenholtsw.corvantine.sortertoolbar";

class CCarbonToolbar {
public:
    // With an identifier: the toolbox toolbar (configurable, saving its arrangement) with this object as
    // its delegate; without one (or when the toolbar cannot be made), no toolbar.
    explicit CCarbonToolbar(CFStringRef identifier);
    virtual ~CCarbonToolbar();
    CCarbonToolbar(const CCarbonToolbar&) = delete;
    CCarbonToolbar& operator=(const CCarbonToolbar&) = delete;

    // The base defaults: the three view buttons.
    virtual void GetToolbarDefaultItems(CFMutableArrayRef array);
    // The base allowed items: new, save, open, print, separator, fonts, flexible space, space.
    virtual void GetToolbarAllowedItems(CFMutableArrayRef array);
    // The delegate's events: defaults and allowed items filled in (noErr); an item made for an identifier
    // (noErr when there is one); anything else, drags included, eventNotHandledErr.
    virtual OSStatus HandleToolbarEvent(EventHandlerCallRef call, EventRef event);
    // New, open and save make command items; any other identifier the item class registered for it (none
    // for an identifier without one).
    virtual HIToolbarItemRef CreateToolbarItemForIdentifier(CFStringRef identifier, CFTypeRef configData);
    // No item is ever made from a drag.
    virtual HIToolbarItemRef CreateToolbarItemFromDrag(EventRef event);

    HIToolbarRef GetToolbar() const { return toolbar_; }

    // The singletons, made on first use (which registers the item classes first).
    static CCarbonToolbar* GetDataToolbar();
    static CCarbonToolbar* GetDrawToolbar();
    static CCarbonToolbar* GetSorterToolbar();

    // A standard item sending command: label, help and icon from the "toolbarlabels", "toolbarhelp" and
    // "toolbaricons" string tables (the identifier itself where a table lacks it). 0 when it cannot be made.
    static HIToolbarItemRef CreateCommandToolbarItem(CFStringRef identifier, uint32_t command, OptionBits attributes);
    // The icon family named fileName among the application's icons (its resource id), 0 when there is none
    // or the name is empty. The name is the caller's.
    static int16_t RegisterIcon(OSType creator, OSType type, CFStringRef fileName);

private:
    HIToolbarRef toolbar_ = 0;
};

class CDataToolbar : public CCarbonToolbar {
public:
    CDataToolbar();
    void GetToolbarDefaultItems(CFMutableArrayRef array) override;
};

class CDrawToolbar : public CCarbonToolbar {
public:
    CDrawToolbar();
    void GetToolbarDefaultItems(CFMutableArrayRef array) override;
    void GetToolbarAllowedItems(CFMutableArrayRef array) override;
};

class CSorterToolbar : public CCarbonToolbar {
public:
    CSorterToolbar();
};

// The toolbar's event handler: the event goes to the object's HandleToolbarEvent; without an object it is
// not handled.
OSStatus ToolbarDelegateHandler(EventHandlerCallRef call, EventRef event, void* object);

// A text of one of the bundle's string tables for key (UTF-8), the key itself when the table lacks it; the
// caller releases it.
CFStringRef CopyToolbarString(const char* table, CFStringRef key);
