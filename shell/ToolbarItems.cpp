// ToolbarItems.cpp - the application's own toolbar items (see the header).
#include "shell/ToolbarItems.h"

#include "core/DocList.h"
#include "document/notebook/Notebook.h"
#include "document/notebook/SheetMenus.h"
#include "document/notebook/ShowSheets.h"
#include "document/slides/Slides.h"
#include "shell/ChartCommands.h"
#include "shell/ChartMenus.h"
#include "shell/Toolbars.h"
#include "toolbox/cf/CFString.h"
#include "toolbox/display/DisplayBackend.h"   // SysBeep
#include "toolbox/windows/Nibs.h"

#include <iterator>
#include <set>
#include <string>

MenuRef gDataSheetButtonMenu = 0;
MenuRef gChartSheetButtonMenu = 0;
MenuRef gSorterSheetButtonMenu = 0;
MenuRef gNewChartButtonMenu = 0;
MenuRef gAxisOptionsButtonMenu = 0;
MenuRef gTicksOptionsButtonMenu = 0;
MenuRef gLabelOptionsButtonMenu = 0;

namespace {

constexpr int32_t kMenuDelayTicks = 30;
constexpr OptionBits kCustomItemAttributes = kHIToolbarItemCantBeRemoved | kHIToolbarItemAnchoredLeft;   // 6

struct ViewSwitcherRow {
    const char* identifier;
    int16_t kind;
    MenuRef* menu;
    const char* icon;
};
const ViewSwitcherRow kViewSwitchers[] = {
    {"com.fenholtsw.dataviewbuttontoolbaritem", kSheetMenuData, &gDataSheetButtonMenu, "icondatasheet"},
    {"com.fenholtsw.chartviewbuttontoolbaritem", kSheetMenuDrawing, &gChartSheetButtonMenu, "iconslides"},
    {"com.fenholtsw.sorterviewbuttontoolbaritem", kSheetMenuSorter, &gSorterSheetButtonMenu, "iconsorter"},
};

struct CommandRow {
    const char* identifier;
    uint32_t command;
    const char* icon;
};
const CommandRow kCommandItems[] = {
    {"com.fenholtsw.importdatatoolbaritem", FOUR_CHAR_CODE("IMPT"), "iconimport"},
    {"com.fenholtsw.updatechartstoolbaritem", FOUR_CHAR_CODE("UPDT"), "iconupdateallcharts"},
    {"com.fenholtsw.recalcformulastoolbaritem", FOUR_CHAR_CODE("RCLC"), "iconrecalc"},
    {"com.fenholtsw.formulabuildertoolbaritem", FOUR_CHAR_CODE("FRMB"), "iconformbuilder"},
    {"com.fenholtsw.formattoolbaritem", FOUR_CHAR_CODE("FRMT"), "iconformat"},
    {"com.fenholtsw.sorttoolbaritem", FOUR_CHAR_CODE("SORT"), "iconsort"},
    {"com.fenholtsw.transposetoolbaritem", FOUR_CHAR_CODE("TRNS"), "icontranspose"},
    {"com.fenholtsw.librarytoolbaritem", FOUR_CHAR_CODE("OPLB"), "iconlibrary"},
    {"com.fenholtsw.revisedatatoolbaritem", FOUR_CHAR_CODE("RVSD"), "iconrevisedata"},
    {"com.fenholtsw.gotodatatoolbaritem", FOUR_CHAR_CODE("GTCD"), "icongochartdata"},
    {"com.fenholtsw.chartoptionstoolbaritem", FOUR_CHAR_CODE("COPT"), "iconchartoptions"},
    {"com.fenholtsw.curvefittoolbaritem", FOUR_CHAR_CODE("CRVF"), "iconcurvefit"},
    {"com.fenholtsw.errorbarstoolbaritem", FOUR_CHAR_CODE("ERRB"), "iconerrorbars"},
};

constexpr const char* kNewChartItem = "com.fenholtsw.plotchartbuttontoolbaritem";

struct OptionsRow {
    const char* identifier;
    int16_t button;
    MenuRef* menu;
    const char* menuName;   // in the nib "menubars"
    const char* icon;
};
const OptionsRow kOptionItems[] = {
    {"com.fenholtsw.axisoptionsbuttontoolbaritem", 10260, &gAxisOptionsButtonMenu, "Axis Options Menu", "iconaxis"},
    {"com.fenholtsw.tickoptionsbuttontoolbaritem", 10261, &gTicksOptionsButtonMenu, "Ticks Options Menu", "iconticks"},
    {"com.fenholtsw.labeloptionsbuttontoolbaritem", 10262, &gLabelOptionsButtonMenu, "Labels Options Menu",
     "iconlabels"},
};

std::set<std::string> gRegistered;
bool gViewSwitchersRegistered = false;
bool gCommandsRegistered = false;
bool gNewChartRegistered = false;
bool gOptionsRegistered = false;

// The nib's menu of that name; the global keeps one made before.
void MenuFromNib(IBNibRef nib, const char* name, MenuRef* global)
{
    if (*global)
        return;
    CFStringRef key = CFStringCreateWithUTF8(name);
    MenuRef menu = 0;
    if (key && CreateMenuFromNib(nib, key, &menu) == noErr)
        *global = menu;
    if (key)
        CFRelease(key);
}

IBNibRef OpenMenusNib()
{
    IBNibRef nib = nullptr;
    return CreateNibReference(CFSTR("menubars"), &nib) == noErr ? nib : nullptr;
}

// The menus nib while RegisterAll registers every kind of item: read once for all of them.
IBNibRef gSharedMenusNib = nullptr;

// The menus nib for one registration: the shared one when RegisterAll holds it, else one of its own.
class MenusNib {
public:
    MenusNib() : nib_(gSharedMenusNib ? gSharedMenusNib : OpenMenusNib()), owned_(!gSharedMenusNib) {}
    ~MenusNib()
    {
        if (owned_ && nib_)
            DisposeNibReference(nib_);
    }
    MenusNib(const MenusNib&) = delete;
    MenusNib& operator=(const MenusNib&) = delete;
    IBNibRef Get() const { return nib_; }

private:
    IBNibRef nib_;
    bool owned_;
};

OSStatus HitPart(EventRef event, ControlPartCode* part)
{
    return GetEventParameter(event, kEventParamControlPart, typeControlPartCode, nullptr, sizeof *part, nullptr, part);
}

}  // namespace

