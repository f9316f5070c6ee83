// Toolbars.cpp - the three document toolbars and their delegate (see the header).
#include "shell/Toolbars.h"

#include "shell/ToolbarItems.h"
#include "toolbox/cf/CFBundle.h"
#include "toolbox/cf/CFString.h"
#include "toolbox/memory/Handles.h"
#include "toolbox/resources/Resources.h"

#include <cstring>
#include <initializer_list>

namespace {

const char* const kViewButtons[] = {
    "com.fenholtsw.dataviewbuttontoolbaritem",
    "com.fenholtsw.chartviewbuttontoolbaritem",
    "com.fenholtsw.sorterviewbuttontoolbaritem",
};
constexpr const char* kNewItem = "com.fenholtsw.newdocumenttoolbaritem";
constexpr const char* kOpenItem = "com.fenholtsw.opendocumenttoolbaritem";
constexpr const char* kSaveItem = "com.fenholtsw.savedocumenttoolbaritem";
constexpr const char* kSpace = "org.corvantine.toolbar.space";

void Append(CFMutableArrayRef array, std::initializer_list<const char*> identifiers)
{
    for (const char* id : identifiers) {
        if (CFStringRef s = CFStringCreateWithUTF8(id)) {
            CFArrayAppendValue(array, s);
            CFRelease(s);
        }
    }
}

void AppendBaseDefaults(CFMutableArrayRef array)
{
    Append(array, {kViewButtons[0], kViewButtons[1], kViewButtons[2]});
}

void AppendBaseAllowed(CFMutableArrayRef array)
{
    Append(array, {kNewItem, kSaveItem, kOpenItem, "org.corvantine.toolbar.print", "org.corvantine.toolbar.separator",
                   "org.corvantine.toolbar.fonts", "org.corvantine.toolbar.flexiblespace", kSpace});
}

bool Is(CFStringRef identifier, const char* name)
{
    return CFStringToUTF8(identifier) == name;
}

CCarbonToolbar* gDataToolbar = nullptr;
CCarbonToolbar* gDrawToolbar = nullptr;
CCarbonToolbar* gSorterToolbar = nullptr;

template <typename T>
CCarbonToolbar* Singleton(CCarbonToolbar*& slot)
{
    if (!slot) {
        CustomToolbarItem::RegisterAll();
        slot = new T();
    }
    return slot;
}

}  // namespace

CFStringRef CopyToolbarString(const char* table, CFStringRef key)
{
    CFStringRef tableName = CFStringCreateWithUTF8(table);
    CFStringRef text = CFBundleCopyLocalizedString(CFBundleGetMainBundle(), key, key, tableName);
    if (tableName)
        CFRelease(tableName);
    return text ? text : CFStringCreateCopy(nullptr, key);
}

CCarbonToolbar::CCarbonToolbar(CFStringRef identifier)
{
    if (!identifier)
        return;
    if (HIToolbarCreate(identifier, kHIToolbarIsConfigurable | kHIToolbarAutoSavesConfig, &toolbar_) != noErr) {
        toolbar_ = 0;
        return;
    }
    static const EventTypeSpec kEvents[] = {
        {kEventClassToolbar, kEventToolbarGetDefaultIdentifiers},
        {kEventClassToolbar, kEventToolbarGetAllowedIdentifiers},
        {kEventClassToolbar, kEventToolbarGetSelectableIdentifiers},
        {kEventClassToolbar, kEventToolbarCreateItemWithIdentifier},
        {kEventClassToolbar, kEventToolbarCreateItemFromDrag},
    };
    InstallEventHandler(HIToolbarGetEventTarget(toolbar_), ToolbarDelegateHandler, 5, kEvents, this, nullptr);
}

CCarbonToolbar::~CCarbonToolbar()
{
    if (toolbar_)
        HIToolbarDispose(toolbar_);
}

void CCarbonToolbar::GetToolbarDefaultItems(CFMutableArrayRef array) { AppendBaseDefaults(array); }

void CCarbonToolbar::GetToolbarAllowedItems(CFMutableArrayRef array) { AppendBaseAllowed(array); }

OSStatus CCarbonToolbar::HandleToolbarEvent(EventHandlerCallRef, EventRef event)
{
    if (GetEventClass(event) != kEventClassToolbar)
        return eventNotHandledErr;
    switch (GetEventKind(event)) {
    case kEventToolbarGetDefaultIdentifiers:
    case kEventToolbarGetAllowedIdentifiers: {
        CFMutableArrayRef array = nullptr;
        if (GetEventParameter(event, kEventParamMutableArray, typeCFMutableArrayRef, nullptr, sizeof array, nullptr,
                              &array) != noErr || !array)
            return eventNotHandledErr;
        if (GetEventKind(event) == kEventToolbarGetDefaultIdentifiers)
            GetToolbarDefaultItems(array);
        else
            GetToolbarAllowedItems(array);
        return noErr;
    }
    case kEventToolbarCreateItemWithIdentifier: {
        CFStringRef identifier = nullptr;
        CFTypeRef configData = nullptr;
        GetEventParameter(event, kEventParamToolbarItemIdentifier, typeCFStringRef, nullptr, sizeof identifier, nullptr,
                          &identifier);
        GetEventParameter(event, kEventParamToolbarItemConfigData, typeCFTypeRef, nullptr, sizeof configData, nullptr,
                          &configData);
        const HIToolbarItemRef item = identifier ? CreateToolbarItemForIdentifier(identifier, configData) : 0;
        if (!item)
            return eventNotHandledErr;
        SetEventParameter(event, kEventParamToolbarItem, typeHIToolbarItemRef, sizeof item, &item);
        return noErr;
    }
    case kEventToolbarCreateItemFromDrag:
        return CreateToolbarItemFromDrag(event) ? OSStatus(noErr) : OSStatus(eventNotHandledErr);
    default:
        return eventNotHandledErr;
    }
}

