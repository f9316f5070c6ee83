// Nibs.cpp - reads window descriptions ("<name>.nib", an XML property list in the bundle's resources) and
// makes their windows and controls.
//
// A window is made in two steps: its whole description is read and checked into plain records first
// (every refusal names the window, the control's position and kind, and the key), then the window and its
// controls are made from the records. A failure while making disposes of the window, which takes its
// controls with it, so a refused window leaves nothing behind.
#include "toolbox/windows/Nibs.h"

#include "toolbox/cf/CFData.h"
#include "toolbox/cf/CFNumber.h"
#include "toolbox/cf/CFPropertyList.h"
#include "toolbox/cf/CFString.h"
#include "toolbox/controls/DataBrowser.h"
#include "toolbox/dialogs/HelpTags.h"
#include "toolbox/windows/Windows.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <optional>
#include <set>
#include <vector>

// Turns the parsed property list of a nib into live windows, menus and menu bars. A nib reference
// owns that dictionary; the window and menu calls look a name up in it, read what they find into
// WindowDesc or MenuPlan records, and pass those to MakeWindow or MakeMenus. The records borrow
// their strings from the dictionary, so they are usable only while the nib reference lives.
// Refusals go through Refuse, which stores a text for NibLastError and returns the status.
struct OpaqueIBNibRef {
    CFBundleRef bundle = nullptr;   // not owned: bundles live as long as the program
    CFDictionaryRef root = nullptr;  // owned
    CFDictionaryRef windows = nullptr;   // inside root; null when the nib describes no windows
    CFDictionaryRef menus = nullptr;     // inside root; null when none
    CFDictionaryRef menuBars = nullptr;  // inside root; null when none
};

namespace {

// One text for the whole program: Refuse overwrites it and a success leaves it as it was, so it is
// worth reading only right after a call that failed.
std::string& LastError()
{
    static std::string text;
    return text;
}

// The kinds a nib names, in the order of kKindNames.
enum class Kind : uint8_t {
    PushButton, Popup, DataBrowser, StaticText, CheckBox, RadioButton, BevelButton, EditText, UserPane,
    ScrollBar, Slider, LittleArrows, ProgressBar, Tabs, GroupBox, Placard, Separator,
};
const char* const kKindNames[] = {
    "push-button", "popup-button", "data-browser", "static-text", "check-box", "radio-button", "bevel-button",
    "edit-text", "user-pane", "scroll-bar", "slider", "little-arrows", "progress-bar", "tabs", "group-box",
    "placard", "separator",
};
// Counted from the table, so the bound given to MatchName follows an added name. ReadControl casts
// a name's index straight to Kind: a name put in the middle of only one of the two lists would
// shift every later kind.
constexpr size_t kKindCount = sizeof kKindNames / sizeof kKindNames[0];

// These are the kinds whose "controls" array ReadControl accepts. A new kind that may hold
// controls has to be added here, or a nib that puts children in it is refused.
bool IsEmbedder(Kind k)
{
    return k == Kind::UserPane || k == Kind::Tabs || k == Kind::GroupBox || k == Kind::Placard;
}

// One data browser column as ReadColumns checked it. MakeBrowserLook passes these fields on when
// it adds the column, with the title localized at that moment.
struct ColumnDesc {
    DataBrowserPropertyID property = 0;
    DataBrowserPropertyType type = kDataBrowserTextType;
    uint16_t width = 0;
    CFStringRef title = nullptr;   // inside the nib's dictionary
};

// One record serves every kind: ReadControl fills the common fields, ReadKindKeys those of the
// kind, and the rest keep the defaults below. The strings are borrowed from the nib's dictionary
// and are neither retained nor released.
struct ControlDesc {
    Kind kind = Kind::PushButton;
    Rect bounds = {0, 0, 0, 0};
    ControlID id = {0, 0};
    uint32_t command = 0;
    CFStringRef title = nullptr;
    bool enabled = true;
    bool active = true;
    bool visible = true;
    bool isDefault = false;
    bool isCancel = false;
    // Unset means the nib gave no height, and MakeBrowserLook then leaves the browser's own alone.
    // For the header 0 is a valid height, so a plain 0 could not stand for absence.
    std::optional<uint16_t> rowHeight;
    std::optional<uint16_t> headerHeight;
    DataBrowserSelectionFlags selection = 0;
    std::vector<ColumnDesc> columns;
    // The value and range kinds' numbers (check boxes and radio buttons: value only).
    int16_t value = 0;
    int16_t minimum = 0;
    int16_t maximum = 0;
    bool autoToggle = true;        // check-box, radio-button
    bool live = false;             // scroll-bar, slider
    bool indeterminate = false;    // progress-bar
    bool singleLine = false;       // edit-text
    bool primary = true;           // group-box
    int16_t viewSize = 0;          // scroll-bar
    int16_t tickMarks = 0;         // slider
    int16_t increment = 1;         // little-arrows
    uint16_t size = 0;             // bevel-button: 0 small, 1 normal, 2 large; tabs: 0 large, 1 small
    uint32_t behavior = kControlBehaviorPushbutton;   // bevel-button
    int16_t icon = 0;              // bevel-button: an icon suite's id (0: text)
    int16_t menuID = 0;            // bevel-button: an attached menu of the menu list
    uint16_t menuPlacement = kControlBevelButtonMenuOnBottom;
    // Kept apart from 0, because 0 is a delay a nib may ask for; when unset, no delay is sent to
    // the button.
    std::optional<int16_t> menuDelay;
    std::vector<CFStringRef> items;   // popup-button items, tabs' names (inside the nib's dictionary)
    std::optional<HMStringResType> help;   // the help tag: a string of a 'STR#'
    // A vector of the type being defined: allowed from C++17 on, as long as the type is complete
    // before a member of the vector is used.
    std::vector<ControlDesc> children;   // embedders' controls, made inside them in order
};

// What ReadWindow has checked and MakeWindow needs. A failed read may leave it half filled;
// CreateWindowFromNib then drops it without making anything.
struct WindowDesc {
    WindowClass windowClass = kDocumentWindowClass;
    CFStringRef title = nullptr;
    Rect bounds = {0, 0, 0, 0};
    std::vector<ControlDesc> controls;
};

// Reads one dictionary's keys, recording the first refusal in error with where as its context.
class DictReader {
public:
    // The dictionary is borrowed, and error must outlive the reader. The readers for a window or
    // menu and its parts share one error string, so the first refusal in the whole description is
    // the one reported.
    DictReader(CFDictionaryRef dict, std::string where, std::string* error)
        : dict_(dict), where_(std::move(where)), error_(error) {}

    // Keeps an earlier text, so later keys of the same run can fail too without hiding the first
    // cause. It returns false so that callers can write both "return r.Fail(...)" and "*ok =
    // Fail(...)".
    bool Fail(const std::string& what)
    {
        if (error_->empty())
            *error_ = where_ + ": " + what;
        return false;
    }

    // The value of key, checked to be of type; null (and no refusal) when absent and not required.
    CFTypeRef Get(const char* key, CFTypeID type, const char* typeName, bool required, bool* ok)
    {
        // The key string serves the lookup alone and is released at once. The value found is not
        // retained: it belongs to dict_, and the caller must not release it.
        CFStringRef name = CFStringCreateWithUTF8(key);
        CFTypeRef value = CFDictionaryGetValue(dict_, name);
        CFRelease(name);
        // A null result has two meanings: an absent optional key leaves *ok as it was, a refusal
        // sets it to false. No method here sets *ok to true, so a caller starts with true, reads a
        // run of keys and tests once at the end.
        if (!value) {
            if (required)
                *ok = Fail(std::string("\"") + key + "\" is missing");
            return nullptr;
        }
        // The callers cast the result with static_cast, which checks nothing, so a number found
        // where a string is wanted has to be stopped here.
        if (CFGetTypeID(value) != type) {
            *ok = Fail(std::string("\"") + key + "\" must be " + typeName);
            return nullptr;
        }
        return value;
    }

    CFStringRef String(const char* key, bool required, bool* ok)
    {
        return static_cast<CFStringRef>(Get(key, kCFTypeIDString, "a string", required, ok));
    }

    // least is the lowest value accepted: with least 1, 1 passes and 0 is refused, and -32768 lets
    // every 16-bit integer through. Absent and refused both give an empty optional; only *ok tells
    // them apart.
    std::optional<int16_t> Integer(const char* key, bool required, int16_t least, bool* ok)
    {
        auto number = static_cast<CFNumberRef>(Get(key, kCFTypeIDNumber, "an integer", required, ok));
        if (!number)
            return std::nullopt;
        int16_t v = 0;
        if (!IntegerValue(number, &v) || v < least) {
            *ok = Fail("\"" + std::string(key) + "\" must be an integer from " + std::to_string(least) + " to 32767");
            return std::nullopt;
        }
        return v;
    }

