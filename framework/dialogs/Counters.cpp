// Counters.cpp - counter items: values, ranges, steps, validation, the arrows and the field's keys.
#include "framework/dialogs/Counters.h"

#include "chart/engine/ChartNumerics.h"
#include "core/DateScan.h"
#include "framework/Alerts.h"
#include "framework/NumberText.h"
#include "framework/StringUtilities.h"
#include "framework/Utilities.h"
#include "framework/dialogs/DialogItems.h"
#include "framework/dialogs/TextItems.h"
#include "toolbox/display/DisplayBackend.h"
#include "toolbox/windows/Windows.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

// Keeps a number field and its counter record in step: the text is read, parsed, stepped, clamped
// to the range, stored as the value and written back. IncCounter is the centre of it; the arrows,
// the arrow keys, the loss of focus and the reading of a value all end there, with direction 1, -1
// or 0. The record also keeps the text last shown, so that an untouched field answers the exact
// double rather than its rounded text. Item procedures are told after a step, when the new value
// can already be read.
const EventTypeSpec kCounterKeyEvents[5] = {
    {kEventClassKeyboard, kEventRawKeyDown},
    {kEventClassKeyboard, kEventRawKeyRepeat},
    {kEventClassKeyboard, kEventRawKeyUp},
    {kEventClassControl, kEventControlSetFocusPart},
    {kEventClassControl, kEventControlClick},
};

namespace {

constexpr int16_t kCounterAlertMessage = 10;   // "the value is not a number in the range"

// Shows v formatted with the counter's format in the field, and remembers the text shown.
void ShowValue(DialogDataHandle data, int16_t n, double v, int16_t format)
{
    char text[256] = {};
    FormatValue(&v, CellFormat(format), text);
    unsigned char shown[256] = {};
    CopyCtoP(text, shown, 256);
    // Untouched later compares this copy with the field byte by byte; without it a value just
    // shown would look like the user's edit.
    if (CounterHandle counter = CounterOf(data, n))
        Pcopy(shown, (**counter).shown, int16_t(kDialogItemTextSize));
    SetNewText(data, n, shown, 0);
}

// The field's text as the user left it (taken from its control first).
std::string FieldText(DialogDataHandle data, int16_t n)
{
    SaveTextItem(data, n);
    const DialogItemRec* item = DialogItem(data, n);
    return item ? ItemTextString(item) : std::string();
}

// Compares texts, not numbers. If 1/3 is shown as 0.33 and the user types 0.33 again, the field
// still counts as untouched and the stored 1/3 stands.
bool Untouched(CounterHandle counter, const std::string& field)
{
    if ((**counter).userSet)
        return false;
    const unsigned char* shown = (**counter).shown;
    // shown is a Pascal string: byte 0 is the length, the characters start at byte 1. The cap
    // keeps the comparison inside the buffer.
    const size_t length = std::min<size_t>(shown[0], kDialogItemTextSize - 1);
    return field.size() == length && std::memcmp(field.data(), shown + 1, length) == 0;
}

// Selects the whole text of the counter's field.
void SelectWholeField(DialogDataHandle data, int16_t n)
{
    const DialogItemRec* item = DialogItem(data, n);
    if (!item || !item->control)
        return;
    const ControlRef control = item->control;
    SelectTextItem(data, n, 1);
    // The end lies far past the text, so the selection covers all of it without its length being
    // asked for.
    ControlEditTextSelectionRec all{0, 32767};
    if (SetControlData(control, kControlEditTextPart, kControlEditTextSelectionTag, sizeof all, &all) == noErr)
        Draw1Control(control);
}

// Gives the counter's field the focus, its selection as it was.
void FocusField(ControlRef control)
{
    const WindowRef window = GetControlOwner(control);
    ControlRef focus = 0;
    // A field that already has the focus is left alone, which keeps its selection and insertion
    // point.
    if (!window || (GetKeyboardFocus(window, &focus) == noErr && focus == control))
        return;
    SetKeyboardFocus(window, control, kControlEditTextPart);
}

// Numbers of every kind, and dates and times (their seconds), count as a value read.
bool IsNumberKind(int16_t kind) { return kind >= kParsedNumber && kind <= kParsedDateTime; }

// A counter showing dates and times (a format with bit 15): its field takes the characters of dates too.
bool ShowsDates(DialogDataHandle data, int16_t n)
{
    const CounterHandle counter = CounterOf(data, n);
    // Bit 15 is the sign bit of the 16-bit format, so this holds exactly for negative codes. An
    // item that is no counter answers false and so stays under the number filter of
    // CounterKeyHandler.
    return counter && ((**counter).format & int16_t(0x8000));
}

}  // namespace

