// HeadlessModalScript.cpp - the queue of modal scripts, and each script played as raw input when its modal
// window or alert opens.
#include "toolbox/display/headless/HeadlessModalScript.h"

#include "toolbox/cf/CFString.h"
#include "toolbox/display/headless/HeadlessPrivate.h"
#include "toolbox/windows/Windows.h"

#include <algorithm>
#include <cstdlib>
#include <deque>

namespace {

// Builds modal scripts step by step, queues them and turns each into input. The HeadlessModal
// methods only append steps; HeadlessScriptModal copies the finished script into gScripts, and a
// modal that opens takes the front one. HeadlessModalOpened finds the controls in the window and
// posts the steps as raw inputs and pop-up choices in one go, while HeadlessTakeModalScript hands
// the script itself to a standard dialog. A queued script holds its own references to colour
// profiles, so whoever takes it off the queue has to see them released. Both ways of opening add
// an entry to gLog, scripted or not.
std::deque<HeadlessModal> gScripts;
// Grows with each opening, in order, until HeadlessResetModalScripts empties it.
std::vector<HeadlessModalOpening> gLog;

// Names a control in failure messages. The signature is read from its high byte down, so
// 0x4F4B2020 with id 5 gives {'OK  ', 5}; a byte that is not printable ASCII shows as '?'.
std::string ControlName(const ControlID& id)
{
    std::string sig;
    for (int shift = 24; shift >= 0; shift -= 8) {
        const char c = char((id.signature >> shift) & 0xFF);
        sig += (c >= 0x20 && c < 0x7F) ? c : '?';
    }
    return "{'" + sig + "', " + std::to_string(id.id) + "}";
}

// The first control, depth first in embedding order, whose id number is number.
ControlRef FindByNumber(ControlRef parent, int32_t number)
{
    // The signature plays no part in the match, so where two controls share an id number the first
    // one met wins. A child is tested before its own subcontrols, and those before its next
    // sibling. A parent whose subcontrols cannot be counted is taken as having none.
    uint16_t count = 0;
    if (CountSubControls(parent, &count) != noErr)
        return 0;
    for (uint16_t i = 1; i <= count; i++) {
        ControlRef child = 0;
        if (GetIndexedSubControl(parent, i, &child) != noErr)
            continue;
        ControlID id{};
        if (GetControlID(child, &id) == noErr && id.id == number)
            return child;
        if (ControlRef inner = FindByNumber(child, number))
            return inner;
    }
    return 0;
}

// The control a step names in window, or 0 (reported).
ControlRef FindStepControl(WindowRef window, const HeadlessModalStep& step, const std::string& title)
{
    ControlRef control = 0;
    // ClickItem and Drag steps always go by item number. A ChoosePopup step serves both ways: an
    // all-zero control ID means it was built by item, as ChoosePopupItem does, and any other ID is
    // looked up with its signature.
    const bool byItem = step.kind == HeadlessModalStepKind::ClickItem || step.kind == HeadlessModalStepKind::Drag ||
                        (step.kind == HeadlessModalStepKind::ChoosePopup && step.control.signature == 0 &&
                         step.control.id == 0);
    if (byItem) {
        ControlRef root = 0;
        if (GetRootControl(window, &root) == noErr)
            control = FindByNumber(root, step.item);
        if (!control)
            HeadlessReportFailure("the modal \"" + title + "\" has no item " + std::to_string(step.item));
    } else if (GetControlByID(window, &step.control, &control) != noErr || !control) {
        HeadlessReportFailure("the modal \"" + title + "\" has no control " + ControlName(step.control));
        // A failed lookup must not leave a half-set reference behind, since callers test only for
        // 0 before they use the control.
        control = 0;
    }
    return control;
}

// The modifier keys pressed before a gesture (to modifiers) or let go after it (to 0); nothing when the
// gesture holds none.
void AddModifiers(std::vector<DisplayInputRec>* inputs, WindowRef window, EventModifiers held, EventModifiers to)
{
    // The test is on the keys held, not on the state to set: the call after a gesture passes 0 as
    // the new state and must still post it when keys were held.
    if (!held)
        return;
    DisplayInputRec in;
    in.kind = DisplayInputKind::ModifiersChanged;
    in.window = window;
    in.modifiers = to;
    inputs->push_back(in);
}

// Appends a press and release at the centre of the control as it lies now. With modifiers the
// order is modifiers down, press, release, modifiers up, so the keys are already held when the
// press arrives and do not leak into the next step.
void AddClick(std::vector<DisplayInputRec>* inputs, WindowRef window, ControlRef control,
              EventModifiers modifiers = 0)
{
    Rect r{};
    GetControlBounds(control, &r);
    // The sums are made in int, so they cannot overflow 16 bits before the halving. Bounds with
    // top 20 and bottom 40 give v 30.
    Point where = {int16_t((r.top + r.bottom) / 2), int16_t((r.left + r.right) / 2)};
    WindowLocalToGlobal(window, &where);
    AddModifiers(inputs, window, modifiers, modifiers);
    DisplayInputRec in;
    in.kind = DisplayInputKind::MouseDown;
    in.window = window;
    in.where = where;
    in.modifiers = modifiers;
    inputs->push_back(in);
    in.kind = DisplayInputKind::MouseUp;
    inputs->push_back(in);
    AddModifiers(inputs, window, modifiers, 0);
}

// Appends KeyDown and KeyUp, or four inputs with modifiers, which are set before the key and
// cleared after it. AddText relies on the plain form ending in exactly KeyDown, KeyUp.
void AddKey(std::vector<DisplayInputRec>* inputs, WindowRef window, uint32_t keyCode, char charCode,
            EventModifiers modifiers = 0)
{
    DisplayInputRec in;
    in.window = window;
    if (modifiers) {
        in.kind = DisplayInputKind::ModifiersChanged;
        in.modifiers = modifiers;
        inputs->push_back(in);
    }
    in.kind = DisplayInputKind::KeyDown;
    in.keyCode = keyCode;
    in.charCode = charCode;
    in.modifiers = modifiers;
    // Control characters such as Return travel in charCode only; just printable ASCII is also
    // given as text. Mac Roman bytes above 0x7F fail this test too, whether char is signed or not,
    // and AddText fills in their text itself.
    if (charCode >= 0x20 && charCode < 0x7F)
        in.text[0] = charCode;
    inputs->push_back(in);
    in.kind = DisplayInputKind::KeyUp;
    inputs->push_back(in);
    if (modifiers) {
        in = DisplayInputRec{};
        in.kind = DisplayInputKind::ModifiersChanged;
        in.window = window;
        in.modifiers = 0;
        inputs->push_back(in);
    }
}

// The character a key without a character of its own gives (Mac Roman control codes), 0 for none.
char KeyCharacter(uint32_t keyCode)
{
    // Return and keypad Enter give different characters, so code can tell them apart. A letter or
    // digit key sent through a Key step has no entry here and arrives with character 0; Type is
    // the step that carries characters.
    switch (keyCode) {
    case kVK_Return: return '\r';
    case kVK_ANSI_KeypadEnter: return 0x03;
    case kVK_Tab: return '\t';
    case kVK_Space: return ' ';
    case kVK_Delete: return 0x08;
    case kVK_Escape: return 0x1B;
    case kVK_Home: return 0x01;
    case kVK_End: return 0x04;
    case kVK_PageUp: return 0x0B;
    case kVK_PageDown: return 0x0C;
    case kVK_ForwardDelete: return 0x7F;
    case kVK_LeftArrow: return 0x1C;
    case kVK_RightArrow: return 0x1D;
    case kVK_UpArrow: return 0x1E;
    case kVK_DownArrow: return 0x1F;
    default: return 0;
    }
}

// A press at the control-local point from, moves in even steps (each seen by several polls of a tracking
// loop) to to, and the release there.
// The press before a gesture's: a second press where the last one was (within 4 pixels), with no move in
// between, is counted as the second click of a double click, as a desktop counts it.
uint32_t PressCount(const std::vector<DisplayInputRec>& inputs, Point where)
{
    // Walks back from the newest input of this script, so a press posted by other means is not
    // counted. Inputs other than presses and drag moves are passed over. A drag from (10, 10) to
    // the same point, done twice, gives counts 1 and 2, because moves that stay on the spot do not
    // break the series.
    for (auto in = inputs.rbegin(); in != inputs.rend(); ++in) {
        if (in->kind == DisplayInputKind::MouseDragged && (in->where.v != where.v || in->where.h != where.h))
            return 1;
        if (in->kind == DisplayInputKind::MouseDown)
            return std::abs(in->where.v - where.v) <= 4 && std::abs(in->where.h - where.h) <= 4 ? in->clickCount + 1 : 1;
    }
    return 1;
}

// Both points count from the control's top-left corner. The moves are queued in advance, as the
// whole gesture is built before the modal's loop runs.
void AddDrag(std::vector<DisplayInputRec>* inputs, WindowRef window, ControlRef control, Point from, Point to,
             EventModifiers modifiers = 0)
{
    AddModifiers(inputs, window, modifiers, modifiers);
    Rect r{};
    GetControlBounds(control, &r);
    auto global = [&](int32_t v, int32_t h) {
        Point p = {int16_t(r.top + v), int16_t(r.left + h)};
        WindowLocalToGlobal(window, &p);
        return p;
    };
    DisplayInputRec in;
    in.kind = DisplayInputKind::MouseDown;
    in.window = window;
    in.where = global(from.v, from.h);
    in.modifiers = modifiers;
    // Counted before this press is appended, otherwise it would find itself.
    in.clickCount = PressCount(*inputs, in.where);
    inputs->push_back(in);
    // A poll takes one queued move, so each of the 8 positions is queued 4 times, 32 moves in all,
    // to let a tracking loop see the pointer rest at each.
    constexpr int kSteps = 8, kPolls = 4;
    in.kind = DisplayInputKind::MouseDragged;
    for (int i = 1; i <= kSteps; ++i) {
        // Multiplying before dividing keeps the path even and makes the last step land exactly on
        // the end point: from 10 to 30 the first step is 10 + 20 * 1 / 8 = 12 and the eighth is
        // 30.
        in.where = global(from.v + (int32_t(to.v) - from.v) * i / kSteps, from.h + (int32_t(to.h) - from.h) * i / kSteps);
        for (int k = 0; k < kPolls; ++k)
            inputs->push_back(in);
    }
    // The record still holds the last position, so the button goes up at the end point.
    in.kind = DisplayInputKind::MouseUp;
    inputs->push_back(in);
    AddModifiers(inputs, window, modifiers, 0);
}

// The Mac Roman byte of one character given in UTF-8, or 0 when Mac Roman has none.
char MacRomanOf(const char* utf8, size_t n)
{
    // Bytes that are not valid UTF-8 make no string and so count as having no Mac Roman character.
    CFStringRef s = CFStringCreateWithBytes(nullptr, reinterpret_cast<const UInt8*>(utf8), CFIndex(n),
                                            kCFStringEncodingUTF8, false);
    if (!s)
        return 0;
    UInt8 byte = 0;
    CFIndex used = 0;
    // The loss byte is 0, so conversion stops at a character Mac Roman lacks instead of putting in
    // a substitute.
    const CFIndex converted = CFStringGetBytes(s, CFRange{0, CFStringGetLength(s)}, kCFStringEncodingMacRoman, 0,
                                               false, &byte, 1, &used);
    // Both tests are needed: the whole string has to be converted, and into a single byte. The two
    // bytes C3 A9 (é) become 8E.
    const bool one = converted == CFStringGetLength(s) && used == 1;
    CFRelease(s);
    return one ? char(byte) : 0;
}

// One key per character, as a keyboard types it (its Mac Roman character and its UTF-8 text); a
// character Mac Roman lacks comes as an input method's text.
void AddText(std::vector<DisplayInputRec>* inputs, WindowRef window, const std::string& text,
             EventModifiers modifiers = 0)
{
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            // Only return and tab get a key code of their own; every other ASCII character goes
            // with key code 0 and is told apart by its character.
            AddKey(inputs, window, c == '\r' ? uint32_t(kVK_Return) : c == '\t' ? uint32_t(kVK_Tab) : 0u, char(c),
                   modifiers);
            i++;
            continue;
        }
        // The lead byte gives the length of the sequence: C3 means 2 bytes, E2 means 3, F0 means
        // 4. The next line cuts it to what is left, so a string that ends in mid-character is not
        // read past its end.
        size_t n = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
        n = std::min(n, text.size() - i);
        DisplayInputRec in;
        in.kind = DisplayInputKind::Text;
        in.window = window;
        text.copy(in.text, n, i);
        if (const char roman = MacRomanOf(text.data() + i, n)) {
            AddKey(inputs, window, 0, roman);
            // AddKey is called without modifiers here, so the last two inputs are the KeyDown and
            // KeyUp. Both get the UTF-8 text that AddKey left out.
            std::copy_n(in.text, sizeof in.text, inputs->at(inputs->size() - 2).text);
            std::copy_n(in.text, sizeof in.text, inputs->back().text);
        } else {
            inputs->push_back(in);
        }
        i += n;
    }
}

