// DialogSnapshots.h - what a toolkit dialog shows while it runs under a modal script: each time the script
// comes to a Command(kSnapCommand) step, the dialog's picture, every item's value and flags, every counter's
// record and the item holding the keyboard focus are kept, in order.
#pragma once

#include "framework/dialogs/Counters.h"
#include "framework/dialogs/DialogData.h"
#include "framework/dialogs/DialogLifeCycle.h"
#include "tests/support/render/ElementRender.h"
#include "toolbox/cf/CFString.h"
#include "toolbox/controls/Controls.h"
#include "toolbox/events/CarbonEvents.h"
#include "toolbox/windows/Windows.h"

#include <cstdio>
#include <string>
#include <vector>

namespace test_support {

constexpr uint32_t kSnapCommand = FOUR_CHAR_CODE("snap");

// What a dialog showed when a script's Command(kSnapCommand) step came: its picture, every item's value
// and flags, every counter's value, the item holding the keyboard focus (0 none) and the window's title.
struct DialogState {
    render_support::Picture picture;
    std::vector<int32_t> values;     // by item number; [0] unused
    std::vector<uint8_t> flags;
    std::vector<CounterRec> counters;   // a counter's record; zeros for other items
    int16_t focus = 0;
    std::string title;               // the window's title, UTF-8
    std::vector<std::string> texts;  // by item number: what a static text shows (UTF-8); "" for others

    const std::string& Text(int16_t item) const { return texts.at(size_t(item)); }

    int32_t Value(int16_t item) const { return values.at(size_t(item)); }
    double Counter(int16_t item) const { return counters.at(size_t(item)).value; }
    double Minimum(int16_t item) const { return counters.at(size_t(item)).minimum; }
    double Maximum(int16_t item) const { return counters.at(size_t(item)).maximum; }
    double Step(int16_t item) const { return counters.at(size_t(item)).increment; }
    bool Disabled(int16_t item) const { return flags.at(size_t(item)) & kItemFlagDisabled; }
    bool Hidden(int16_t item) const { return flags.at(size_t(item)) & kItemFlagHidden; }
};

// "" when the two byte strings are equal, else where they first differ (for a test's message).
inline std::string ByteDifference(const std::string& a, const std::string& b)
{
    if (a == b)
        return std::string();
    size_t at = 0;
    while (at < a.size() && at < b.size() && a[at] == b[at])
        ++at;
    char text[160];
    std::snprintf(text, sizeof text, "%zu bytes against %zu, first difference at offset %zu", a.size(), b.size(), at);
    return text;
}

// Keeps the state of the modal window each time a script's Command(kSnapCommand) step comes, for its life.
class DialogSnapshots {
public:
    DialogSnapshots()
    {
        const EventTypeSpec spec = {kEventClassCommand, kEventCommandProcess};
        InstallApplicationEventHandler(Handle, 1, &spec, this, &handler_);
    }
    ~DialogSnapshots() { RemoveEventHandler(handler_); }
    const std::vector<DialogState>& States() const { return states_; }
    const DialogState& operator[](size_t n) const { return states_.at(n); }
    size_t size() const { return states_.size(); }

private:
    static OSStatus Handle(EventHandlerCallRef, EventRef event, void* self)
    {
        HICommand command{};
        GetEventParameter(event, kEventParamDirectObject, typeHICommand, nullptr, sizeof command, nullptr, &command);
        if (command.commandID != kSnapCommand)
            return eventNotHandledErr;
        WindowRef window = GetModalLoopWindow();
        const DialogDataHandle data = window ? GetDialogData(window) : DialogDataHandle();
        if (!data)
            return noErr;
        DialogState state;
        Rect all{};
        GetWindowPortBounds(window, &all);
        InvalWindowRect(window, &all);
        state.picture = render_support::ReadPort(window);
        const int16_t count = (**data).itemCount;
        state.values.assign(size_t(count) + 1, 0);
        state.flags.assign(size_t(count) + 1, 0);
        state.counters.assign(size_t(count) + 1, CounterRec{});
        state.texts.assign(size_t(count) + 1, std::string());
        for (int16_t n = 1; n <= count; ++n) {
            const DialogItemRec* item = DialogItem(data, n);
            CFStringRef shown = nullptr;
            if (item->kind == kItemStaticText && item->control &&
                GetControlData(item->control, 0, kControlStaticTextCFStringTag, sizeof shown, &shown, nullptr) == noErr &&
                shown) {
                char bytes[1024] = {};
                CFStringGetCString(shown, bytes, sizeof bytes, kCFStringEncodingUTF8);
                state.texts[size_t(n)] = bytes;
                CFRelease(shown);
            }
            item = DialogItem(data, n);
            state.values[size_t(n)] = item->value;
            state.flags[size_t(n)] = item->flags;
            if (const CounterHandle counter = CounterOf(data, n))
                state.counters[size_t(n)] = **counter;
        }
        CFStringRef title = nullptr;
        if (CopyWindowTitleAsCFString(window, &title) == noErr && title) {
            char bytes[512] = {};
            if (CFStringGetCString(title, bytes, sizeof bytes, kCFStringEncodingUTF8))
                state.title = bytes;
            CFRelease(title);
        }
        ControlRef focus = 0;
        if (GetKeyboardFocus(window, &focus) == noErr && focus) {
            ControlID id{};
            GetControlID(focus, &id);
            state.focus = int16_t(id.id > 1000 ? id.id - 1000 : id.id);
        }
        static_cast<DialogSnapshots*>(self)->states_.push_back(std::move(state));
        return noErr;
    }
    EventHandlerRef handler_ = nullptr;
    std::vector<DialogState> states_;
};

}  // namespace test_support