// The record starts as zeros, so its range is 0 to 0 until InitCounter or SetCounterRange sets the
// limits; a validation before that would clamp to 0. A failed allocation answers a null handle.
CounterHandle MakeCounter(const unsigned char* itemText)
{
    CounterHandle counter(NewZeroHandle(sizeof(CounterRec)));
    if (counter && itemText)
        Pcopy(itemText, (**counter).text, int16_t(kDialogItemTextSize));
    return counter;
}

// One null result covers a missing item, an item of another kind and an absent or invalid record,
// so callers need only a single test before they use the handle.
CounterHandle CounterOf(DialogDataHandle data, int16_t n)
{
    const DialogItemRec* item = DialogItem(data, n);
    if (!item || item->kind != kItemCounter || !item->counter || !IsValidHdl(item->counter))
        return nullptr;
    return CounterHandle(item->counter);
}

// The format must be stored before the value, since SetCounterValue shows the value with the
// record's own format. The value is not clamped here; the next validation does that.
void InitCounter(DialogDataHandle data, int16_t n, const CounterRec* description)
{
    CounterHandle counter = CounterOf(data, n);
    if (!counter || !description)
        return;
    (**counter).format = description->format;
    (**counter).increment = description->increment;
    (**counter).maximum = description->maximum;
    (**counter).minimum = description->minimum;
    (**counter).stepProc = description->stepProc;
    // CounterRec is packed to 2 bytes, so its doubles may be misaligned; the value is copied to a
    // local before its address is passed on.
    const double value = description->value;
    SetCounterValue(data, n, &value);
}

void SetCounterValue(DialogDataHandle data, int16_t n, const double* value)
{
    CounterHandle counter = CounterOf(data, n);
    if (!counter || !value)
        return;
    double v = *value;
    // -0.0 compares equal to 0, so the one test catches both zeros.
    if (v == 0)
        v = 0.0;   // no negative zero is ever shown or kept
    (**counter).userSet = 0;
    if (v != kNoCounterValue) {
        (**counter).value = v;
        ShowValue(data, n, v, (**counter).format);
        return;
    }
    (**counter).value = 0;
    (**counter).shown[0] = 0;
    // The shown text was emptied too, so the blank field counts as untouched: validating it
    // answers the stored 0 if the range admits it, instead of failing on text that is no number.
    const unsigned char empty[1] = {0};
    SetNewText(data, n, empty, 0);
}