// Closes the profile references a script owns. Clearing each pointer makes a second call harmless,
// and a step without a profile is skipped.
void ReleaseSteps(std::vector<HeadlessModalStep>* steps)
{
    for (HeadlessModalStep& step : *steps) {
        if (step.profile)
            CMCloseProfile(step.profile);
        step.profile = nullptr;
    }
}

HeadlessModalStep Step(HeadlessModalStepKind kind)
{
    HeadlessModalStep step;
    step.kind = kind;
    return step;
}

}   // namespace

// Records the step only; the control is looked up when the modal opens. Like the other builders it
// returns the script itself, so calls chain and play in the order written.
HeadlessModal& HeadlessModal::ClickControl(OSType signature, int32_t id, EventModifiers modifiers)
{
    HeadlessModalStep step = Step(HeadlessModalStepKind::ClickControl);
    step.control = {signature, id};
    step.modifiers = modifiers;
    steps.push_back(step);
    return *this;
}

HeadlessModal& HeadlessModal::ClickItem(int16_t item)
{
    HeadlessModalStep step = Step(HeadlessModalStepKind::ClickItem);
    step.item = item;
    steps.push_back(step);
    return *this;
}

HeadlessModal& HeadlessModal::Type(const std::string& utf8, EventModifiers modifiers)
{
    HeadlessModalStep step = Step(HeadlessModalStepKind::Type);
    step.text = utf8;
    step.modifiers = modifiers;
    steps.push_back(step);
    return *this;
}