// ---- CustomToolbarItem ----

CustomToolbarItem::CustomToolbarItem(HIToolbarItemRef item)
    : item_(item), identifier_(CFStringCreateCopy(nullptr, HIToolbarItemGetIdentifier(item)))
{
}

CustomToolbarItem::~CustomToolbarItem()
{
    if (identifier_)
        CFRelease(identifier_);
}

void CustomToolbarItem::InitializeWith(EventRef) {}

ControlRef CustomToolbarItem::CreateCustomToolbarItemView(WindowRef) { return 0; }

void CustomToolbarItem::ToolbarItemConstraints(Point* minimum, Point* maximum)
{
    *minimum = Point{kToolbarItemSize, kToolbarItemSize};
    *maximum = Point{kToolbarItemSize, kToolbarItemSize};
}

size_t CustomToolbarItem::OtherEventsWillHandle(const EventTypeSpec** events)
{
    *events = nullptr;
    return 0;
}

OSStatus CustomToolbarItem::HandleOtherEvents(EventHandlerCallRef, EventRef) { return eventNotHandledErr; }

ControlRef CustomToolbarItem::MakeButtonView(WindowRef window, const char* iconName, MenuRef menu, int32_t delay,
                                             uint32_t command)
{
    CFStringRef name = CFStringCreateWithUTF8(iconName);
    const int16_t icon = CCarbonToolbar::RegisterIcon(FOUR_CHAR_CODE("QVM6"), command, name);
    if (name)
        CFRelease(name);
    const ControlButtonContentInfo content = {icon ? kControlContentIconSuiteRes : kControlContentTextOnly, icon, 0};
    const Rect bounds = {0, 0, 128, 128};
    ControlRef view = 0;
    if (CreateBevelButtonControl(window, &bounds, nullptr, 2, kControlBehaviorPushbutton, &content, 0, 0,
                                 kControlBevelButtonMenuOnRight, &view) != noErr)
        return 0;
    if (menu)
        SetControlData(view, 0, kControlBevelButtonMenuHandleTag, sizeof menu, &menu);
    if (delay > 0)
        SetControlData(view, 0, kControlBevelButtonMenuDelayTag, sizeof delay, &delay);
    if (command)
        SetControlCommandID(view, command);
    return view;
}