    // A value of the wrong type also gives the fallback, so the result counts only while *ok is
    // still true.
    bool Bool(const char* key, bool fallback, bool* ok)
    {
        auto value = static_cast<CFBooleanRef>(Get(key, kCFTypeIDBoolean, "a boolean", false, ok));
        return value ? CFBooleanGetValue(value) != 0 : fallback;
    }

    // Four bytes of ASCII, as a big-endian four-character code.
    std::optional<uint32_t> Code(const char* key, bool* ok)
    {
        CFStringRef text = String(key, false, ok);
        if (!text)
            return std::nullopt;
        uint32_t code = 0;
        // The length is tested before the loop, so no character past the end is read. It counts
        // UTF-16 units, not bytes.
        bool good = CFStringGetLength(text) == 4;
        for (CFIndex i = 0; good && i < 4; ++i) {
            const UniChar ch = CFStringGetCharacterAtIndex(text, i);
            good = ch < 0x80;
            // Each character moves the earlier ones up a byte: "quit" gives 0x71, 0x7175, 0x717569
            // and at last 0x71756974.
            code = (code << 8) | ch;
        }
        if (!good) {
            *ok = Fail("\"" + std::string(key) + "\" must be 4 ASCII characters");
            return std::nullopt;
        }
        return code;
    }

    // A four-character code written as 4 ASCII characters, or as a number from 0 to 0xFFFFFFFF (so codes
    // holding zero bytes can be written).
    std::optional<uint32_t> CodeOrNumber(const char* key, bool* ok)
    {
        CFStringRef name = CFStringCreateWithUTF8(key);
        CFTypeRef value = CFDictionaryGetValue(dict_, name);
        CFRelease(name);
        // An absent key and a value that is not a number both go to Code, which accepts the one
        // and checks the other to be a string.
        if (!value || CFGetTypeID(value) != kCFTypeIDNumber)
            return Code(key, ok);
        auto number = static_cast<CFNumberRef>(value);
        int64_t v = 0;
        // Read as 64 bits so that codes from 0x80000000 up stay positive and both limits can be
        // tested. A number stored as a real is refused even when it is whole.
        if (CFNumberIsFloatType(number) || !CFNumberGetValue(number, kCFNumberSInt64Type, &v) || v < 0 ||
            v > 0xFFFFFFFFll) {
            *ok = Fail("\"" + std::string(key) + "\" must be 4 ASCII characters or an integer from 0 to 4294967295");
            return std::nullopt;
        }
        return static_cast<uint32_t>(v);
    }

    std::optional<Rect> Bounds(const char* key, bool* ok)
    {
        auto array = static_cast<CFArrayRef>(Get(key, kCFTypeIDArray, "an array of 4 integers", true, ok));
        if (!array)
            return std::nullopt;
        int16_t v[4] = {};
        bool good = CFArrayGetCount(array) == 4;
        // good ends the loop at the first bad item, and a wrong count keeps it from starting, so
        // the index stays inside both the array and v.
        for (CFIndex i = 0; good && i < 4; ++i) {
            CFTypeRef item = CFArrayGetValueAtIndex(array, i);
            good = CFGetTypeID(item) == kCFTypeIDNumber && IntegerValue(static_cast<CFNumberRef>(item), &v[i]);
        }
        if (!good) {
            *ok = Fail("\"" + std::string(key) + "\" must be an array of 4 integers of 16 bits");
            return std::nullopt;
        }
        const Rect r = {v[0], v[1], v[2], v[3]};
        // The four numbers stand in the order top, left, bottom, right: [40, 10, 60, 110] is 20
        // high and 100 wide. Edges that meet count as empty, so [40, 10, 40, 110] is refused.
        if (r.bottom <= r.top || r.right <= r.left) {
            *ok = Fail("\"" + std::string(key) + "\" is an empty rectangle");
            return std::nullopt;
        }
        return r;
    }

    // A string of a string list: an array of its 'STR#' id and the string's index (from 1).
    std::optional<HMStringResType> StringRef(const char* key, bool* ok)
    {
        auto array = static_cast<CFArrayRef>(Get(key, kCFTypeIDArray, "an array of 2 integers", false, ok));
        if (!array)
            return std::nullopt;
        // [128, 3] is string 3 of the list with id 128. Whether that list exists is not looked up
        // while reading.
        int16_t v[2] = {};
        bool good = CFArrayGetCount(array) == 2;
        for (CFIndex i = 0; good && i < 2; ++i) {
            CFTypeRef item = CFArrayGetValueAtIndex(array, i);
            good = CFGetTypeID(item) == kCFTypeIDNumber && IntegerValue(static_cast<CFNumberRef>(item), &v[i]);
        }
        if (!good || v[1] < 1) {
            *ok = Fail("\"" + std::string(key) + "\" must be an array of a 'STR#' id and a string index from 1");
            return std::nullopt;
        }
        return HMStringResType{v[0], v[1]};
    }

    CFDictionaryRef Dict() const { return dict_; }
    const std::string& Where() const { return where_; }

private:
    // Goes through 64 bits so that 40000 is seen to be out of range instead of being cut to
    // -25536. Reals are refused, and *out is written only on success.
    static bool IntegerValue(CFNumberRef number, int16_t* out)
    {
        int64_t v = 0;
        if (CFNumberIsFloatType(number) || !CFNumberGetValue(number, kCFNumberSInt64Type, &v) || v < -32768 ||
            v > 32767)
            return false;
        *out = static_cast<int16_t>(v);
        return true;
    }