// The key is kept in the step's text and the value in its own field. Only a standard dialog can
// use this step; a modal window reports it.
HeadlessModal& HeadlessModal::SetValue(const std::string& key, const std::string& value)
{
    HeadlessModalStep step = Step(HeadlessModalStepKind::SetValue);
    step.text = key;
    step.value = value;
    steps.push_back(step);
    return *this;
}

HeadlessModal& HeadlessModal::Return()
{
    steps.push_back(Step(HeadlessModalStepKind::Return));
    return *this;
}

HeadlessModal& HeadlessModal::Escape()
{
    steps.push_back(Step(HeadlessModalStepKind::Escape));
    return *this;
}

HeadlessModal& HeadlessModal::Key(uint32_t keyCode, EventModifiers modifiers)
{
    HeadlessModalStep step = Step(HeadlessModalStepKind::Key);
    step.keyCode = keyCode;
    step.modifiers = modifiers;
    steps.push_back(step);
    return *this;
}

HeadlessModal& HeadlessModal::Drag(int16_t item, Point from, Point to, EventModifiers modifiers)
{
    HeadlessModalStep step = Step(HeadlessModalStepKind::Drag);
    step.modifiers = modifiers;
    step.item = item;
    step.from = from;
    step.to = to;
    steps.push_back(step);
    return *this;
}

