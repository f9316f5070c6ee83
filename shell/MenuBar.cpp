// MenuBar.cpp - the menu bars and the menus made with them, toolbars and window titles (see the header).
#include "shell/MenuBar.h"

#include "drawing/editor/ToolData.h"

#include "document/slides/Slides.h"
#include "document/windows/DocumentWindows.h"
#include "framework/ClassMessages.h"
#include "framework/WindowState.h"
#include "shell/CustomMenus.h"
#include "shell/GraphicsMenus.h"
#include "shell/Shell.h"
#include "shell/Toolbars.h"
#include "toolbox/cf/CFString.h"
#include "toolbox/controls/Controls.h"
#include "toolbox/windows/Nibs.h"
#include "toolbox/windows/Toolbars.h"
#include "toolbox/windows/Windows.h"

#include <map>
#include <string>
#include <vector>

MenuRef gChartMenu = 0;
MenuRef gChartOptionsSubMenu = 0;
MenuRef gChartShowValuesSubMenu = 0;
MenuRef gAxisSubMenu = 0;
MenuRef gGridSubMenu = 0;
MenuRef gLabelsSubMenu = 0;
MenuRef gChartContextualMenu = 0;
MenuRef gObjectContextualMenu = 0;
MenuRef gTextColorMenu = 0;
MenuRef gColorMenu = 0;
MenuRef gToolRectMenu = 0;
MenuRef gToolEyeMenu = 0;
MenuRef gPatternMenu = 0;
MenuRef gLineWeightMenu = 0;

namespace {

constexpr int32_t kPreferencesItemSystem = 0x1000;   // systems from here on keep 'pref' enabled
constexpr uint32_t kTextColorCommand = FOUR_CHAR_CODE("TEXC");
constexpr uint32_t kPreferencesCommand = FOUR_CHAR_CODE("pref");

// The bars by name; each list is the bars' own and lives as long as the process (a bar composed again
// replaces and frees the list stored before).
std::map<std::string, Handle> gQVMenuBars;
std::string gFailure;

// The menu named in the nib, or null when the nib has none (or describes it wrongly).
MenuRef MenuFromNib(IBNibRef nib, const char* name)
{
    CFStringRef key = CFStringCreateWithCString(nullptr, name, kCFStringEncodingMacRoman);
    MenuRef menu = 0;
    if (key) {
        if (CreateMenuFromNib(nib, key, &menu) != noErr)
            menu = 0;
        CFRelease(key);
    }
    return menu;
}

// Installs a copy of the base bar: the menus inserted since are gone again.
void MakeBaseCurrent(Handle base)
{
    Handle copy = base;
    if (HandToHand(&copy) != noErr)
        return;
    SetMenuBar(copy);
    DisposeHandle(copy);
}

// Adds the menu to the installed bar before the Help menu (at the end when the bar has none).
void InsertBeforeHelp(MenuRef menu)
{
    if (menu)
        InsertMenu(menu, kHelpMenuID);
}

void StoreCurrentBar(const char* name)
{
    Handle list = GetMenuBar();
    if (!list)
        return;
    Handle& slot = gQVMenuBars[name];
    if (slot)
        DisposeHandle(slot);
    slot = list;
}

MenuRef NewEmptyTitledMenu(MenuID id)
{
    MenuRef menu = 0;
    return CreateNewMenu(id, 0, &menu) == noErr ? menu : MenuRef(0);
}

OSStatus Failed(OSStatus status, std::string why)
{
    gFailure = std::move(why) + " (error " + std::to_string(status) + ")";
    return status;
}

bool HasClass(DocWindow window, ProcPtr classProc)
{
    WStateHandle state = window ? GetWindowState(window) : WStateHandle();
    return state && (**state).classProc == classProc;
}

}  // namespace

const char* MenuBarFailure() { return gFailure.c_str(); }

OSStatus InstallStandardMBar() { return InstallMenuBars(); }