    CFDictionaryRef dict_;
    std::string where_;
    std::string* error_;
};

// The comparison is exact, capitals included, so "Text" does not match "text". *index is written
// only on a match.
bool MatchName(CFStringRef text, const char* const* names, size_t count, size_t* index)
{
    const std::string utf8 = CFStringToUTF8(text);
    for (size_t i = 0; i < count; ++i)
        if (utf8 == names[i]) {
            *index = i;
            return true;
        }
    return false;
}

// Appends to desc.columns in the nib's order, which MakeBrowserLook keeps as the columns'
// positions. A missing "columns" key is no error and leaves the list empty.
bool ReadColumns(DictReader& r, ControlDesc& desc, std::string* error)
{
    bool ok = true;
    auto columns = static_cast<CFArrayRef>(r.Get("columns", kCFTypeIDArray, "an array", false, &ok));
    if (!columns)
        return ok;
    std::set<DataBrowserPropertyID> seen;
    for (CFIndex i = 0; i < CFArrayGetCount(columns); ++i) {
        CFTypeRef item = CFArrayGetValueAtIndex(columns, i);
        if (CFGetTypeID(item) != kCFTypeIDDictionary)
            return r.Fail("column " + std::to_string(i + 1) + " must be a dictionary");
        // Messages count columns from 1 and carry the control's own place in front. c writes to
        // the same error string as r.
        DictReader c(static_cast<CFDictionaryRef>(item), r.Where() + ": column " + std::to_string(i + 1), error);
        ColumnDesc column;
        // The same key is read twice: as text for the message about a repeat, and as the
        // four-character code. Only the first read demands the key, since Code accepts its
        // absence.
        CFStringRef property = c.String("property", true, &ok);
        const std::optional<uint32_t> code = c.Code("property", &ok);
        CFStringRef type = c.String("type", true, &ok);
        const std::optional<int16_t> width = c.Integer("width", true, 0, &ok);
        column.title = c.String("title", false, &ok);
        if (!ok || !property || !code || !type || !width)
            return false;
        static const char* const kTypes[] = {"text", "custom"};
        size_t t = 0;
        if (!MatchName(type, kTypes, 2, &t))
            return c.Fail("\"type\" must be \"text\" or \"custom\"");
        // insert reports false when the code is already in the set. A browser tells its columns
        // apart by property, so two columns may not share one.
        if (!seen.insert(*code).second)
            return c.Fail("property \"" + CFStringToUTF8(property) + "\" is repeated");
        column.property = *code;
        column.type = t == 0 ? kDataBrowserTextType : kDataBrowserCustomType;
        column.width = static_cast<uint16_t>(*width);
        desc.columns.push_back(column);
    }
    return true;
}

bool ReadBrowserKeys(DictReader& r, ControlDesc& desc, std::string* error)
{
    bool ok = true;
    // A row must be at least 1 high while a header may be 0. Both fit a uint16_t, since Integer
    // accepts nothing above 32767.
    if (auto h = r.Integer("row-height", false, 1, &ok))
        desc.rowHeight = static_cast<uint16_t>(*h);
    if (auto h = r.Integer("header-height", false, 0, &ok))
        desc.headerHeight = static_cast<uint16_t>(*h);
    if (!ok)
        return false;
    if (auto flags = static_cast<CFArrayRef>(r.Get("selection", kCFTypeIDArray, "an array of strings", false, &ok))) {
        static const char* const kFlags[] = {"only-one", "cmd-toggles"};
        for (CFIndex i = 0; i < CFArrayGetCount(flags); ++i) {
            CFTypeRef item = CFArrayGetValueAtIndex(flags, i);
            size_t f = 0;
            if (CFGetTypeID(item) != kCFTypeIDString || !MatchName(static_cast<CFStringRef>(item), kFlags, 2, &f))
                return r.Fail("\"selection\" entries must be \"only-one\" or \"cmd-toggles\"");
            // The flags add up: naming both sets both, naming one twice changes nothing, and an
            // empty array leaves 0.
            desc.selection |= f == 0 ? kDataBrowserSelectOnlyOne : kDataBrowserCmdTogglesSelection;
        }
    }
    // A "selection" that is not an array shows up only in ok, because Get returns null for it just
    // as for an absent key and the block above is skipped either way.
    return ok && ReadColumns(r, desc, error);
}

// A string among names; its index in *index. Absent: fallback, no refusal.
bool ReadChoice(DictReader& r, const char* key, const char* const* names, size_t count, size_t fallback,
                size_t* index)
{
    bool ok = true;
    CFStringRef text = r.String(key, false, &ok);
    *index = fallback;
    if (!ok)
        return false;
    // An absent key keeps the fallback already stored, and a known name replaces it. Past this
    // line the text matches nothing, and the message lists the names it could have been.
    if (!text || MatchName(text, names, count, index))
        return true;
    std::string list;
    for (size_t i = 0; i < count; ++i)
        list += std::string(i ? ", " : "") + "\"" + names[i] + "\"";
    return r.Fail("\"" + std::string(key) + "\" must be one of " + list);
}

// An array of one or more strings (kept as the nib's own references).
bool ReadStrings(DictReader& r, const char* key, bool required, std::vector<CFStringRef>* out)
{
    bool ok = true;
    auto array = static_cast<CFArrayRef>(r.Get(key, kCFTypeIDArray, "an array of strings", required, &ok));
    // An absent optional key ends here with ok still true and out untouched; an absent required
    // one has made ok false.
    if (!array)
        return ok;
    // An empty array is refused only for a required key: a tabs control needs at least one tab,
    // while a popup button may have no items.
    if (required && CFArrayGetCount(array) == 0)
        return r.Fail("\"" + std::string(key) + "\" is empty");
    for (CFIndex i = 0; i < CFArrayGetCount(array); ++i) {
        CFTypeRef item = CFArrayGetValueAtIndex(array, i);
        if (CFGetTypeID(item) != kCFTypeIDString)
            return r.Fail("\"" + std::string(key) + "\" must be an array of strings");
        out->push_back(static_cast<CFStringRef>(item));
    }
    return true;
}

// value, minimum and maximum with the kind's defaults; the value must lie in the range.
bool ReadRange(DictReader& r, ControlDesc& desc, int16_t minimum, int16_t maximum)
{
    bool ok = true;
    // The kind's defaults stand in for absent keys only, and an absent value becomes the minimum.
    // With defaults 0 and 100, a nib giving just "minimum" 10 gets 10, 100 and value 10; one
    // giving just "minimum" 150 is refused, as 150 is above 100.
    desc.minimum = r.Integer("minimum", false, -32768, &ok).value_or(minimum);
    desc.maximum = r.Integer("maximum", false, -32768, &ok).value_or(maximum);
    desc.value = r.Integer("value", false, -32768, &ok).value_or(desc.minimum);
    if (!ok)
        return false;
    if (desc.minimum > desc.maximum)
        return r.Fail("\"minimum\" is above \"maximum\"");
    if (desc.value < desc.minimum || desc.value > desc.maximum)
        return r.Fail("\"value\" is outside \"minimum\" to \"maximum\"");
    return true;
}

bool ReadControl(CFTypeRef value, const std::string& where, ControlDesc& desc, std::string* error);

// What each kind adds to the common keys.
bool ReadKindKeys(DictReader& r, ControlDesc& desc, std::string* error)
{
    bool ok = true;
    size_t choice = 0;
    // Each case asks only for the keys of its own kind. A key that no reader asks for, such as a
    // misspelt one, is passed over without a message.
    switch (desc.kind) {
    case Kind::DataBrowser:
        return ReadBrowserKeys(r, desc, error);
    case Kind::Popup:
        if (!ReadStrings(r, "items", false, &desc.items))
            return false;
        // Items count from 1: with items the first is chosen by default, with none the value is 0.
        // A written 0 passes in both cases, and 4 among 3 items is refused.
        desc.value = r.Integer("value", false, 0, &ok).value_or(desc.items.empty() ? 0 : 1);
        if (ok && desc.value > int16_t(desc.items.size()))
            return r.Fail("\"value\" is past the last item");
        return ok;
    case Kind::CheckBox:
    case Kind::RadioButton:
        desc.autoToggle = r.Bool("auto-toggle", true, &ok);
        desc.value = r.Integer("value", false, 0, &ok).value_or(0);
        // Integer has already refused negative values, so only the upper end is left to test.
        if (ok && desc.value > 2)
            return r.Fail("\"value\" must be 0, 1 or 2 (mixed)");
        return ok;
    case Kind::BevelButton: {
        static const char* const kSizes[] = {"small", "normal", "large"};
        static const char* const kBehaviors[] = {"push", "toggles", "sticky"};
        static const uint32_t kBehaviorValues[] = {kControlBehaviorPushbutton, kControlBehaviorToggles,
                                                   kControlBehaviorSticky};
        static const char* const kPlacements[] = {"bottom", "right"};
        // The position in kSizes is itself the size given to CreateBevelButtonControl, so its
        // order must stay; position 1, "normal", is the default. Behaviours go through
        // kBehaviorValues instead, which must keep the order of kBehaviors.
        if (!ReadChoice(r, "size", kSizes, 3, 1, &choice))
            return false;
        desc.size = static_cast<uint16_t>(choice);
        if (!ReadChoice(r, "behavior", kBehaviors, 3, 0, &choice))
            return false;
        desc.behavior = kBehaviorValues[choice];
        if (!ReadChoice(r, "menu-placement", kPlacements, 2, 0, &choice))
            return false;
        desc.menuPlacement = choice == 0 ? kControlBevelButtonMenuOnBottom : kControlBevelButtonMenuOnRight;
        desc.icon = r.Integer("icon", false, -32768, &ok).value_or(0);
        desc.menuID = r.Integer("menu-id", false, -32768, &ok).value_or(0);
        desc.menuDelay = r.Integer("menu-delay", false, 0, &ok);
        // A menu id of 0 means no attached menu, so a delay would have nothing to act on.
        if (ok && desc.menuDelay && desc.menuID == 0)
            return r.Fail("\"menu-delay\" without a \"menu-id\"");
        return ok;
    }
    case Kind::EditText:
        desc.singleLine = r.Bool("single-line", false, &ok);
        return ok;
    case Kind::ScrollBar:
        desc.live = r.Bool("live", false, &ok);
        desc.viewSize = r.Integer("view-size", false, 0, &ok).value_or(0);
        // ReadRange starts an ok flag of its own, so refusals among the keys above have to be
        // tested here or they would be lost.
        return ok && ReadRange(r, desc, 0, 100);
    case Kind::Slider:
        // A slider is live unless the nib says otherwise, the opposite of a scroll bar.
        desc.live = r.Bool("live", true, &ok);
        desc.tickMarks = r.Integer("tick-marks", false, 0, &ok).value_or(0);
        return ok && ReadRange(r, desc, 0, 100);
    case Kind::LittleArrows:
        desc.increment = r.Integer("increment", false, 1, &ok).value_or(1);
        return ok && ReadRange(r, desc, 0, 100);
    case Kind::ProgressBar:
        desc.indeterminate = r.Bool("indeterminate", false, &ok);
        return ok && ReadRange(r, desc, 0, 100);
    case Kind::Tabs: {
        // "large" is 0 here, the reverse of the bevel button's list. The position is passed to
        // CreateTabsControl as the size.
        static const char* const kSizes[] = {"large", "small"};
        if (!ReadChoice(r, "size", kSizes, 2, 0, &choice) || !ReadStrings(r, "tabs", true, &desc.items))
            return false;
        desc.size = static_cast<uint16_t>(choice);
        // ReadStrings has made sure of at least one tab, so the default of 1 names an existing
        // one; 0 is refused.
        desc.value = r.Integer("value", false, 1, &ok).value_or(1);
        if (ok && desc.value > int16_t(desc.items.size()))
            return r.Fail("\"value\" is past the last tab");
        return ok;
    }
    case Kind::GroupBox:
        desc.primary = r.Bool("primary", true, &ok);
        return ok;
    // Push buttons, static texts, user panes, placards and separators have no keys beyond the
    // common ones.
    default:
        return true;
    }
}

// Fills desc from one control's dictionary and, by calling itself, from those of its children. On
// false desc may be half filled; the refusal passes up through every level, so the whole window is
// refused.
bool ReadControl(CFTypeRef value, const std::string& where, ControlDesc& desc, std::string* error)
{
    if (CFGetTypeID(value) != kCFTypeIDDictionary) {
        *error = where + ": must be a dictionary";
        return false;
    }
    DictReader r(static_cast<CFDictionaryRef>(value), where, error);
    bool ok = true;
    CFStringRef kind = r.String("kind", true, &ok);
    if (!kind)
        return false;
    size_t k = 0;
    if (!MatchName(kind, kKindNames, kKindCount, &k))
        return r.Fail("unknown \"kind\" \"" + CFStringToUTF8(kind) + "\"");
    // This cast is what ties kKindNames to Kind; MatchName has kept k below kKindCount.
    desc.kind = static_cast<Kind>(k);
    // From here on messages name the kind too, as in "control 3 (slider)". Only "kind" itself is
    // read without it, since the kind is not yet known.
    DictReader named(r.Dict(), where + " (" + kKindNames[k] + ")", error);
    const std::optional<Rect> bounds = named.Bounds("bounds", &ok);
    const std::optional<uint32_t> signature = named.CodeOrNumber("signature", &ok);
    const std::optional<int16_t> id = named.Integer("id", false, -32768, &ok);
    const std::optional<uint32_t> command = named.Code("command", &ok);
    desc.title = named.String("title", false, &ok);
    desc.enabled = named.Bool("enabled", true, &ok);
    desc.active = named.Bool("active", true, &ok);
    desc.visible = named.Bool("visible", true, &ok);
    desc.isDefault = named.Bool("default", false, &ok);
    desc.isCancel = named.Bool("cancel", false, &ok);
    desc.help = named.StringRef("help", &ok);
    auto children = static_cast<CFArrayRef>(named.Get("controls", kCFTypeIDArray, "an array", false, &ok));
    // One test covers the whole run of keys above: reading on after a refusal does no harm,
    // because the first message is kept and desc is then given up.
    if (!ok || !bounds)
        return false;
    desc.bounds = *bounds;
    desc.id = {signature.value_or(0), id.value_or(0)};
    desc.command = command.value_or(0);
    // Bevel buttons may take these parts as well as push buttons. When both keys are set on
    // another kind, the message names "default".
    if ((desc.isDefault || desc.isCancel) && desc.kind != Kind::PushButton && desc.kind != Kind::BevelButton)
        return named.Fail(std::string("\"") + (desc.isDefault ? "default" : "cancel") + "\" needs a button");
    if (!ReadKindKeys(named, desc, error))
        return false;
    // The key's presence is what counts, so even an empty "controls" array is refused in a slider.
    if (children && !IsEmbedder(desc.kind))
        return named.Fail("\"controls\" inside a kind that holds none");
    for (CFIndex i = 0; children && i < CFArrayGetCount(children); ++i) {
        ControlDesc child;
        // Children are numbered from 1 under their parent: the second child of control 3 is
        // "control 3.2". They get the plain where, so the parent's kind does not come between the
        // numbers.
        if (!ReadControl(CFArrayGetValueAtIndex(children, i), where + "." + std::to_string(i + 1), child, error))
            return false;
        desc.children.push_back(std::move(child));
    }
    return true;
}

// Adds to the counters instead of setting them, so one pair can run through a window's whole tree.
// Each flag adds 0 or 1.
void CountButtons(const ControlDesc& desc, int* defaults, int* cancels)
{
    *defaults += desc.isDefault;
    *cancels += desc.isCancel;
    for (const ControlDesc& child : desc.children)
        CountButtons(child, defaults, cancels);
}

bool ReadWindow(CFTypeRef value, const std::string& name, WindowDesc& desc, std::string* error)
{
    const std::string where = "window \"" + name + "\"";
    if (CFGetTypeID(value) != kCFTypeIDDictionary) {
        *error = where + ": must be a dictionary";
        return false;
    }
    DictReader r(static_cast<CFDictionaryRef>(value), where, error);
    bool ok = true;
    CFStringRef windowClass = r.String("class", true, &ok);
    desc.title = r.String("title", false, &ok);
    const std::optional<Rect> bounds = r.Bounds("bounds", &ok);
    auto controls = static_cast<CFArrayRef>(r.Get("controls", kCFTypeIDArray, "an array", false, &ok));
    if (!ok || !windowClass || !bounds)
        return false;
    static const char* const kClasses[] = {"document", "modal", "movable-modal", "alert", "movable-alert", "floating"};
    // Runs parallel to kClasses: a new class goes at the same place in both, and the count of 6
    // passed to MatchName goes up with it.
    static const WindowClass kClassValues[] = {kDocumentWindowClass, kModalWindowClass, kMovableModalWindowClass,
                                               kAlertWindowClass, kMovableAlertWindowClass, kFloatingWindowClass};
    size_t c = 0;
    if (!MatchName(windowClass, kClasses, 6, &c))
        return r.Fail("unknown \"class\" \"" + CFStringToUTF8(windowClass) + "\"");
    desc.windowClass = kClassValues[c];
    desc.bounds = *bounds;
    // The subtraction is done in int, so a side from -30000 to 30000 measures 60000 instead of
    // wrapping round in 16 bits.
    if (bounds->bottom - bounds->top > kMaxWindowSide || bounds->right - bounds->left > kMaxWindowSide)
        return r.Fail("\"bounds\" is larger than " + std::to_string(kMaxWindowSide) + " pixels a side");
    int defaults = 0;
    int cancels = 0;
    for (CFIndex i = 0; controls && i < CFArrayGetCount(controls); ++i) {
        ControlDesc control;
        const std::string at = where + ": control " + std::to_string(i + 1);
        if (!ReadControl(CFArrayGetValueAtIndex(controls, i), at, control, error))
            return false;
        // Nested controls are counted too, since a window has one default and one cancel button
        // however deep they sit. Testing after each top-level control ends the read as soon as
        // there are two.
        CountButtons(control, &defaults, &cancels);
        if (defaults > 1 || cancels > 1)
            return r.Fail(std::string("more than one ") + (defaults > 1 ? "default" : "cancel") + " button");
        desc.controls.push_back(std::move(control));
    }
    return true;
}

// The localized form of a nib text (a new reference), or null for none.
CFStringRef Localized(CFBundleRef bundle, CFStringRef text)
{
    // The text is both the key and the fallback, so one without a translation is shown as the nib
    // has it.
    return text ? CFBundleCopyLocalizedString(bundle, text, text, nullptr) : nullptr;
}

// Sets text on what set answers for, releasing the localized copy.
template <typename Setter>
OSStatus WithLocalized(CFBundleRef bundle, CFStringRef text, Setter set)
{
    // set is called even when there is no text, and then gets null. The copy is released as soon
    // as set returns, so a setter that stores the bare reference would be left with a dangling
    // one.
    CFStringRef shown = Localized(bundle, text);
    const OSStatus status = set(shown);
    if (shown)
        CFRelease(shown);
    return status;
}

OSStatus MakeBrowserLook(CFBundleRef bundle, ControlRef control, const ControlDesc& desc)
{
    // Each step runs only while status is noErr, so the first failure is the one returned and
    // nothing after it is tried.
    OSStatus status = noErr;
    if (desc.rowHeight)
        status = SetDataBrowserTableViewRowHeight(control, *desc.rowHeight);
    if (status == noErr && desc.headerHeight)
        status = SetDataBrowserListViewHeaderBtnHeight(control, *desc.headerHeight);
    // Sent whether or not the nib named any flags; without them the browser's flags are set to 0.
    if (status == noErr)
        status = SetDataBrowserSelectionFlags(control, desc.selection);
    for (size_t i = 0; status == noErr && i < desc.columns.size(); ++i) {
        const ColumnDesc& column = desc.columns[i];
        status = WithLocalized(bundle, column.title, [&](CFStringRef title) {
            const DataBrowserListViewColumnDesc d = {column.property, column.type, column.width, title};
            // i is the position, so the columns stand in the nib's order. d borrows title, which
            // WithLocalized releases after this returns.
            return AddDataBrowserListViewColumn(control, &d, static_cast<uint32_t>(i));
        });
    }
    return status;
}

// Makes the control of desc's kind with title (localized; may be null).
OSStatus CreateOfKind(CFBundleRef bundle, WindowRef window, const ControlDesc& desc, CFStringRef title,
                      ControlRef* control)
{
    const Rect* r = &desc.bounds;
    // There is no default label, so a compiler that warns of unhandled enumerators points at a
    // Kind added without a case here. A title given to a kind whose call takes none, such as a
    // slider, goes unused.
    switch (desc.kind) {
    case Kind::PushButton:
        return CreatePushButtonControl(window, r, title, control);
    case Kind::Popup:
        return CreatePopupButtonControl(window, r, title, control);
    case Kind::DataBrowser:
        return CreateDataBrowserControl(window, r, control);
    case Kind::StaticText:
        return CreateStaticTextControl(window, r, title, control);
    case Kind::CheckBox:
        return CreateCheckBoxControl(window, r, title, desc.value, desc.autoToggle, control);
    case Kind::RadioButton:
        return CreateRadioButtonControl(window, r, title, desc.value, desc.autoToggle, control);
    case Kind::BevelButton: {
        // An icon id of 0 makes a text button, any other an icon suite button. The title is passed
        // in both cases.
        const ControlButtonContentInfo content = {
            desc.icon != 0 ? kControlContentIconSuiteRes : kControlContentTextOnly, desc.icon, 0};
        return CreateBevelButtonControl(window, r, title, desc.size, desc.behavior, &content, desc.menuID, 0,
                                        desc.menuPlacement, control);
    }
    case Kind::EditText:
        return CreateEditUnicodeTextControl(window, r, title, false, nullptr, control);
    case Kind::UserPane:
        // Without the embedding feature the pane could not take the children that IsEmbedder
        // allows it.
        return CreateUserPaneControl(window, r, kControlSupportsEmbedding, control);
    case Kind::ScrollBar:
        return CreateScrollBarControl(window, r, desc.value, desc.minimum, desc.maximum, desc.viewSize, desc.live,
                                      nullptr, control);
    case Kind::Slider:
        return CreateSliderControl(window, r, desc.value, desc.minimum, desc.maximum, 0,
                                   static_cast<uint16_t>(desc.tickMarks), desc.live, nullptr, control);
    case Kind::LittleArrows:
        return CreateLittleArrowsControl(window, r, desc.value, desc.minimum, desc.maximum, desc.increment, control);
    case Kind::ProgressBar:
        return CreateProgressBarControl(window, r, desc.value, desc.minimum, desc.maximum, desc.indeterminate,
                                        control);
    case Kind::Tabs: {
        // names owns the localized copies and tabs only points at them, so they are released after
        // CreateTabsControl has returned, whether or not it succeeded.
        std::vector<CFStringRef> names;
        for (CFStringRef name : desc.items)
            names.push_back(Localized(bundle, name));
        std::vector<ControlTabInfoRecV1> tabs;
        for (CFStringRef name : names)
            tabs.push_back(ControlTabInfoRecV1{1, 0, name});
        const OSStatus status = CreateTabsControl(window, r, desc.size, 0, static_cast<uint16_t>(tabs.size()),
                                                  tabs.data(), control);
        for (CFStringRef name : names)
            if (name)
                CFRelease(name);
        // The call above takes no value, so the chosen tab is set afterwards, and only on success,
        // when *control names a control.
        if (status == noErr)
            SetControl32BitValue(*control, desc.value);
        return status;
    }
    case Kind::GroupBox:
        return CreateGroupBoxControl(window, r, title, desc.primary, control);
    case Kind::Placard:
        return CreatePlacardControl(window, r, control);
    case Kind::Separator:
        return CreateSeparatorControl(window, r, control);
    }
    // Reached only for a value outside the enumeration, as every case above returns.
    return paramErr;
}

// A check box or radio button whose title needs more room than its bounds give, in the font it draws with,
// grows to the right as far as the title needs, within its embedder (the window's content for none) less a
// margin: a title is never cut where the room is there.
void FitTitle(WindowRef window, ControlRef parent, ControlRef control)
{
    Rect bounds{}, best{}, room{};
    GetControlBounds(control, &bounds);
    // Leaves the control alone when no best rectangle can be had or the title already fits. Only
    // the right edges are compared, because only the right edge may move.
    if (GetBestControlRect(control, &best, nullptr) != noErr || best.right <= bounds.right)
        return;
    if (parent)
        GetControlBounds(parent, &room);
    else
        GetWindowPortBounds(window, &room);
    constexpr int16_t kMargin = 4;
    // A control ending at 100 whose title needs 140, in a parent ending at 130, grows to min(140,
    // 126) = 126. In a parent ending at 102 the limit would be 98, and the test below keeps the
    // control from shrinking to it.
    const int16_t right = std::min<int16_t>(best.right, static_cast<int16_t>(room.right - kMargin));
    if (right <= bounds.right)
        return;
    bounds.right = right;
    SetControlBounds(control, &bounds);
}

// Makes desc's control inside parent (0: the window's root) and then what it holds.
OSStatus MakeControl(CFBundleRef bundle, WindowRef window, ControlRef parent, const ControlDesc& desc)
{
    ControlRef control = 0;
    // A control without a title is made with a null one, so the call is not skipped as it is for a
    // window's title.
    OSStatus status = WithLocalized(bundle, desc.title, [&](CFStringRef title) {
        return CreateOfKind(bundle, window, desc, title, &control);
    });
    if (status != noErr)
        return status;
    // Without a parent the control stays where its Create call put it. Embedding comes before the
    // children are made, so the tree grows from the outside in.
    if (parent)
        status = EmbedControl(control, parent);
    if (status == noErr && (desc.kind == Kind::CheckBox || desc.kind == Kind::RadioButton))
        FitTitle(window, parent, control);
    SetControlID(control, &desc.id);
    SetControlCommandID(control, desc.command);
    if (!desc.enabled)
        DisableControl(control);
    if (!desc.active)
        DeactivateControl(control);
    if (!desc.visible)
        HideControl(control);
    // ReadWindow has let through at most one default and one cancel button, so neither call
    // displaces one set earlier in the same window.
    if (status == noErr && desc.isDefault)
        status = SetWindowDefaultButton(window, control);
    if (status == noErr && desc.isCancel)
        status = SetWindowCancelButton(window, control);
    if (status == noErr && desc.help) {
        HMHelpContentRec help{};
        help.version = kMacHelpVersion;
        help.tagSide = kHMDefaultSide;
        // Every content slot gets the same string reference, so the help tag's short and expanded
        // forms read alike.
        for (HMHelpContent& c : help.content) {
            c.contentType = kHMStringResContent;
            c.u.tagStringRes = *desc.help;
        }
        status = HMSetControlHelpContent(control, &help);
    }
    if (status == noErr && desc.kind == Kind::DataBrowser)
        status = MakeBrowserLook(bundle, control, desc);
    // A popup button without items has nothing to append, and ReadKindKeys has held its value to
    // 0.
    if (status == noErr && desc.kind == Kind::Popup && !desc.items.empty()) {
        const MenuRef menu = GetControlPopupMenuRef(control);
        for (size_t i = 0; status == noErr && i < desc.items.size(); ++i)
            status = WithLocalized(bundle, desc.items[i], [&](CFStringRef item) {
                return AppendMenuItemTextWithCFString(menu, item, 0, 0, nullptr);
            });
        // The maximum is set to the item count before the value, so that the value falls inside
        // the control's range: 3 items with value 2 give 3, then 2.
        SetControl32BitMaximum(control, static_cast<int32_t>(desc.items.size()));
        SetControl32BitValue(control, desc.value);
    }
    if (status == noErr && desc.kind == Kind::BevelButton && desc.menuDelay) {
        // Copied into 32 bits because SetControlData is given a bare address and a size: the 16
        // bits of the record would be passed on at the wrong width.
        const int32_t delay = *desc.menuDelay;
        status = SetControlData(control, 0, kControlBevelButtonMenuDelayTag, sizeof delay, &delay);
    }
    if (status == noErr && desc.kind == Kind::EditText && desc.singleLine) {
        const Boolean single = true;
        status = SetControlData(control, 0, kControlEditTextSingleLineTag, sizeof single, &single);
    }
    // A child's failure comes back through every level, and nothing is disposed of on the way:
    // that is left to MakeWindow.
    for (size_t i = 0; status == noErr && i < desc.children.size(); ++i)
        status = MakeControl(bundle, window, control, desc.children[i]);
    return status;
}

OSStatus MakeWindow(CFBundleRef bundle, const WindowDesc& desc, WindowRef* outWindow)
{
    // Document and floating windows get a close box; the modal and alert classes, movable or not,
    // do not.
    const WindowAttributes attributes =
        kWindowStandardHandlerAttribute |
        (desc.windowClass == kDocumentWindowClass || desc.windowClass == kFloatingWindowClass
             ? WindowAttributes(kWindowCloseBoxAttribute)
             : WindowAttributes(0));
    WindowRef window = 0;
    OSStatus status = CreateNewWindow(desc.windowClass, attributes, &desc.bounds, &window);
    if (status != noErr)
        return status;
    if (desc.title)
        status = WithLocalized(bundle, desc.title,
                               [&](CFStringRef title) { return SetWindowTitleWithCFString(window, title); });
    for (size_t i = 0; status == noErr && i < desc.controls.size(); ++i)
        status = MakeControl(bundle, window, 0, desc.controls[i]);
    // *outWindow has not been written yet, so after a failure the caller still finds the 0 that
    // CreateWindowFromNib stored.
    if (status != noErr) {
        DisposeWindow(window);
        return status;
    }
    *outWindow = window;
    return noErr;
}

// ---- Menus and menu bars ------------------------------------------------------------------------------

struct ItemDesc {
    CFStringRef title = nullptr;   // inside the nib's dictionary; null for a separator
    bool separator = false;
    uint32_t command = 0;
    UniChar key = 0;               // the command key's character; 0: none
    uint8_t modifiers = kMenuNoModifiers;
    CharParameter mark = noMark;
    bool enabled = true;
    // An index and not a pointer, because MenuPlan::menus grows while items are being read and its
    // elements may move.
    int submenu = -1;              // index into MenuPlan::menus; -1: none
};

// A menu as read. Its entry joins the plan with items still empty; ReadMenu fills them in once all
// of them, submenus included, have been read.
struct MenuDesc {
    std::string name;
    int16_t id = 0;
    CFStringRef title = nullptr;
    bool enabled = true;
    std::vector<ItemDesc> items;
};

// Every menu a request makes, each once (a submenu shared by two items is one menu), the roots first.
struct MenuPlan {
    // The position here identifies a menu throughout: ItemDesc::submenu, the roots and the made
    // list of MakeMenus all use it. Entries are only appended, so an index stays valid.
    std::vector<MenuDesc> menus;
    // Holds each name that has an index, including menus whose items are still being read.
    std::map<std::string, int> byName;
};

// Declared ahead because ReadItem and ReadMenu call each other: an item's submenu is read in full
// before the next item.
bool ReadMenu(IBNibRef nib, const std::string& name, MenuPlan& plan, std::vector<std::string>& path, int* index,
              std::string* error);

bool ReadItem(IBNibRef nib, CFTypeRef value, const std::string& where, ItemDesc& item, MenuPlan& plan,
              std::vector<std::string>& path, std::string* error)
{
    if (CFGetTypeID(value) != kCFTypeIDDictionary) {
        *error = where + ": must be a dictionary";
        return false;
    }
    DictReader r(static_cast<CFDictionaryRef>(value), where, error);
    bool ok = true;
    item.separator = r.Bool("separator", false, &ok);
    item.title = r.String("title", false, &ok);
    item.command = r.Code("command", &ok).value_or(0);
    item.enabled = r.Bool("enabled", true, &ok);
    CFStringRef key = r.String("key", false, &ok);
    CFStringRef mark = r.String("mark", false, &ok);
    CFStringRef submenu = r.String("submenu", false, &ok);
    auto modifiers = static_cast<CFArrayRef>(r.Get("modifiers", kCFTypeIDArray, "an array of strings", false, &ok));
    if (!ok)
        return false;
    if (item.separator && (item.title || key || submenu || item.command))
        return r.Fail("a separator has no \"title\", \"key\", \"command\" or \"submenu\"");
    if (!item.separator && !item.title)
        return r.Fail("\"title\" is missing");
    if (key) {
        // The length counts UTF-16 units, so a character that needs two of them is refused.
        // Control characters below 0x20 are refused as well, while a space passes.
        if (CFStringGetLength(key) != 1 || CFStringGetCharacterAtIndex(key, 0) < 0x20)
            return r.Fail("\"key\" must be one printable character");
        item.key = CFStringGetCharacterAtIndex(key, 0);
    }
    static const char* const kModifiers[] = {"shift", "option", "control", "no-command"};
    // Runs parallel to kModifiers. The bits are or-ed together, so ["shift", "option"] sets both
    // and a repeated name changes nothing.
    static const uint8_t kModifierBits[] = {kMenuShiftModifier, kMenuOptionModifier, kMenuControlModifier,
                                            kMenuNoCommandModifier};
    for (CFIndex i = 0; modifiers && i < CFArrayGetCount(modifiers); ++i) {
        CFTypeRef m = CFArrayGetValueAtIndex(modifiers, i);
        size_t bit = 0;
        if (CFGetTypeID(m) != kCFTypeIDString || !MatchName(static_cast<CFStringRef>(m), kModifiers, 4, &bit))
            return r.Fail("\"modifiers\" entries must be \"shift\", \"option\", \"control\" or \"no-command\"");
        item.modifiers |= kModifierBits[bit];
    }
    // MakeMenus sends modifiers only along with a key, so without one they would have no effect.
    // Even an empty array counts as present here.
    if (modifiers && !key)
        return r.Fail("\"modifiers\" without a \"key\"");
    if (mark) {
        // A single UTF-8 byte is an ASCII character, since all others take two or more. The limits
        // in the test below leave out the space, 0x20, and the delete character, 0x7F.
        const std::string text = CFStringToUTF8(mark);
        if (text == "check")
            item.mark = checkMark;
        else if (text.size() == 1 && text[0] > 0x20 && text[0] < 0x7F)
            item.mark = static_cast<CharParameter>(text[0]);
        else
            return r.Fail("\"mark\" must be \"check\" or one printable ASCII character");
    }
    // Comes last, so that a submenu is read only for an item that is otherwise in order. Without
    // one, item.submenu stays -1.
    if (submenu && !ReadMenu(nib, CFStringToUTF8(submenu), plan, path, &item.submenu, error))
        return false;
    return true;
}

// Reads the menu named name and, depth first, its submenus into plan (once each); its index in *index.
// path holds the menus being read above it, so that a menu holding itself is refused.
bool ReadMenu(IBNibRef nib, const std::string& name, MenuPlan& plan, std::vector<std::string>& path, int* index,
              std::string* error)
{
    const std::string where = "menu \"" + name + "\"";
    // Has to come before the test for known menus, because a menu enters byName before its items
    // are read. If "File" holds "Recent" and "Recent" names "File", path is [File, Recent] and
    // "File" is refused here; byName alone would accept the loop.
    if (std::find(path.begin(), path.end(), name) != path.end()) {
        *error = where + ": it is its own submenu";
        return false;
    }
    // A second item naming the same menu gets the index it already has, and the menu is not read
    // again.
    if (auto known = plan.byName.find(name); known != plan.byName.end()) {
        *index = known->second;
        return true;
    }
    CFStringRef key = CFStringCreateWithUTF8(name);
    // menus is null in a nib that describes none; that ends in the same refusal as an unknown
    // name.
    CFTypeRef value = nib->menus && key ? CFDictionaryGetValue(nib->menus, key) : nullptr;
    if (key)
        CFRelease(key);
    if (!value) {
        *error = where + ": the nib has no such menu";
        return false;
    }
    if (CFGetTypeID(value) != kCFTypeIDDictionary) {
        *error = where + ": must be a dictionary";
        return false;
    }
    DictReader r(static_cast<CFDictionaryRef>(value), where, error);
    bool ok = true;
    MenuDesc desc;
    desc.name = name;
    const std::optional<int16_t> id = r.Integer("id", true, -32768, &ok);
    desc.title = r.String("title", false, &ok);
    desc.enabled = r.Bool("enabled", true, &ok);
    auto items = static_cast<CFArrayRef>(r.Get("items", kCFTypeIDArray, "an array", false, &ok));
    if (!ok || !id)
        return false;
    // hierMenu is what MakeMenus passes to InsertMenu to reach the submenu list, and 0 is what a
    // bevel button's "menu-id" uses for no menu.
    if (*id == 0 || *id == hierMenu)
        return r.Fail("\"id\" must not be 0 or -1");
    desc.id = *id;
    *index = static_cast<int>(plan.menus.size());
    // The menu takes its place before its items are read, so it stands ahead of the submenus first
    // met inside it, and the first menu asked for gets index 0.
    plan.byName[name] = *index;
    plan.menus.push_back(desc);
    path.push_back(name);
    // Items collect in a local list, because reading a submenu pushes onto plan.menus and may move
    // its elements, so a reference to this menu's entry could dangle. The entry is found again by
    // index at the end.
    std::vector<ItemDesc> read;
    for (CFIndex i = 0; items && i < CFArrayGetCount(items); ++i) {
        ItemDesc item;
        if (!ReadItem(nib, CFArrayGetValueAtIndex(items, i), where + ": item " + std::to_string(i + 1), item, plan,
                      path, error))
            return false;
        read.push_back(item);
    }
    // Popped only on success: a refusal gives up the whole plan, and path with it.
    path.pop_back();
    plan.menus[static_cast<size_t>(*index)].items = std::move(read);
    return true;
}

// Makes every menu of plan, in its order, into *made; all but the roots (the menus asked for) go into
// the submenu list. On a failure every menu made is disposed of.
OSStatus MakeMenus(CFBundleRef bundle, const MenuPlan& plan, const std::vector<int>& roots, std::vector<MenuRef>* made)
{
    OSStatus status = noErr;
    // First pass: makes the menus and their items without links, since an item's submenu may stand
    // later in the plan and not exist yet.
    for (size_t m = 0; status == noErr && m < plan.menus.size(); ++m) {
        const MenuDesc& desc = plan.menus[m];
        MenuRef menu;
        status = CreateNewMenu(desc.id, 0, &menu);
        if (status != noErr)
            break;
        // Recorded before the title and items are set, so the cleanup at the end also covers a
        // menu that fails half way. It also keeps (*made)[m] in step with plan.menus[m].
        made->push_back(menu);
        if (desc.title)
            status = WithLocalized(bundle, desc.title, [&](CFStringRef t) { return SetMenuTitleWithCFString(menu, t); });
        for (size_t i = 0; status == noErr && i < desc.items.size(); ++i) {
            const ItemDesc& item = desc.items[i];
            MenuItemIndex index = 0;
            // A separator has no title, so t is null for it and an empty string is appended
            // instead. index receives the new item's number, which the calls below use.
            status = WithLocalized(bundle, item.title, [&](CFStringRef t) {
                return AppendMenuItemTextWithCFString(menu, t ? t : CFSTR(""),
                                                      item.separator ? MenuItemAttributes(kMenuItemAttrSeparator) : 0u,
                                                      item.command, &index);
            });
            if (status != noErr)
                break;
            // SetItemCmd serves the ASCII keys; a character from 0x80 up goes through the call
            // that takes it whole. The modifiers are set only once the item has its key.
            if (item.key && item.key < 0x80)
                SetItemCmd(menu, index, static_cast<CharParameter>(item.key));
            else if (item.key)
                status = SetMenuItemCommandKey(menu, index, false, item.key);
            if (status == noErr && item.key)
                status = SetMenuItemModifiers(menu, index, item.modifiers);
            if (item.mark)
                SetItemMark(menu, index, item.mark);
            if (!item.enabled)
                DisableMenuItem(menu, index);
        }
        // Item 0 stands for the menu as a whole.
        if (status == noErr && !desc.enabled)
            DisableMenuItem(menu, 0);
    }
    for (size_t m = 0; status == noErr && m < plan.menus.size(); ++m) {
        const MenuDesc& desc = plan.menus[m];
        // Second pass: all menus exist now, so a link may point forward or back in the plan. Each
        // record, separators included, was appended as one item, so record i is item i + 1.
        for (size_t i = 0; status == noErr && i < desc.items.size(); ++i)
            if (desc.items[i].submenu >= 0)
                status = SetMenuItemHierarchicalMenu((*made)[m], static_cast<MenuItemIndex>(i + 1),
                                                     (*made)[static_cast<size_t>(desc.items[i].submenu)]);
    }
    // Comes after the last step that can fail, so the cleanup below never meets a menu already
    // inserted. The roots are left for the caller to place.
    for (size_t m = 0; status == noErr && m < made->size(); ++m)
        if (std::find(roots.begin(), roots.end(), int(m)) == roots.end())
            InsertMenu((*made)[m], hierMenu);
    if (status != noErr) {
        for (MenuRef menu : *made)
            DisposeMenu(menu);
        // Emptied so that the caller is not left holding references to menus disposed of.
        made->clear();
    }
    return status;
}

// Records the text and hands the status back, so that a refusal is a single return statement.
OSStatus Refuse(OSStatus status, std::string text)
{
    LastError() = std::move(text);
    return status;
}

}  // namespace