// Answers 0 when the text was unreadable or the result had to be clamped, otherwise 1. An item
// that is no counter also answers 1, so callers may validate any item number without failing on
// it.
int16_t IncCounter(DialogDataHandle data, int16_t n, int16_t direction)
{
    if (!data || n == 0)
        return 1;
    CounterHandle counter = CounterOf(data, n);
    if (!counter)
        return 1;
    // Only stepping is refused for a disabled counter; direction 0 still validates it.
    if (direction != 0 && (DialogItem(data, n)->flags & kItemFlagDisabled))
        return 0;
    const std::string field = FieldText(data, n);
    if (direction == 0 && Untouched(counter, field)) {
        // The value the program set stands: only its range is checked.
        const double v = (**counter).value, maximum = (**counter).maximum, minimum = (**counter).minimum;
        // A value beyond a limit merely by rounding passes through IsClose and is kept as it is,
        // not moved onto the limit.
        const bool above = v > maximum && !IsClose(v, maximum), below = v < minimum && !IsClose(v, minimum);
        if (std::isfinite(v) && !above && !below)
            return 1;
        // NaN fails both comparisons and goes to the minimum; an infinity that neither test caught
        // goes to the limit on its side. With a range of 0 to 100, 120 becomes 100, -5 becomes 0
        // and NaN becomes 0.
        const double next = above ? maximum : below ? minimum : std::isnan(v) ? minimum : v > 0 ? maximum : minimum;
        (**counter).value = next;
        ShowValue(data, n, next, (**counter).format);
        SelectWholeField(data, n);
        return 0;
    }
    // An emptied field is no number: validating it alerts (a field the program left empty is untouched,
    // above); an arrow steps from the value held.
    std::string text = ItemTextBytes(DialogItem(data, n));
    // StrData works in place and leaves its double at the start of this buffer, so it gets a copy;
    // text itself must survive for the test for "-" below. The zero fill ends the string.
    char buffer[kDialogItemTextSize + 16] = {};
    std::memcpy(buffer, text.data(), text.size());
    const int16_t kind = StrData(buffer);
    double read = 0;
    if (IsNumberKind(kind))
        std::memcpy(&read, buffer, sizeof read);
    else
        SysBeep(1);

    // The record stays put while the step procedure runs. The earlier state is saved and put back,
    // rather than simply unlocking, so that a lock held by a caller survives.
    const SignedByte state = HGetState(Handle(counter));
    HLock(Handle(counter));
    double step = 0;
    bool stepped = false;
    if (direction != 0) {
        CounterStepProc* proc = ProcedureOf<CounterStepProc>((**counter).stepProc);
        // A step procedure computes from the record's value, so the number in the field is stored
        // there before the call. Its result is picked up from the same place below, and its return
        // value is not used.
        if (IsNumberKind(kind) && proc) {
            (**counter).value = read;
            proc(data, n, direction);
            stepped = true;
        } else {
            step = (**counter).increment * direction;
        }
    }
    int16_t valid = 1;
    double next = (**counter).value;
    if (IsNumberKind(kind)) {
        // With 5 in the field, an increment of 0.5 and direction -1, step is -0.5 and next is 4.5.
        // For direction 0 step is 0 and next is the number read.
        next = stepped ? (**counter).value : read + step;
    } else if (text == "-") {
        (**counter).value = 0;
        // A lone minus sign stands for 0 and remains valid as long as the range admits 0.
        next = 0;
    } else {
        // next still holds the record's value, so the field is rewritten with that and the
        // unreadable text is dropped.
        valid = 0;
    }
    // With a maximum of 10 and an increment of 1, stepping up from 9.5 gives 10.5: 10 is stored
    // and shown, and the answer is 0 although the field now holds a good value.
    if (next > (**counter).maximum && !IsClose(next, (**counter).maximum)) {
        valid = 0;
        next = (**counter).maximum;
    } else if (next < (**counter).minimum && !IsClose(next, (**counter).minimum)) {
        valid = 0;
        next = (**counter).minimum;
    }
    (**counter).value = next;
    // ShowValue is about to record the stepped text as shown, so without this mark the field would
    // compare as untouched and CounterEdited would miss the step.
    if (direction != 0)
        (**counter).userSet = 1;
    const int16_t format = (**counter).format;
    HSetState(Handle(counter), state);
    // A valid entry that is only validated keeps the user's own spelling, so 1.50 is not
    // reformatted while the user works.
    if (!valid || direction != 0) {
        ShowValue(data, n, next, format);
        SelectWholeField(data, n);
    }
    return valid;
}