void CustomToolbarItem::RegisterAll()
{
    const bool shared =
        !gSharedMenusNib && !(gViewSwitchersRegistered && gNewChartRegistered && gOptionsRegistered);
    if (shared)
        gSharedMenusNib = OpenMenusNib();
    CViewSwitcherButton::Register();
    CCommandToolbarItem::Register();
    CNewChartToolbarItem::Register();
    CATLOptionsToolbarItem::Register();
    if (shared && gSharedMenusNib)
        DisposeNibReference(gSharedMenusNib);
    if (shared)
        gSharedMenusNib = nullptr;
}

bool CustomToolbarItem::IsRegistered(CFStringRef identifier)
{
    return identifier && gRegistered.count(CFStringToUTF8(identifier)) != 0;
}

HIToolbarItemRef CustomToolbarItem::CreateCustomToolbarItem(CFStringRef identifier, CFTypeRef)
{
    if (!IsRegistered(identifier))
        return 0;
    HIToolbarItemRef item = 0;
    if (HIToolbarItemCreate(identifier, kCustomItemAttributes, &item) != noErr)
        return 0;
    CustomToolbarItem* object = CreateWith(item);
    if (!object) {
        HIToolbarItemRelease(item);
        return 0;
    }
    static const EventTypeSpec kEvents[] = {{kEventClassToolbarItem, kEventToolbarItemCreateCustomView},
                                            {kEventClassToolbarItem, kEventToolbarItemReleased}};
    if (InstallEventHandler(HIToolbarItemGetEventTarget(item), ToolbarItemManager, 2, kEvents, object, nullptr)
        != noErr) {
        delete object;
        HIToolbarItemRelease(item);
        return 0;
    }
    object->InitializeWith(nullptr);
    CFStringRef label = CopyToolbarString("toolbarlabels", identifier);
    CFStringRef help = CopyToolbarString("toolbarhelp", identifier);
    HIToolbarItemSetLabel(item, label);
    HIToolbarItemSetHelpText(item, help, nullptr);
    for (CFStringRef s : {label, help})
        if (s)
            CFRelease(s);
    return item;
}

CustomToolbarItem* CustomToolbarItem::CreateWith(HIToolbarItemRef item)
{
    const std::string id = CFStringToUTF8(HIToolbarItemGetIdentifier(item));
    for (const ViewSwitcherRow& row : kViewSwitchers)
        if (id == row.identifier)
            return new CViewSwitcherButton(item, row.kind, *row.menu, row.icon);
    for (const CommandRow& row : kCommandItems)
        if (id == row.identifier)
            return new CCommandToolbarItem(item, row.command, row.icon);
    if (id == kNewChartItem)
        return new CNewChartToolbarItem(item, gNewChartButtonMenu);
    for (const OptionsRow& row : kOptionItems)
        if (id == row.identifier)
            return new CATLOptionsToolbarItem(item, *row.menu, row.button, row.icon);
    return nullptr;
}

OSStatus ToolbarItemManager(EventHandlerCallRef, EventRef event, void* data)
{
    auto* object = static_cast<CustomToolbarItem*>(data);
    if (!object || GetEventClass(event) != kEventClassToolbarItem)
        return eventNotHandledErr;
    if (GetEventKind(event) == kEventToolbarItemReleased) {
        delete object;
        return noErr;
    }
    if (GetEventKind(event) != kEventToolbarItemCreateCustomView)
        return eventNotHandledErr;
    WindowRef window = 0;
    GetEventParameter(event, kEventParamWindowRef, typeWindowRef, nullptr, sizeof window, nullptr, &window);
    const ControlRef view = object->CreateCustomToolbarItemView(window);
    if (!view)
        return eventNotHandledErr;
    const EventTypeSpec* others = nullptr;
    const size_t count = object->OtherEventsWillHandle(&others);
    EventTypeSpec list[8] = {{kEventClassControl, kEventControlGetSizeConstraints}};
    for (size_t i = 0; i < count && i + 1 < std::size(list); ++i)
        list[i + 1] = others[i];
    InstallControlEventHandler(view, ToolbarViewHandler, uint32_t(1 + count), list, object, nullptr);
    SetEventParameter(event, kEventParamControlRef, typeControlRef, sizeof view, &view);
    return noErr;
}

