// SpellingPanel.h - the rich-text editor's spelling guess panel: a modal panel over the editor that shows
// the next misspelled word of the text (selected in the text), the dictionary's guesses for it, and a field
// with the replacement. Change puts the field's word in place of the misspelled one, Ignore passes over the
// word for the rest of this text, Find Next goes on to the next misspelled word without a change, Done (or
// Escape) closes the panel. When no misspelled word is left the panel says so.
//
// | function / record                                   | status                                         |
// |-----------------------------------------------------|------------------------------------------------|
// | CSpellingPanel (the guess panel of 'cksp')          | built                                          |
#pragma once

#include "text/richtext/TextViewController.h"
#include "toolbox/controls/Controls.h"
#include "toolbox/events/CarbonEvents.h"
#include "toolbox/windows/Windows.h"

#include <functional>
#include <string>
#include <vector>

constexpr uint32_t kSpellingChange = FOUR_CHAR_CODE("spch");
constexpr uint32_t kSpellingIgnore = FOUR_CHAR_CODE("spig");
constexpr uint32_t kSpellingFindNext = FOUR_CHAR_CODE("spnx");
constexpr uint32_t kSpellingDone = FOUR_CHAR_CODE("spdn");
constexpr uint32_t kSpellingGuesses = FOUR_CHAR_CODE("spgs");   // the pop-up of guesses
constexpr uint32_t kSpellingWord = FOUR_CHAR_CODE("spwd");      // the replacement field
constexpr uint32_t kSpellingMessage = FOUR_CHAR_CODE("spms");

class CSpellingPanel {
public:
    // Checks text's spelling; changed is called after each change of the text or its selection (the
    // editor redraws).
    CSpellingPanel(TextViewController& text, std::function<void()> changed);
    ~CSpellingPanel();
    CSpellingPanel(const CSpellingPanel&) = delete;
    CSpellingPanel& operator=(const CSpellingPanel&) = delete;

    bool Made() const { return mWindow != 0; }
    WindowRef Window() const { return mWindow; }
    // Finds the first misspelled word after the selection and runs the panel until Done.
    void Run();

    // The misspelled word shown (empty when none is left), its guesses and the panel's message.
    const std::u16string& Word() const { return mWord; }
    const std::vector<std::u16string>& Guesses() const { return mGuesses; }
    const std::string& Message() const { return mMessage; }
    // Change, Ignore, Find Next, Done and a pick from the guesses: noErr when handled.
    OSStatus Process(uint32_t command);

    static OSStatus Events(EventHandlerCallRef, EventRef event, void* self);

private:
    void FindNext();   // the next misspelled word: selected in the text and shown with its guesses
    void Show();
    void SetFieldText(const std::u16string& text);

    TextViewController& mText;
    std::function<void()> mChanged;
    WindowRef mWindow = 0;
    ControlRef mMessageText = 0, mField = 0, mGuessPopup = 0, mChange = 0, mIgnore = 0;
    EventHandlerRef mHandler = nullptr;
    std::u16string mWord;
    std::vector<std::u16string> mGuesses;
    std::string mMessage;
};