// Once endItem is 2 nothing is checked and no alert appears, here or in CheckAllCounters.
int16_t CheckCounter(DialogDataHandle data, int16_t n)
{
    if (!data || (**data).endItem == 2)
        return 1;
    const int16_t valid = IncCounter(data, n, 0);
    if (valid)
        return valid;
    // IncCounter has already replaced the bad entry with the value held or the nearest limit, so
    // that is what gets selected.
    SelectWholeField(data, n);
    SysBeep(1);
    OKAlert(kCounterAlertMessage);
    // Selected once more after the alert, so that the next typing replaces the value.
    SelectWholeField(data, n);
    return valid;
}

int16_t CheckAllCounters(DialogDataHandle data)
{
    if (!data || (**data).endItem == 2)
        return 1;
    // Item numbers start at 1. The walk stops at the first failure, so the user gets at most one
    // alert per call.
    for (int16_t i = 1; i <= (**data).itemCount; ++i)
        if (DialogItem(data, i)->kind == kItemCounter && !CheckCounter(data, i))
            return 0;
    return 1;
}

// Reading validates first, so it may beep and rewrite the field, though it shows no alert. After a
// failure out receives the corrected value along with the answer 0; for an item that is no counter
// out is left alone.
int16_t GetCounterValue(DialogDataHandle data, int16_t n, double* out)
{
    const int16_t valid = IncCounter(data, n, 0);
    if (CounterHandle counter = CounterOf(data, n); counter && out)
        *out = (**counter).value;
    return valid;
}

bool CounterEdited(DialogDataHandle data, int16_t n)
{
    CounterHandle counter = CounterOf(data, n);
    return counter && !Untouched(counter, FieldText(data, n));
}

// Call this after SetCounterValue, which clears the mark. From then on IncCounter reads the field
// even if its text is the one shown: 1/3 shown as 0.33 becomes 0.33 at the next validation.
void MarkCounterEdited(DialogDataHandle data, int16_t n)
{
    if (CounterHandle counter = CounterOf(data, n))
        (**counter).userSet = 1;
}

// The maximum comes before the minimum. The current value is not clamped here; the new limits take
// effect at the next validation or step.
void SetCounterRange(DialogDataHandle data, int16_t n, const double* maximum, const double* minimum)
{
    CounterHandle counter = CounterOf(data, n);
    if (!counter || !maximum || !minimum)
        return;
    (**counter).maximum = *maximum;
    (**counter).minimum = *minimum;
    if (const ControlRef control = DialogItem(data, n)->control) {
        // The arrows' control counts in 16 bits; a counter's range may be any double (an axis's is up to 1e300).
        const auto control16 = [](double v) {
            // Converting a double outside the 16-bit range is undefined, so it is clamped first:
            // 1e300 becomes 32767. NaN would pass through the clamp and is handled apart. The
            // record keeps the exact limits, and IncCounter uses those.
            return std::isnan(v) ? int16_t(0) : int16_t(std::clamp(v, double(INT16_MIN), double(INT16_MAX)));
        };
        SetControlMinimum(control, control16(*minimum));
        SetControlMaximum(control, control16(*maximum));
    }
}

// A null increment keeps the old one, but the step procedure is replaced on each call, so pass it
// again when only the increment changes.
ControlRef SetCounterInc(DialogDataHandle data, int16_t n, const double* increment, CounterStepProc* step)
{
    CounterHandle counter = CounterOf(data, n);
    if (!counter)
        return 0;
    if (increment)
        std::memcpy(&(**counter).increment, increment, sizeof(double));   // often a field of a packed record
    (**counter).stepProc = ProcedureID(step);
    return DialogItem(data, n)->control;
}