OSStatus InstallMenuBars()
{
    gFailure.clear();
    IBNibRef nib = nullptr;
    if (OSStatus err = CreateNibReference(CFSTR("menubars"), &nib); err != noErr)
        return Failed(err, "cannot read the menus of the nib \"menubars\"");
    Handle base = nullptr;
    if (OSStatus err = CreateMenuBarFromNib(nib, CFSTR("Base MenuBar"), &base); err != noErr) {
        DisposeNibReference(nib);
        return Failed(err, "cannot make \"Base MenuBar\" of the nib \"menubars\": " + NibLastError());
    }
    CreateSpecialMenus();
    MakeBaseCurrent(base);
    MenuRef textColorHolder = 0;
    MenuItemIndex textColorItem = 0;
    if (gTextColorMenu &&
        GetIndMenuItemWithCommandID(0, kTextColorCommand, 1, &textColorHolder, &textColorItem) == noErr)
        SetMenuItemHierarchicalMenu(textColorHolder, textColorItem, gTextColorMenu);

    MenuRef page = MenuFromNib(nib, "Page Menu");
    MakeBaseCurrent(base);
    InsertBeforeHelp(page);
    gChartMenu = MenuFromNib(nib, "Chart Menu");
    InsertBeforeHelp(gChartMenu);
    MenuRef draw = MenuFromNib(nib, "Draw Menu");
    InsertBeforeHelp(draw);
    StoreCurrentBar("Chart MenuBar");

    MakeBaseCurrent(base);
    InsertBeforeHelp(MenuFromNib(nib, "Data Menu"));
    StoreCurrentBar("Data MenuBar");

    MakeBaseCurrent(base);
    InsertBeforeHelp(page);
    InsertBeforeHelp(MenuFromNib(nib, "Sorter Menu"));
    StoreCurrentBar("Slide MenuBar");

    MakeBaseCurrent(base);
    InsertBeforeHelp(MenuFromNib(nib, "Template Menu"));
    InsertBeforeHelp(draw);
    StoreCurrentBar("Template MenuBar");

    MakeBaseCurrent(base);
    InsertBeforeHelp(draw);
    StoreCurrentBar("Background MenuBar");
    DisposeHandle(base);

    // The chart menu's option submenus are attached to their items by the chart menu's checks.
    const struct {
        MenuRef* global;
        const char* name;
    } submenus[] = {
        {&gChartOptionsSubMenu, "Overlay Options Submenu"}, {&gChartShowValuesSubMenu, "Overlay Show Values Submenu"},
        {&gAxisSubMenu, "X-Y Axis Submenu"},                {&gLabelsSubMenu, "X-Y Label Submenu"},
        {&gGridSubMenu, "X-Y Grid Submenu"},
    };
    for (const auto& submenu : submenus)
        if (!*submenu.global)
            *submenu.global = MenuFromNib(nib, submenu.name);
    DisposeNibReference(nib);
    if (Features && Features->systemVersion >= kPreferencesItemSystem)
        EnableMenuCommand(0, kPreferencesCommand);
    DrawMenuBar();
    return noErr;
}

void CreateSpecialMenus()
{
    IBNibRef nib = nullptr;
    if (CreateNibReference(CFSTR("DrawWindowPopups"), &nib) == noErr) {
        gChartContextualMenu = MenuFromNib(nib, "Chart Popup");
        gObjectContextualMenu = MenuFromNib(nib, "Object Popup");
        DisposeNibReference(nib);
    }
    const struct {
        MenuRef* global;
        MenuID id;
    } graphics[] = {
        {&gTextColorMenu, kTextColorMenuID}, {&gColorMenu, kColorMenuID},     {&gToolRectMenu, kToolRectMenuID},
        {&gToolEyeMenu, kToolEyeMenuID},     {&gPatternMenu, kPatternMenuID}, {&gLineWeightMenu, kLineWeightMenuID},
    };
    for (const auto& menu : graphics)
        if (!*menu.global)
            *menu.global = NewEmptyTitledMenu(menu.id);
    InstallCustomMenus();
    // The text colour items carry their item number less 256 as their command (the dispatcher's mark).
    if (gTextColorMenu)
        for (MenuItemIndex item = 1; item <= CountMenuItems(gTextColorMenu); ++item)
            SetMenuItemCommandID(gTextColorMenu, item, static_cast<uint32_t>(int32_t(item) - 256));
}

void InstallCustomMenus()
{
    MakeGraphicsMenu(gToolRectMenu, ToolRectDraw, ToolRectCalc, ToolEnable, ToolRectHilite, ToolRect);
    MakeGraphicsMenu(gToolEyeMenu, ToolEyeDraw, ToolEyeCalc, ToolEnable, ToolEyeHilite, ToolRect);
    MakeGraphicsMenu(gColorMenu, ColorDraw, ColorCalc, ColorEnable, ColorHilite, ColorRect);
    MakeGraphicsMenu(gTextColorMenu, ColorDraw, ColorCalc, ColorEnable, ColorHilite, ColorRect);
    MakeGraphicsMenu(gPatternMenu, PatternDraw, PatternCalc, PatternEnable, PatternHilite, PatternRect);
    MakeGraphicsMenu(gLineWeightMenu, LineDraw, LineCalc, LineEnable, LineHilite, LineRect);
}