HeadlessModal& HeadlessModal::Command(uint32_t commandID)
{
    HeadlessModalStep step = Step(HeadlessModalStepKind::Command);
    step.commandID = commandID;
    steps.push_back(step);
    return *this;
}

// Plays as a click on the control, with menuItem queued as the answer of the pop-up menu that the
// click opens.
HeadlessModal& HeadlessModal::ChoosePopup(OSType signature, int32_t id, MenuItemIndex menuItem)
{
    HeadlessModalStep step = Step(HeadlessModalStepKind::ChoosePopup);
    step.control = {signature, id};
    step.menuItem = menuItem;
    steps.push_back(step);
    return *this;
}

// Leaves the control ID unset, which FindStepControl reads as a search by item number.
HeadlessModal& HeadlessModal::ChoosePopupItem(int16_t item, MenuItemIndex menuItem)
{
    HeadlessModalStep step = Step(HeadlessModalStepKind::ChoosePopup);
    step.item = item;
    step.menuItem = menuItem;
    steps.push_back(step);
    return *this;
}

// An answer for a standard dialog, which reads the paths from the script; it makes no raw input.
HeadlessModal& HeadlessModal::Reply(const std::vector<std::string>& replyPaths)
{
    HeadlessModalStep step = Step(HeadlessModalStepKind::Reply);
    step.paths = replyPaths;
    steps.push_back(step);
    return *this;
}