// The click record is not used, which is why CounterActionProc can pass null.
int16_t CounterClick(DialogDataHandle data, int16_t n, ClickRec*)
{
    const DialogItemRec* item = DialogItem(data, n);
    if (!item || (item->flags & kItemFlagDisabled))
        return 0;
    if (item->control)
        FocusField(item->control);
    return 1;
}

int16_t CounterDraw(DialogDataHandle, int16_t, const Rect*) { return 0; }

namespace {

// An arrow key on a focused counter: one step, the dialog edited, and the counter's click procedure told,
// as a click on its arrows tells it.
void StepFromKey(DialogDataHandle data, int16_t n, int16_t direction)
{
    (**data).changed = 1;
    IncCounter(data, n, direction);
    // The step may have run a step procedure, so the dialog's handle is tested again before its
    // items are read.
    if (!IsValidHdl(Handle(data)))
        return;
    if (const DialogItemRec* item = DialogItem(data, n))
        if (ItemClickProc* proc = ItemClickProcOf(item->clickProc)) {
            // Only the window is filled in. No mouse press lies behind this click, so its position
            // and time are zero and the procedure cannot rely on them.
            ClickRec click{};
            click.window = (**data).window;
            proc(data, n, &click);
        }
}

}  // namespace

void CounterActionProc(ControlRef arrows, ControlPartCode part)
{
    DialogDataHandle data = DialogFromUserData(GetControlReference(arrows));
    if (!data || !IsValidHdl(Handle(data)))
        return;
    ControlID cid{};
    GetControlID(arrows, &cid);
    // The arrows may carry the item number itself or the number plus 1000: ids 3 and 1003 both
    // lead to item 3.
    const int16_t n = int16_t(cid.id > 1000 ? cid.id - 1000 : cid.id);
    // The field gets the focus before the step, so that the selection IncCounter makes lands in a
    // focused field.
    CounterClick(data, n, nullptr);
    (**data).changed = 1;
    if (part == kControlUpButtonPart)
        IncCounter(data, n, 1);
    else if (part == kControlDownButtonPart)
        IncCounter(data, n, -1);
    else
        SysBeep(1);
    if (const DialogItemRec* item = DialogItem(data, n))
        if (ItemClickProc* proc = ItemClickProcOf(item->clickProc)) {
            ClickRec click{};
            click.window = (**data).window;
            proc(data, n, &click);
        }
}