// Adds no check of its own: a null main bundle is refused by the call it makes.
OSStatus CreateNibReference(CFStringRef inNibName, IBNibRef* outNibRef)
{
    return CreateNibReferenceWithCFBundle(CFBundleGetMainBundle(), inNibName, outNibRef);
}

OSStatus CreateNibReferenceWithCFBundle(CFBundleRef inBundle, CFStringRef inNibName, IBNibRef* outNibRef)
{
    // Cleared before any check, so the caller finds null after every refusal.
    if (outNibRef)
        *outNibRef = nullptr;
    if (!inBundle || !inNibName || !outNibRef)
        return Refuse(paramErr, "a bundle, a nib name and a place for the reference are needed");
    const std::string name = CFStringToUTF8(inNibName) + ".nib";
    CFURLRef url = CFBundleCopyResourceURL(inBundle, inNibName, CFSTR("nib"), nullptr);
    if (!url)
        return Refuse(kIBCarbonRuntimeCantFindNibFile, "no nib \"" + name + "\" in the bundle's resources");
    CFDataRef data = nullptr;
    SInt32 errorCode = 0;
    const bool read = CFURLCreateDataAndPropertiesFromResource(kCFAllocatorDefault, url, &data, nullptr, nullptr,
                                                               &errorCode);
    // Released before the result is tested, so that both outcomes are covered; data is treated the
    // same way once it has been parsed.
    CFRelease(url);
    if (!read || !data)
        return Refuse(kIBCarbonRuntimeCantFindNibFile, "the nib \"" + name + "\" cannot be read");
    CFPropertyListRef plist = CFPropertyListCreateWithData(kCFAllocatorDefault, data, kCFPropertyListImmutable,
                                                           nullptr, nullptr);
    CFRelease(data);
    if (!plist)
        return Refuse(coreFoundationUnknownErr, "the nib \"" + name + "\" is not a property list");
    // The three parts a nib may hold; each present one must be a dictionary, and one at least is present.
    const bool isDict = CFGetTypeID(plist) == kCFTypeIDDictionary;
    CFDictionaryRef parts[3] = {nullptr, nullptr, nullptr};
    static const char* const kParts[] = {"windows", "menus", "menu-bars"};
    // Does not run when the root is no dictionary. All parts then stay null, and the test after
    // the loop refuses the nib.
    for (int i = 0; i < 3 && isDict; ++i) {
        CFStringRef key = CFStringCreateWithUTF8(kParts[i]);
        CFTypeRef value = key ? CFDictionaryGetValue(static_cast<CFDictionaryRef>(plist), key) : nullptr;
        if (key)
            CFRelease(key);
        if (value && CFGetTypeID(value) != kCFTypeIDDictionary) {
            CFRelease(plist);
            return Refuse(coreFoundationUnknownErr,
                          "the nib \"" + name + "\": \"" + kParts[i] + "\" must be a dictionary");
        }
        parts[i] = static_cast<CFDictionaryRef>(value);
    }
    if (!parts[0] && !parts[1] && !parts[2]) {
        CFRelease(plist);
        return Refuse(coreFoundationUnknownErr,
                      "the nib \"" + name + "\" has no \"windows\", \"menus\" or \"menu-bars\" dictionary");
    }
    auto* nib = new OpaqueIBNibRef();
    nib->bundle = inBundle;
    // Takes over the one reference to plist, which the refusals above released;
    // DisposeNibReference releases it from now on.
    nib->root = static_cast<CFDictionaryRef>(plist);
    nib->windows = parts[0];
    nib->menus = parts[1];
    nib->menuBars = parts[2];
    *outNibRef = nib;
    return noErr;
}