HeadlessModal& HeadlessModal::Cancel()
{
    steps.push_back(Step(HeadlessModalStepKind::Cancel));
    return *this;
}

HeadlessModal& HeadlessModal::ResizeCustomArea(const Rect& area)
{
    HeadlessModalStep step = Step(HeadlessModalStepKind::ResizeCustomArea);
    step.area = area;
    steps.push_back(step);
    return *this;
}

HeadlessModal& HeadlessModal::ChooseShowItem(const std::string& utf8Name)
{
    HeadlessModalStep step = Step(HeadlessModalStepKind::ChooseShowItem);
    step.text = utf8Name;
    steps.push_back(step);
    return *this;
}

// The caller's profile has to stay open until the script is queued, since the step only borrows
// it.
HeadlessModal& HeadlessModal::PickColor(const CMColor& color, CMProfileRef profile)
{
    HeadlessModalStep step = Step(HeadlessModalStepKind::PickColor);
    step.color = color;
    step.profile = profile;   // the queue takes its reference (HeadlessScriptModal): a built script holds none
    steps.push_back(step);
    return *this;
}

void HeadlessScriptModal(const HeadlessModal& script)
{
    gScripts.push_back(script);
    // The references are taken for the queue's copy, so the caller may close its own profile
    // afterwards or queue the same script again; each queued copy is released separately.
    for (HeadlessModalStep& step : gScripts.back().steps)
        if (step.profile)
            CMCloneProfileRef(step.profile);
}

size_t HeadlessPendingModalScripts()
{
    return gScripts.size();
}

// Logs the opening first, so that an unscripted dialog appears in the log too. On false the
// failure has been reported and *script is untouched. On true the caller owns the script's profile
// references and gives them back with HeadlessReleaseModalScript.
bool HeadlessTakeModalScript(const char* what, const char* quoted, HeadlessModal* script)
{
    HeadlessModalOpening opening;
    opening.kind = DisplayModalKind::StandardDialog;
    opening.title = what ? what : "";
    opening.text = quoted ? quoted : "";
    opening.scripted = !gScripts.empty();
    gLog.push_back(opening);
    if (gScripts.empty()) {
        HeadlessReportFailure("unscripted " + opening.title + " \"" + opening.text + "\"");
        return false;
    }
    *script = std::move(gScripts.front());
    gScripts.pop_front();
    return true;
}

