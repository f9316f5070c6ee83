// ToolbarItems.h - the toolbar items of the application's own: the view switchers (show the data, chart
// or sorter view, with a menu of the document's sheets of that kind), the command items (send one menu
// command), the new-chart item (make a chart, with a menu of the ways to make one) and the axis, ticks
// and labels option items (a menu of the selected chart's options).
//
// Each item is backed by an object of a CustomToolbarItem class chosen by the item's identifier, made with
// the item and deleted when the toolbar releases it; its view is a large bevel button 40 x 40 with the
// item's icon. Command items send their command when clicked: the command table performs it when its
// Check allows, and refuses it with one beep otherwise, exactly as for the menu command.
//
// | function                                   | status | built by |
// |--------------------------------------------|--------|----------|
// | CustomToolbarItem and its four kinds       | built  |          |
// | RegisterAll, CreateCustomToolbarItem,      | built  |          |
// | CreateWith, ToolbarItemManager,            |        |          |
// | ToolbarViewHandler                         |        |          |
#pragma once

#include "toolbox/controls/Controls.h"
#include "toolbox/events/CarbonEvents.h"
#include "toolbox/menus/Menus.h"
#include "toolbox/windows/Toolbars.h"

#include <cstddef>
#include <cstdint>

class CustomToolbarItem {
public:
    explicit CustomToolbarItem(HIToolbarItemRef item);
    virtual ~CustomToolbarItem();
    CustomToolbarItem(const CustomToolbarItem&) = delete;
    CustomToolbarItem& operator=(const CustomToolbarItem&) = delete;

    virtual void InitializeWith(EventRef event);
    // The item's view in window (0: none).
    virtual ControlRef CreateCustomToolbarItemView(WindowRef window);
    // Both sizes 40 x 40.
    virtual void ToolbarItemConstraints(Point* minimum, Point* maximum);
    // The control events the view's handler passes to HandleOtherEvents (count; list in *events).
    virtual size_t OtherEventsWillHandle(const EventTypeSpec** events);
    virtual OSStatus HandleOtherEvents(EventHandlerCallRef call, EventRef event);

    HIToolbarItemRef Item() const { return item_; }

    // Registers every item class once (those that failed are tried again at the next call).
    static void RegisterAll();
    // Whether a class is registered under identifier now.
    static bool IsRegistered(CFStringRef identifier);
    // The item for identifier of its registered class, with its label and help text; 0 when no class is
    // registered under it.
    static HIToolbarItemRef CreateCustomToolbarItem(CFStringRef identifier, CFTypeRef configData);
    // The object for an item, by the item's identifier; null for any other identifier.
    static CustomToolbarItem* CreateWith(HIToolbarItemRef item);

protected:
    // A 128 x 128 large bevel button in window with the icon named iconName, menu (0: none) on its right
    // opening after delay ticks (0: at once), sending command when clicked (0: none).
    static ControlRef MakeButtonView(WindowRef window, const char* iconName, MenuRef menu, int32_t delay,
                                     uint32_t command);

    HIToolbarItemRef item_;
    CFStringRef identifier_;
};

class CViewSwitcherButton : public CustomToolbarItem {
public:
    CViewSwitcherButton(HIToolbarItemRef item, int16_t kind, MenuRef menu, const char* icon);
    ControlRef CreateCustomToolbarItemView(WindowRef window) override;
    size_t OtherEventsWillHandle(const EventTypeSpec** events) override;
    // A click fills the data or chart button's menu with the document's sheets of its kind; a hit on the
    // menu part is the dispatcher's (the sorter's menu items carry their commands); a hit on the button
    // shows the view (the sorter button makes the document's sorter sheet first when it has none).
    OSStatus HandleOtherEvents(EventHandlerCallRef call, EventRef event) override;
    static void Register();

private:
    int16_t kind_;
    MenuRef menu_;
    const char* icon_;
};

class CCommandToolbarItem : public CustomToolbarItem {
public:
    CCommandToolbarItem(HIToolbarItemRef item, uint32_t command, const char* icon);
    ControlRef CreateCustomToolbarItemView(WindowRef window) override;
    static void Register();

private:
    uint32_t command_;
    const char* icon_;
};

class CNewChartToolbarItem : public CustomToolbarItem {
public:
    CNewChartToolbarItem(HIToolbarItemRef item, MenuRef menu);
    ControlRef CreateCustomToolbarItemView(WindowRef window) override;
    size_t OtherEventsWillHandle(const EventTypeSpec** events) override;
    // A click fills the menu (BuildChartPopupMenu); a hit on the button makes a new chart when the new-chart
    // command's check allows it, else beeps.
    OSStatus HandleOtherEvents(EventHandlerCallRef call, EventRef event) override;
    static void Register();

private:
    MenuRef menu_;
};

class CATLOptionsToolbarItem : public CustomToolbarItem {
public:
    CATLOptionsToolbarItem(HIToolbarItemRef item, MenuRef menu, int16_t button, const char* icon);
    ControlRef CreateCustomToolbarItemView(WindowRef window) override;
    size_t OtherEventsWillHandle(const EventTypeSpec** events) override;
    // A click fills the three option menus for the selected chart; with no chart to act on it beeps and
    // takes the click, so no menu opens.
    OSStatus HandleOtherEvents(EventHandlerCallRef call, EventRef event) override;
    static void Register();

private:
    MenuRef menu_;
    const char* icon_;
};

// The item class's event handler (created views, the item released) and the view's (size constraints, then
// the events the object asked for).
OSStatus ToolbarItemManager(EventHandlerCallRef call, EventRef event, void* object);
OSStatus ToolbarViewHandler(EventHandlerCallRef call, EventRef event, void* object);

// The menus of the items, made once at registration (null until then or when the nib lacks them).
extern MenuRef gDataSheetButtonMenu;
extern MenuRef gChartSheetButtonMenu;
extern MenuRef gSorterSheetButtonMenu;
extern MenuRef gNewChartButtonMenu;
extern MenuRef gAxisOptionsButtonMenu;
extern MenuRef gTicksOptionsButtonMenu;
extern MenuRef gLabelOptionsButtonMenu;