void QVSetMenuBar(DocWindow window)
{
    if (!window || !GetWindowState(window))
        return;
    if (IsDataWindow(window) || HasClass(window, ProcedureID(TXWindowClass)))
        SetQVMenuBar("Data MenuBar");
    else if (IsDrawWindow(window))
        SetQVMenuBar("Chart MenuBar");
    else if (HasClass(window, ProcedureID(SorterClass)) || HasClass(window, ProcedureID(SlideClass)))
        SetQVMenuBar("Slide MenuBar");
    else if (HasClass(window, ProcedureID(BackgroundWindClass)))
        SetQVMenuBar("Background MenuBar");
    else if (HasClass(window, ProcedureID(TemplateWindClass)))
        SetQVMenuBar("Template MenuBar");
}

int16_t SetQVMenuBar(const char* name)
{
    if (Handle bar = StoredMenuBar(name))
        SetMenuBar(bar);
    return 0;
}

Handle StoredMenuBar(const char* name)
{
    if (!name)
        return nullptr;
    auto found = gQVMenuBars.find(name);
    return found == gQVMenuBars.end() ? nullptr : found->second;
}

namespace {

// The strip took delta more pixels of the port's top: what lies above the document (the status fields, the
// edit strip: a window without a state yet has nothing else) moves down with the top inset, and the
// window is laid out again.
void PushContent(DocWindow window, int16_t delta)
{
    if (delta == 0)
        return;
    WStateHandle state = GetWindowState(window);
    const int16_t band = state ? (**state).topInset : kMaxWindowSide;
    ControlRef root = 0, pane = GetWindowToolbarPane(window);
    uint16_t count = 0;
    if (GetRootControl(window, &root) == noErr && CountSubControls(root, &count) == noErr) {
        std::vector<ControlRef> above;
        for (uint16_t i = 1; i <= count; ++i) {
            ControlRef c = 0;
            Rect r{};
            if (GetIndexedSubControl(root, i, &c) == noErr && c != pane && GetControlBounds(c, &r) && r.top < band)
                above.push_back(c);
        }
        for (ControlRef c : above) {
            Rect r{};
            GetControlBounds(c, &r);
            MoveControl(c, r.left, int16_t(r.top + delta));
        }
    }
    if (state) {
        (**state).topInset = int16_t((**state).topInset + delta);
        QVSendMessage((**state).classProc, kMsgSizeStructure, window, nullptr);
    }
    Rect port{};
    GetWindowPortBounds(window, &port);
    InvalWindowRect(window, &port);
}

}  // namespace

OSStatus InstallToolbar(DocWindow window, const char* identifier, Boolean show)
{
    if (!IsValidWindowRef(window))
        return errInvalidWindowRef;
    const Boolean wasVisible = IsWindowToolbarVisible(window);
    // A toolbar that stays hidden on a window no one sees (a command's) would change nothing: its items,
    // whose menus are read from the menus nib, are not made.
    if (!show && !wasVisible && !WindowsDrawn())
        return noErr;
    const int16_t before = GetWindowToolbarHeight(window);
    const std::string id = identifier ? identifier : "";
    CCarbonToolbar* object = id == kDataToolbarIdentifier   ? CCarbonToolbar::GetDataToolbar()
                             : id == kDrawToolbarIdentifier ? CCarbonToolbar::GetDrawToolbar()
                                                            : CCarbonToolbar::GetSorterToolbar();
    const HIToolbarRef toolbar = object->GetToolbar();
    HIToolbarRef current = 0;
    GetWindowToolbar(window, &current);
    if (current != toolbar) {
        SetWindowToolbar(window, 0);
        SetWindowToolbar(window, toolbar);
        if (toolbar && (show || wasVisible))
            ShowHideWindowToolbar(window, true, false);
    }
    PushContent(window, int16_t(GetWindowToolbarHeight(window) - before));
    return noErr;
}

void QVIntlSetWTitle(DocWindow window, const unsigned char* title)
{
    if (!title)
        return;
    CFStringRef s = CFStringCreateWithBytes(nullptr, title + 1, title[0], kCFStringEncodingUTF8, false);
    if (!s)
        s = CFStringCreateWithBytes(nullptr, title + 1, title[0], kCFStringEncodingMacRoman, false);
    if (!s)
        return;
    SetWindowTitleWithCFString(window, s);
    CFRelease(s);
}