// The windows, menus and menuBars dictionaries go with root and need no release of their own. Null
// is accepted and does nothing.
void DisposeNibReference(IBNibRef inNibRef)
{
    if (!inNibRef)
        return;
    CFRelease(inNibRef->root);
    delete inNibRef;
}

OSStatus CreateWindowFromNib(IBNibRef inNibRef, CFStringRef inName, WindowRef* outWindow)
{
    if (outWindow)
        *outWindow = 0;
    if (!inNibRef || !inName || !outWindow)
        return Refuse(paramErr, "a nib reference, a window name and a place for the window are needed");
    const std::string name = CFStringToUTF8(inName);
    // A nib without a "windows" dictionary gives the same refusal as an unknown name.
    CFTypeRef value = inNibRef->windows ? CFDictionaryGetValue(inNibRef->windows, inName) : nullptr;
    if (!value)
        return Refuse(kIBCarbonRuntimeCantFindObject, "the nib has no window \"" + name + "\"");
    WindowDesc desc;
    // Has to start empty, because DictReader::Fail records a text only in an empty string.
    std::string error;
    if (!ReadWindow(value, name, desc, &error))
        return Refuse(kIBCarbonRuntimeObjectNotOfRequestedType, error);
    const OSStatus status = MakeWindow(inNibRef->bundle, desc, outWindow);
    // The description has passed ReadWindow, so this paramErr comes from the calls that make the
    // window. It is reported as a description that does not fit; other statuses go back unchanged.
    if (status == paramErr)
        return Refuse(kIBCarbonRuntimeObjectNotOfRequestedType,
                      "window \"" + name + "\": its bounds or a control's settings cannot be made");
    if (status != noErr)
        return Refuse(status, "window \"" + name + "\" could not be made (status " + std::to_string(status) + ")");
    return noErr;
}