// Answering eventNotHandledErr lets an event travel on to the standard handling, while noErr ends
// it here. Each path below chooses between the two with that in mind.
OSStatus CounterKeyHandler(EventHandlerCallRef call, EventRef event, void* userData)
{
    DialogDataHandle data = DialogFromUserData(userData);
    if (!data || !IsValidHdl(Handle(data)) || !(**data).window)
        return eventNotHandledErr;
    const uint32_t cls = GetEventClass(event), kind = GetEventKind(event);
    // The field that loses the focus is named by the event: the window has no focus any more by then.
    if (cls == kEventClassControl && kind == kEventControlSetFocusPart) {
        int16_t part = 0;
        ControlRef control = 0;
        GetEventParameter(event, kEventParamControlPart, typeControlPartCode, nullptr, sizeof part, nullptr, &part);
        GetEventParameter(event, kEventParamDirectObject, typeControlRef, nullptr, sizeof control, nullptr, &control);
        // Gaining the focus is ignored; only losing it validates. The window's reference constant
        // leads to its state and is 0 once the dialog is closed, so nothing is validated then.
        if (part == kControlFocusNoPart && control && GetWRefCon(GetControlOwner(control)) != 0) {
            ControlID cid{};
            GetControlID(control, &cid);
            // The control's id is the item number. Items that are no counters pass, since
            // IncCounter answers 1 for them.
            CheckCounter(data, int16_t(cid.id));
        }
        return eventNotHandledErr;
    }
    ControlRef focus = 0;
    if (GetKeyboardFocus((**data).window, &focus) != noErr || !focus)
        return eventNotHandledErr;
    ControlID focusID{};
    GetControlID(focus, &focusID);
    const int16_t n = int16_t(focusID.id);

    if (cls == kEventClassKeyboard && (kind == kEventRawKeyDown || kind == kEventRawKeyUp || kind == kEventRawKeyRepeat)) {
        char ch = 0;
        uint32_t modifiers = 0;
        if (GetEventParameter(event, kEventParamKeyMacCharCodes, typeChar, nullptr, 1, nullptr, &ch) != noErr ||
            GetEventParameter(event, kEventParamKeyModifiers, typeUInt32, nullptr, sizeof modifiers, nullptr,
                              &modifiers) != noErr)
            return eventNotHandledErr;
        if (modifiers & (cmdKey | shiftKey | optionKey))
            return eventNotHandledErr;
        const DialogItemRec* item = DialogItem(data, n);
        if (!item)
            return eventNotHandledErr;
        uint32_t keyCode = 0;
        GetEventParameter(event, kEventParamKeyCode, typeUInt32, nullptr, sizeof keyCode, nullptr, &keyCode);
        // Key down and repeat both step, so holding the key keeps stepping. Up and Down are
        // consumed for other kinds of item as well.
        if (keyCode == kVK_UpArrow || keyCode == kVK_DownArrow) {
            // The arrow keys step the counter as its arrows do; their release types nothing.
            if (kind != kEventRawKeyUp && item->kind == kItemCounter && !(item->flags & kItemFlagDisabled))
                StepFromKey(data, n, keyCode == kVK_UpArrow ? 1 : -1);
            return noErr;
        }
        if (kind == kEventRawKeyRepeat)
            return eventNotHandledErr;
        const signed char c = static_cast<signed char>(ch);
        const bool numberChar = (c >= '0' && c <= '9') || c == '-' || c == '.' || c == ',';
        if (!item->paneHandler && c >= 32 && c <= 126 && !numberChar && !ShowsDates(data, n)) {
            // Both the press and the release of a refused key are swallowed; beeping on the
            // release alone gives one beep per key.
            if (kind == kEventRawKeyUp)
                SysBeep(1);
            return noErr;   // swallowed: nothing is typed
        }
        // A key that moves about or ends the dialog (Return, Enter, Tab, Escape, Home, End, the page keys)
        // types nothing; Delete and forward delete do.
        const bool moves = c == 13 || c == 3 || c == 9 || c == 27 || c == 1 || c == 4 || c == 11 || c == 12 || c == 0;
        // The press goes on so that the field can type the character; the key procedure waits for
        // the release, when the text already holds it.
        if (kind == kEventRawKeyDown || moves)
            return eventNotHandledErr;
        CallNextEventHandler(call, event);
        // Other handlers and the key procedure can close the dialog, so its handle is tested after
        // each of them.
        if (!IsValidHdl(Handle(data)))
            return noErr;
        if (const DialogItemRec* typed = DialogItem(data, n))
            if (ItemKeyProc* proc = ItemKeyProcOf(typed->keyProc))
                proc(data, n);
        if (IsValidHdl(Handle(data)))
            (**data).changed = 1;
        // The event has already been passed on by CallNextEventHandler; answering
        // eventNotHandledErr would send it on a second time.
        return noErr;
    }
    if (cls == kEventClassControl && kind == kEventControlClick) {
        ControlRef clicked = 0;
        GetEventParameter(event, kEventParamDirectObject, typeControlRef, nullptr, sizeof clicked, nullptr, &clicked);
        ControlID cid{};
        GetControlID(clicked, &cid);
        // Moving the focus makes the old field lose it, which brings the focus event above and
        // validates that field. The click itself still goes on to the control.
        if (clicked && IsControlActive(clicked) && cid.id != focusID.id) {
            CloseCurrentTextItem(data);
            FocusField(clicked);
        }
        return eventNotHandledErr;
    }
    return eventNotHandledErr;
}