HIToolbarItemRef CCarbonToolbar::CreateToolbarItemForIdentifier(CFStringRef identifier, CFTypeRef configData)
{
    if (Is(identifier, kNewItem))
        return CreateCommandToolbarItem(identifier, FOUR_CHAR_CODE("new "), 0);
    if (Is(identifier, kOpenItem))
        return CreateCommandToolbarItem(identifier, FOUR_CHAR_CODE("open"), 0);
    if (Is(identifier, kSaveItem))
        return CreateCommandToolbarItem(identifier, FOUR_CHAR_CODE("save"), 0);
    return CustomToolbarItem::CreateCustomToolbarItem(identifier, configData);
}

HIToolbarItemRef CCarbonToolbar::CreateToolbarItemFromDrag(EventRef) { return 0; }

CCarbonToolbar* CCarbonToolbar::GetDataToolbar() { return Singleton<CDataToolbar>(gDataToolbar); }
CCarbonToolbar* CCarbonToolbar::GetDrawToolbar() { return Singleton<CDrawToolbar>(gDrawToolbar); }
CCarbonToolbar* CCarbonToolbar::GetSorterToolbar() { return Singleton<CSorterToolbar>(gSorterToolbar); }

HIToolbarItemRef CCarbonToolbar::CreateCommandToolbarItem(CFStringRef identifier, uint32_t command,
                                                          OptionBits attributes)
{
    HIToolbarItemRef item = 0;
    if (HIToolbarItemCreate(identifier, attributes, &item) != noErr)
        return 0;
    CFStringRef iconName = CopyToolbarString("toolbaricons", identifier);
    CFStringRef label = CopyToolbarString("toolbarlabels", identifier);
    CFStringRef help = CopyToolbarString("toolbarhelp", identifier);
    const int16_t icon = RegisterIcon(FOUR_CHAR_CODE("QVM6"), command, iconName);
    HIToolbarItemSetLabel(item, label);
    HIToolbarItemSetHelpText(item, help, nullptr);
    HIToolbarItemSetCommandID(item, command);
    HIToolbarItemSetIconID(item, icon);
    for (CFStringRef s : {iconName, label, help})
        if (s)
            CFRelease(s);
    return item;
}

int16_t CCarbonToolbar::RegisterIcon(OSType, OSType, CFStringRef fileName)
{
    const std::string name = CFStringToUTF8(fileName);
    if (name.empty() || name.size() > 255)
        return 0;
    Str255 pascal = {};
    pascal[0] = static_cast<unsigned char>(name.size());
    std::memcpy(pascal + 1, name.data(), name.size());
    Handle icon = GetNamedResource(FOUR_CHAR_CODE("ICN#"), pascal);
    if (!icon)
        return 0;
    int16_t id = 0;
    ResType type = 0;
    Str255 ignored = {};
    GetResInfo(icon, &id, &type, ignored);
    return id;
}

CDataToolbar::CDataToolbar() : CCarbonToolbar(CFSTR("com.fenholtsw.corvantine.datatoolbar")) {}

void CDataToolbar::GetToolbarDefaultItems(CFMutableArrayRef array)
{
    AppendBaseDefaults(array);
    Append(array, {"com.fenholtsw.importdatatoolbaritem", "com.fenholtsw.updatechartstoolbaritem",
                   "com.fenholtsw.plotchartbuttontoolbaritem", "com.fenholtsw.recalcformulastoolbaritem", kSpace,
                   "com.fenholtsw.formulabuildertoolbaritem", "com.fenholtsw.formattoolbaritem",
                   "com.fenholtsw.sorttoolbaritem", kSpace, "com.fenholtsw.transposetoolbaritem",
                   "com.fenholtsw.seriesdatatoolbaritem"});
}

CDrawToolbar::CDrawToolbar() : CCarbonToolbar(CFSTR("com.fenholtsw.corvantine.drawtoolbar")) {}

void CDrawToolbar::GetToolbarDefaultItems(CFMutableArrayRef array)
{
    AppendBaseDefaults(array);
    Append(array, {kSpace, "com.fenholtsw.librarytoolbaritem", "com.fenholtsw.plotchartbuttontoolbaritem", kSpace,
                   "com.fenholtsw.axisoptionsbuttontoolbaritem", "com.fenholtsw.tickoptionsbuttontoolbaritem",
                   "com.fenholtsw.labeloptionsbuttontoolbaritem"});
}

void CDrawToolbar::GetToolbarAllowedItems(CFMutableArrayRef array)
{
    AppendBaseAllowed(array);
    Append(array, {"com.fenholtsw.revisedatatoolbaritem", "com.fenholtsw.gotodatatoolbaritem",
                   "com.fenholtsw.chartoptionstoolbaritem", "com.fenholtsw.curvefittoolbaritem",
                   "com.fenholtsw.errorbarstoolbaritem", "com.fenholtsw.axisoptionsbuttontoolbaritem",
                   "com.fenholtsw.tickoptionsbuttontoolbaritem", "com.fenholtsw.labeloptionsbuttontoolbaritem"});
}

CSorterToolbar::CSorterToolbar() : CCarbonToolbar(CFSTR("com.fenholtsw.corvantine.sortertoolbar")) {}

OSStatus ToolbarDelegateHandler(EventHandlerCallRef call, EventRef event, void* object)
{
    if (!object)
        return eventNotHandledErr;
    return static_cast<CCarbonToolbar*>(object)->HandleToolbarEvent(call, event);
}