OSStatus CreateMenuFromNib(IBNibRef inNibRef, CFStringRef inName, MenuRef* outMenuRef)
{
    if (outMenuRef)
        *outMenuRef = nullptr;
    if (!inNibRef || !inName || !outMenuRef)
        return Refuse(paramErr, "a nib reference, a menu name and a place for the menu are needed");
    const std::string name = CFStringToUTF8(inName);
    // ReadMenu would refuse a missing menu too, but testing here gives it
    // kIBCarbonRuntimeCantFindObject. A missing submenu comes out as
    // kIBCarbonRuntimeObjectNotOfRequestedType, with ReadMenu's text.
    if (!inNibRef->menus || !CFDictionaryGetValue(inNibRef->menus, inName))
        return Refuse(kIBCarbonRuntimeCantFindObject, "the nib has no menu \"" + name + "\"");
    MenuPlan plan;
    std::vector<std::string> path;
    int root = 0;
    std::string error;
    if (!ReadMenu(inNibRef, name, plan, path, &root, &error))
        return Refuse(kIBCarbonRuntimeObjectNotOfRequestedType, error);
    std::vector<MenuRef> made;
    // The plan was empty before ReadMenu, so root is 0 and made.front() is the menu asked for. Its
    // submenus are not returned: they are in the submenu list by then.
    const OSStatus status = MakeMenus(inNibRef->bundle, plan, {root}, &made);
    if (status != noErr)
        return Refuse(status, "menu \"" + name + "\" could not be made (status " + std::to_string(status) + ")");
    *outMenuRef = made.front();
    return noErr;
}