void HeadlessReleaseModalScript(HeadlessModal* script)
{
    if (script)
        ReleaseSteps(&script->steps);
}

std::vector<HeadlessModalOpening> HeadlessModalLog()
{
    return gLog;
}

// Plays the next script into a window that has just opened. The controls have to exist and be in
// place by now, because every click and drag is worked out here, before any of the input is
// handled.
void HeadlessModalOpened(WindowRef window, DisplayModalKind kind, const char* text)
{
    HeadlessModalOpening opening;
    opening.kind = kind;
    opening.window = window;
    opening.title = WindowTitleUTF8(window);
    opening.text = text ? text : "";
    // Read before the script is popped, or the last script in the queue would be logged as
    // missing.
    opening.scripted = !gScripts.empty();
    gLog.push_back(opening);
    // Nothing is reported here: a modal without a script may still be driven by input the test has
    // posted itself.
    if (gScripts.empty())
        return;
    HeadlessModal script = std::move(gScripts.front());
    // The script leaves the queue before its input is played, so a second modal opened by one of
    // these steps takes the next script.
    gScripts.pop_front();

    // Failure messages name an alert by its text and any other modal by its window title.
    const std::string& name = kind == DisplayModalKind::Alert ? opening.text : opening.title;
    std::vector<DisplayInputRec> inputs;
    std::vector<MenuItemIndex> choices;
    for (const HeadlessModalStep& step : script.steps) {
        switch (step.kind) {
        case HeadlessModalStepKind::ClickControl:
        case HeadlessModalStepKind::ClickItem:
        case HeadlessModalStepKind::ChoosePopup:
            // A control that is not found has already been reported; the step is dropped and the
            // rest still play. The menu choice is queued only along with its click, or a later
            // pop-up would take it.
            if (ControlRef control = FindStepControl(window, step, name)) {
                AddClick(&inputs, window, control, step.modifiers);
                if (step.kind == HeadlessModalStepKind::ChoosePopup)
                    choices.push_back(step.menuItem);
            }
            break;
        case HeadlessModalStepKind::Type:
            AddText(&inputs, window, step.text, step.modifiers);
            break;
        case HeadlessModalStepKind::Return:
            AddKey(&inputs, window, kVK_Return, '\r');
            break;
        case HeadlessModalStepKind::Escape:
            AddKey(&inputs, window, kVK_Escape, 0x1B);
            break;
        case HeadlessModalStepKind::Key:
            AddKey(&inputs, window, step.keyCode, KeyCharacter(step.keyCode), step.modifiers);
            break;
        case HeadlessModalStepKind::Command: {
            DisplayInputRec in;
            in.kind = DisplayInputKind::Command;
            in.window = window;
            in.commandID = step.commandID;
            inputs.push_back(in);
            break;
        }
        case HeadlessModalStepKind::Drag:
            if (ControlRef control = FindStepControl(window, step, name))
                AddDrag(&inputs, window, control, step.from, step.to, step.modifiers);
            break;
        case HeadlessModalStepKind::Reply:
        case HeadlessModalStepKind::Cancel:
        case HeadlessModalStepKind::PickColor:
        case HeadlessModalStepKind::ResizeCustomArea:
        case HeadlessModalStepKind::ChooseShowItem:
        case HeadlessModalStepKind::SetValue:
            // These steps have no meaning as raw input. Each one is reported and skipped, and the
            // steps around it are still played.
            HeadlessReportFailure("the modal \"" + name + "\" was scripted with a standard dialog's answer");
            break;
        }
    }
    // The inputs hold no profiles, so the references, which only a misplaced PickColor step would
    // bring here, can go before posting.
    ReleaseSteps(&script.steps);
    HeadlessScriptPopupChoicesFirst(choices);
    HeadlessPostInputFirst(inputs);
}

// Scripts that no modal took still own their profile references, so these are closed before the
// queue is cleared.
void HeadlessResetModalScripts()
{
    for (HeadlessModal& script : gScripts)
        ReleaseSteps(&script.steps);
    gScripts.clear();
    gLog.clear();
}
