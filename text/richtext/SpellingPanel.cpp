// SpellingPanel.cpp - the spelling guess panel over the rich-text editor.
#include "text/richtext/SpellingPanel.h"

#include "text/richtext/RTFEditor.h"
#include "text/richtext/RTFPrivate.h"
#include "text/richtext/Spelling.h"
#include "toolbox/cf/CFBase.h"
#include "toolbox/cf/CFString.h"
#include "toolbox/display/DisplayBackend.h"
#include "toolbox/events/Events.h"
#include "toolbox/menus/Menus.h"
#include "toolbox/windows/Nibs.h"

#include <iterator>

namespace {

constexpr uint32_t kKeyEscape = 0x35, kKeyReturn = 0x24, kKeyEnter = 0x4C;

// The caller owns the returned string and must release it; it is null when creation fails, so
// callers test it first.
CFStringRef NewCFString(const std::u16string& s)
{
    return CFStringCreateWithCharacters(nullptr, reinterpret_cast<const UniChar*>(s.data()), CFIndex(s.size()));
}

// Joins surrogate pairs before encoding: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600,
// and ++i steps over the second half. A surrogate without its partner is passed on as it stands.
std::string UTF8Of(const std::u16string& s)
{
    std::string out;
    for (size_t i = 0; i < s.size(); i++) {
        char32_t u = s[i];
        if ((u & 0xFC00) == 0xD800 && i + 1 < s.size() && (s[i + 1] & 0xFC00) == 0xDC00)
            u = 0x10000 + ((u - 0xD800) << 10) + (s[++i] - 0xDC00);
        rtf::AppendUTF8(&out, u);
    }
    return out;
}

ControlRef Find(WindowRef window, uint32_t signature)
{
    const ControlID id{signature, 0};
    ControlRef control = 0;
    return GetControlByID(window, &id, &control) == noErr ? control : ControlRef(0);
}

}  // namespace

// Any failure here leaves mWindow 0, which Made() reports. A control the nib lacks stays 0 as
// well, so the other methods test each control before using it.
CSpellingPanel::CSpellingPanel(TextViewController& text, std::function<void()> changed)
    : mText(text), mChanged(std::move(changed))
{
    IBNibRef nib = nullptr;
    if (CreateNibReference(CFSTR("CarbonTextEdit"), &nib) != noErr || !nib)
        return;
    const OSStatus made = CreateWindowFromNib(nib, CFSTR("SpellingPanel"), &mWindow);
    // Released before the status is looked at, so that both outcomes free the nib; the window does
    // not need it once made.
    DisposeNibReference(nib);
    if (made != noErr) {
        mWindow = 0;
        return;
    }
    mMessageText = Find(mWindow, kSpellingMessage);
    mField = Find(mWindow, kSpellingWord);
    mGuessPopup = Find(mWindow, kSpellingGuesses);
    mChange = Find(mWindow, kSpellingChange);
    mIgnore = Find(mWindow, kSpellingIgnore);
    static const EventTypeSpec events[] = {
        {kEventClassCommand, kEventCommandProcess},
        {kEventClassKeyboard, kEventRawKeyDown},
    };
    // The handler gets this as its user data, so the panel must stay at its address for as long as
    // the window lives.
    InstallWindowEventHandler(mWindow, Events, uint32_t(std::size(events)), events, this, &mHandler);
}

CSpellingPanel::~CSpellingPanel()
{
    if (mWindow)
        DisposeWindow(mWindow);
}

// Searches before the window is shown, so the panel opens already filled in. The modal loop then
// blocks until kSpellingDone quits it, and the window is only hidden, ready for another Run.
void CSpellingPanel::Run()
{
    FindNext();
    if (!mWindow)
        return;
    ShowWindow(mWindow);
    SelectWindow(mWindow);
    if (mField)
        SetKeyboardFocus(mWindow, mField, kControlFocusNextPart);
    RunAppModalLoopForWindow(mWindow);
    HideWindow(mWindow);
}

void CSpellingPanel::FindNext()
{
    mWord.clear();
    mGuesses.clear();
    // checkSpelling selects the word it finds, so SelectedText is that word. When it finds
    // nothing, mWord and mGuesses stay empty, and Show and Process take that as the sign that
    // nothing is left.
    if (mText.checkSpelling()) {
        mWord = mText.SelectedText();
        mGuesses = SpellChecker::Shared().Suggestions(mWord);
        mMessage = "\xE2\x80\x9C" + UTF8Of(mWord) + "\xE2\x80\x9D is not in the dictionary.";
    } else {
        mMessage = "No misspelled words were found.";
        SysBeep(1);
    }
    if (mChanged)
        mChanged();
    Show();
}