OSStatus CreateMenuBarFromNib(IBNibRef inNibRef, CFStringRef inName, Handle* outMenuBar)
{
    if (outMenuBar)
        *outMenuBar = nullptr;
    if (!inNibRef || !inName || !outMenuBar)
        return Refuse(paramErr, "a nib reference, a menu bar name and a place for the menu bar are needed");
    const std::string name = CFStringToUTF8(inName);
    const std::string where = "menu bar \"" + name + "\"";
    CFTypeRef value = inNibRef->menuBars ? CFDictionaryGetValue(inNibRef->menuBars, inName) : nullptr;
    if (!value)
        return Refuse(kIBCarbonRuntimeCantFindObject, "the nib has no menu bar \"" + name + "\"");
    if (CFGetTypeID(value) != kCFTypeIDArray)
        return Refuse(kIBCarbonRuntimeObjectNotOfRequestedType, where + ": must be an array of menu names");
    auto menus = static_cast<CFArrayRef>(value);
    const CFIndex count = CFArrayGetCount(menus);
    // Every menu of the bar and its submenus, each once: a bar's menu may also be another's submenu.
    MenuPlan plan;
    std::vector<std::string> names;
    std::vector<int> roots;
    std::string error;
    for (CFIndex i = 0; i < count; ++i) {
        CFTypeRef menu = CFArrayGetValueAtIndex(menus, i);
        if (CFGetTypeID(menu) != kCFTypeIDString)
            return Refuse(kIBCarbonRuntimeObjectNotOfRequestedType, where + ": must be an array of menu names");
        names.push_back(CFStringToUTF8(static_cast<CFStringRef>(menu)));
        // Starts empty for each menu of the bar, since it holds only the menus above the one being
        // read. The plan is shared by them all.
        std::vector<std::string> path;
        int index = 0;
        if (!ReadMenu(inNibRef, names.back(), plan, path, &index, &error))
            return Refuse(kIBCarbonRuntimeObjectNotOfRequestedType, where + ": " + error);
        // A name listed twice gets the same index from byName, so comparing indices finds the
        // repeat.
        if (std::find(roots.begin(), roots.end(), index) != roots.end())
            return Refuse(kIBCarbonRuntimeObjectNotOfRequestedType,
                          where + ": menu \"" + names.back() + "\" is listed twice");
        // Only the bar's own menus are compared, not their submenus. names[j] belongs to roots[j],
        // because each round adds one entry to both.
        for (size_t j = 0; j < roots.size(); ++j)
            if (plan.menus[size_t(roots[j])].id == plan.menus[size_t(index)].id)
                return Refuse(kIBCarbonRuntimeObjectNotOfRequestedType, where + ": menus \"" + names[j] + "\" and \"" +
                                                                            names.back() + "\" have the same id");
        roots.push_back(index);
    }
    std::vector<MenuRef> made;
    OSStatus status = MakeMenus(inNibRef->bundle, plan, roots, &made);
    Handle bar = nullptr;
    // Three menus need 2 + 4 * 3 = 14 bytes. MakeMenus cleans up only after its own failures, so
    // without a handle the menus it made are disposed of here.
    if (status == noErr && !(bar = NewHandle(static_cast<Size>(2 + 4 * roots.size())))) {
        for (MenuRef menu : made)
            DisposeMenu(menu);
        status = memFullErr;
    }
    if (status != noErr)
        return Refuse(status, where + " could not be made (status " + std::to_string(status) + ")");
    // The menu bar's list: a 16-bit count, then each menu's 32-bit reference (as GetMenuBar gives).
    auto* bytes = reinterpret_cast<uint8_t*>(*bar);
    const uint16_t n = static_cast<uint16_t>(roots.size());
    std::memcpy(bytes, &n, 2);
    // Reference i lies at 2 + 4 * i, so the first three are at 2, 6 and 10. These are not
    // multiples of 4, hence memcpy and not a uint32_t pointer. Count and references are in the
    // machine's own byte order.
    for (size_t i = 0; i < roots.size(); ++i) {
        const uint32_t id = made[size_t(roots[i])].Id();
        std::memcpy(bytes + 2 + 4 * i, &id, 4);
    }
    *outMenuBar = bar;
    return noErr;
}

OSStatus SetMenuBarFromNib(IBNibRef inNibRef, CFStringRef inName)
{
    Handle bar = nullptr;
    const OSStatus status = CreateMenuBarFromNib(inNibRef, inName, &bar);
    // A refusal leaves the present menu bar in place, and its text is already stored for
    // NibLastError.
    if (status != noErr)
        return status;
    SetMenuBar(bar);
    // Disposes of the list's handle only, not of the menus it refers to.
    DisposeHandle(bar);
    return noErr;
}

// Gives out a reference to the shared text, so a caller that wants to keep it past the next
// refusal must copy it.
const std::string& NibLastError()
{
    return LastError();
}