OSStatus ToolbarViewHandler(EventHandlerCallRef call, EventRef event, void* data)
{
    auto* object = static_cast<CustomToolbarItem*>(data);
    if (!object)
        return eventNotHandledErr;
    if (GetEventClass(event) == kEventClassControl && GetEventKind(event) == kEventControlGetSizeConstraints) {
        CallNextEventHandler(call, event);
        Point least{}, most{};
        GetEventParameter(event, kEventParamMinimumSize, typeQDPoint, nullptr, sizeof least, nullptr, &least);
        GetEventParameter(event, kEventParamMaximumSize, typeQDPoint, nullptr, sizeof most, nullptr, &most);
        object->ToolbarItemConstraints(&least, &most);
        SetEventParameter(event, kEventParamMinimumSize, typeQDPoint, sizeof least, &least);
        SetEventParameter(event, kEventParamMaximumSize, typeQDPoint, sizeof most, &most);
        return noErr;
    }
    return object->HandleOtherEvents(call, event);
}

// ---- View switchers ----

CViewSwitcherButton::CViewSwitcherButton(HIToolbarItemRef item, int16_t kind, MenuRef menu, const char* icon)
    : CustomToolbarItem(item), kind_(kind), menu_(menu), icon_(icon)
{
}

ControlRef CViewSwitcherButton::CreateCustomToolbarItemView(WindowRef window)
{
    return MakeButtonView(window, icon_, menu_, kMenuDelayTicks, 0);
}

size_t CViewSwitcherButton::OtherEventsWillHandle(const EventTypeSpec** events)
{
    static const EventTypeSpec kEvents[] = {{kEventClassControl, kEventControlClick},
                                            {kEventClassControl, kEventControlHit}};
    *events = kEvents;
    return std::size(kEvents);
}

OSStatus CViewSwitcherButton::HandleOtherEvents(EventHandlerCallRef, EventRef event)
{
    if (GetEventClass(event) != kEventClassControl)
        return eventNotHandledErr;
    const bool sheets = kind_ == kSheetMenuData || kind_ == kSheetMenuDrawing;
    if (GetEventKind(event) == kEventControlClick) {
        if (sheets && menu_)
            BuildASheetMenu(kind_, menu_, true);
        return eventNotHandledErr;
    }
    if (GetEventKind(event) != kEventControlHit)
        return eventNotHandledErr;
    ControlPartCode part = 0;
    HitPart(event, &part);
    if (part == kControlMenuPart)
        return sheets ? OSStatus(noErr) : OSStatus(eventNotHandledErr);
    if (kind_ == kSheetMenuSorter) {
        const DocWindow window = GetCurrentDocumentWindow();
        Handle notebook = window ? GetNoteBookForQVWindow(window) : nullptr;
        NoteBookRec* nb = NotebookHeader(notebook);
        if (nb && nb->sorterId < 1) {
            const int16_t id = GetASorter(1);
            if ((nb = NotebookHeader(notebook)))
                nb->sorterId = id;
        }
        if ((nb = NotebookHeader(notebook)) && nb->sorterId >= 1)
            DisplaySheet(window, nb->sorterId, 0);
    } else {
        DoPickSheetMenus(kind_, Point{0, 0});
    }
    return noErr;
}

void CViewSwitcherButton::Register()
{
    if (gViewSwitchersRegistered)
        return;
    const MenusNib menus;
    IBNibRef nib = menus.Get();
    if (!nib)
        return;
    MenuFromNib(nib, "Data Sheet Menu", &gDataSheetButtonMenu);
    MenuFromNib(nib, "Chart Sheet Menu", &gChartSheetButtonMenu);
    MenuFromNib(nib, "Organizer Sheet Menu", &gSorterSheetButtonMenu);
    for (const ViewSwitcherRow& row : kViewSwitchers)
        gRegistered.insert(row.identifier);
    gViewSwitchersRegistered = true;
}

// ---- Command items ----