void CSpellingPanel::Show()
{
    if (!mWindow)
        return;
    if (mMessageText) {
        CFStringRef s = CFStringCreateWithCString(nullptr, mMessage.c_str(), kCFStringEncodingUTF8);
        if (s) {
            SetControlData(mMessageText, 0, kControlStaticTextCFStringTag, sizeof s, &s);
            CFRelease(s);
        }
        Draw1Control(mMessageText);
    }
    // The field starts with the best guess, so Change can be used at once; without guesses it
    // holds the misspelled word itself for editing by hand.
    SetFieldText(mGuesses.empty() ? mWord : mGuesses.front());
    if (mGuessPopup) {
        MenuRef menu = GetControlPopupMenuHandle(mGuessPopup);
        if (menu) {
            DeleteMenuItems(menu, 1, CountMenuItems(menu));
            for (const std::u16string& guess : mGuesses) {
                CFStringRef s = NewCFString(guess);
                // A guess that cannot be converted still gets an item, because item n must stay
                // mGuesses[n - 1].
                AppendMenuItemTextWithCFString(menu, s ? s : CFSTR("?"), 0, 0, nullptr);
                if (s)
                    CFRelease(s);
            }
        }
        SetControl32BitMaximum(mGuessPopup, int32_t(mGuesses.size()));
        SetControl32BitValue(mGuessPopup, mGuesses.empty() ? 0 : 1);
        mGuesses.empty() ? DisableControl(mGuessPopup) : EnableControl(mGuessPopup);
    }
    // Find Next and Done are left enabled, so the panel can still be used and closed when no word
    // is left.
    for (ControlRef c : {mChange, mIgnore, mField})
        if (c)
            mWord.empty() ? DisableControl(c) : EnableControl(c);
}

void CSpellingPanel::SetFieldText(const std::u16string& text)
{
    if (!mField)
        return;
    CFStringRef s = NewCFString(text);
    if (!s)
        return;
    SetControlData(mField, 0, kControlEditTextCFStringTag, sizeof s, &s);
    CFRelease(s);
    Draw1Control(mField);
}

OSStatus CSpellingPanel::Process(uint32_t command)
{
    switch (command) {
    case kSpellingChange: {
        const std::u16string replacement = EditFieldText(mField);
        // An empty field is refused with a beep, so Change never simply deletes the word.
        if (mWord.empty() || replacement.empty()) {
            SysBeep(1);
            return noErr;
        }
        // InsertText records itself as typing; the breaks on both sides keep the replacement an
        // undo step of its own. The second matters when FindNext finds nothing more, since only a
        // successful search ends coalescing.
        mText.breakUndoCoalescing();
        // The misspelled word is still selected, so this replaces it and leaves the caret behind
        // the replacement, where the next search starts.
        mText.InsertText(replacement);
        mText.breakUndoCoalescing();
        FindNext();
        return noErr;
    }
    case kSpellingIgnore:
        if (!mWord.empty())
            mText.ignoreSpelling(mWord);
        FindNext();
        return noErr;
    case kSpellingFindNext: FindNext(); return noErr;
    case kSpellingGuesses: {
        // Menu items count from 1: item 3 is mGuesses[2], and 0 means no item is chosen.
        const int32_t item = mGuessPopup ? GetControl32BitValue(mGuessPopup) : 0;
        if (item >= 1 && size_t(item) <= mGuesses.size())
            SetFieldText(mGuesses[size_t(item) - 1]);
        return noErr;
    }
    case kSpellingDone:
        if (mWindow)
            QuitAppModalLoopForWindow(mWindow);
        return noErr;
    default: return eventNotHandledErr;
    }
}

OSStatus CSpellingPanel::Events(EventHandlerCallRef, EventRef event, void* self)
{
    CSpellingPanel* panel = static_cast<CSpellingPanel*>(self);
    // Only Escape, Return and Enter are taken. Other keys are reported as not handled, so that
    // they go on to the replacement field.
    if (GetEventClass(event) == kEventClassKeyboard) {
        uint32_t key = 0;
        GetEventParameter(event, kEventParamKeyCode, typeUInt32, nullptr, sizeof key, nullptr, &key);
        if (key == kKeyEscape)
            return panel->Process(kSpellingDone);
        // Return acts as Change while a word is shown and as Done once none is left.
        if (key == kKeyReturn || key == kKeyEnter)
            return panel->Process(panel->mWord.empty() ? kSpellingDone : kSpellingChange);
        return eventNotHandledErr;
    }
    HICommand command{};
    if (GetEventParameter(event, kEventParamDirectObject, typeHICommand, nullptr, sizeof command, nullptr,
                          &command) != noErr)
        return eventNotHandledErr;
    return panel->Process(command.commandID);
}