CCommandToolbarItem::CCommandToolbarItem(HIToolbarItemRef item, uint32_t command, const char* icon)
    : CustomToolbarItem(item), command_(command), icon_(icon)
{
}

ControlRef CCommandToolbarItem::CreateCustomToolbarItemView(WindowRef window)
{
    return MakeButtonView(window, icon_, 0, 0, command_);
}

void CCommandToolbarItem::Register()
{
    if (gCommandsRegistered)
        return;
    for (const CommandRow& row : kCommandItems)
        gRegistered.insert(row.identifier);
    gCommandsRegistered = true;
}

// ---- The new-chart item ----

CNewChartToolbarItem::CNewChartToolbarItem(HIToolbarItemRef item, MenuRef menu) : CustomToolbarItem(item), menu_(menu) {}

ControlRef CNewChartToolbarItem::CreateCustomToolbarItemView(WindowRef window)
{
    return MakeButtonView(window, "iconplotchart", menu_, kMenuDelayTicks, 0);
}

size_t CNewChartToolbarItem::OtherEventsWillHandle(const EventTypeSpec** events)
{
    static const EventTypeSpec kEvents[] = {{kEventClassControl, kEventControlClick},
                                            {kEventClassControl, kEventControlHit}};
    *events = kEvents;
    return std::size(kEvents);
}

OSStatus CNewChartToolbarItem::HandleOtherEvents(EventHandlerCallRef, EventRef event)
{
    if (GetEventClass(event) != kEventClassControl)
        return eventNotHandledErr;
    if (GetEventKind(event) == kEventControlClick) {
        if (menu_)
            BuildChartPopupMenu(menu_);
        return eventNotHandledErr;
    }
    if (GetEventKind(event) != kEventControlHit)
        return eventNotHandledErr;
    ControlPartCode part = 0;
    HitPart(event, &part);
    if (part == kControlMenuPart)
        return eventNotHandledErr;   // the item's own command goes through the command table
    constexpr uint32_t kNewChart = FOUR_CHAR_CODE("CHTN");
    if (PlotItemCheck(0, kNewChart)) {
        PlotItemFromMenu(kNewChart);
        return noErr;
    }
    SysBeep(1);
    return eventNotHandledErr;
}

void CNewChartToolbarItem::Register()
{
    if (gNewChartRegistered)
        return;
    const MenusNib menus;
    IBNibRef nib = menus.Get();
    if (!nib)
        return;
    MenuFromNib(nib, "New Chart", &gNewChartButtonMenu);
    gRegistered.insert(kNewChartItem);
    gNewChartRegistered = true;
}

// ---- The axis, ticks and labels option items ----

CATLOptionsToolbarItem::CATLOptionsToolbarItem(HIToolbarItemRef item, MenuRef menu, int16_t, const char* icon)
    : CustomToolbarItem(item), menu_(menu), icon_(icon)
{
}

ControlRef CATLOptionsToolbarItem::CreateCustomToolbarItemView(WindowRef window)
{
    return MakeButtonView(window, icon_, menu_, 0, 0);
}

size_t CATLOptionsToolbarItem::OtherEventsWillHandle(const EventTypeSpec** events)
{
    static const EventTypeSpec kEvents[] = {{kEventClassControl, kEventControlClick}};
    *events = kEvents;
    return std::size(kEvents);
}

OSStatus CATLOptionsToolbarItem::HandleOtherEvents(EventHandlerCallRef, EventRef event)
{
    if (GetEventClass(event) != kEventClassControl || GetEventKind(event) != kEventControlClick)
        return eventNotHandledErr;
    if (!BuildAxisOptionsMenus(gAxisOptionsButtonMenu, gTicksOptionsButtonMenu, gLabelOptionsButtonMenu)) {
        SysBeep(1);
        return noErr;   // taken: no empty menu opens
    }
    return eventNotHandledErr;
}

void CATLOptionsToolbarItem::Register()
{
    if (gOptionsRegistered)
        return;
    const MenusNib menus;
    IBNibRef nib = menus.Get();
    if (!nib)
        return;
    for (const OptionsRow& row : kOptionItems)
        MenuFromNib(nib, row.menuName, row.menu);
    for (const OptionsRow& row : kOptionItems)
        gRegistered.insert(row.identifier);
    gOptionsRegistered = true;
}
