// TextViewController.h - the rich-text editor's text view: attributed text with a selection and typing
// attributes, the editing a person does (typing, deleting, moving the caret, clicks and double clicks,
// cut, copy and paste), the style commands of the editor window (bold, italic, underline, condense,
// extend, plain, scripts, colour), the selection's style for menu checkmarks, one level of undo with
// typing coalesced, find, and the scale between the view's points and the window's pixels.
//
// | function / record                                   | status                                         |
// |-----------------------------------------------------|------------------------------------------------|
// | TextViewController (editing, styles, undo, find,    | built                                          |
// | scale, getSelectedTextFormat, canBold ...)          |                                                |
// | checkSpelling, toggleCheckSpellingAsYouType,        | built (text/richtext/Spelling.h, Enchant; the  |
// | checkSpellingAsYouType                              | guess panel: text/richtext/SpellingPanel.h)    |
//
// Offsets are UTF-16 units of the text. A style command on an empty selection changes the typing
// attributes (what is typed next), as the text a person types at the caret is expected to take it.
#pragma once

#include "text/richtext/AttributedText.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct TextFormat {
    int16_t font = 0;
    uint8_t size = 0;
    uint8_t style = 0;       // 0x01 bold, 0x02 italic, 0x04 underline, 0x20 condense, 0x40 extend
    uint8_t alignment = 0;
    bool superscript = false;
    bool subscript = false;
};

class TextViewController {
public:
    TextViewController();

    // ---- Contents ----
    void SetText(const AttributedText& text);   // selection at the start, undo forgotten
    const AttributedText& Text() const { return text_; }
    std::string RTF() const { return WriteRTF(text_); }
    void SelectedRange(uint32_t* start, uint32_t* end) const;
    void SetSelectedRange(uint32_t start, uint32_t end);
    void SelectAll() { SetSelectedRange(0, uint32_t(text_.text.size())); }
    // Sets attributes on all text and the typing attributes (the editor's font for a select-all start).
    void SetFontOnAll(const std::string& family, double size);
    const RichAttributes& TypingAttributes() const { return typing_; }

    // ---- Editing ----
    void InsertText(std::u16string_view chars);   // replaces the selection, in the typing attributes
    void DeleteBackward();
    void DeleteForward();
    enum Move { kLeft, kRight, kLineStart, kLineEnd, kTextStart, kTextEnd };
    void MoveCaret(Move move, bool extend);
    // A click at offset: count 1 places the caret (shift extends), 2 selects the word; a drag to offset
    // extends from where the click began.
    void Click(uint32_t offset, bool shift, int count);
    void DragTo(uint32_t offset);
    std::u16string SelectedText() const;
    // The selection as attributed text (for the clipboard) and pasting attributed text over the selection.
    AttributedText SelectedAttributedText() const;
    void Paste(const AttributedText& pasted);

    // ---- Style commands ----
    void bold() { ChangeTrait(kRichBold); }
    void italic() { ChangeTrait(kRichItalic); }
    void condense() { ChangeTrait(kRichCondensed); }
    void extend() { ChangeTrait(kRichExpanded); }
    void underline();
    void plain();
    void superscript();
    void subscript();
    void unscript();
    void setTextColor(const RichColor& color);
    // The font chooser's choice: family and whole size on the selection (and typing attributes).
    void SetFont(const std::string& family, uint8_t traits, double size);

    TextFormat getSelectedTextFormat() const;
    // The attributes the selection's style is read from: the first selected character, or the one before
    // an insertion point (the typing attributes at the start of the text).
    RichAttributes currentFont() const;
    bool canBold() const { return true; }   // bold without a bold face is drawn heavier
    bool canItalic() const { return true; }
    bool canCondense() const;
    bool canExtend() const;

    // ---- Undo ----
    // One level: the last change (a run of typing counts as one) can be undone, then redone.
    bool CanUndo() const { return hasUndo_; }
    bool CanRedo() const { return hasRedo_; }
    void Undo();
    void Redo();
    void breakUndoCoalescing() { coalescing_ = false; }
    const char* UndoTitle() const;   // "Undo Typing", "Undo Change" ...
    const char* RedoTitle() const;

    // ---- Find ----
    // Selects the next occurrence of what after the selection (wrapping to the start), case-insensitive for
    // ASCII letters; false, the selection kept, when there is none.
    bool FindNext(std::u16string_view what);

    // ---- Spelling ----
    // Selects the next misspelled word after the selection (wrapping to the start); false, the selection
    // kept, when there is none. Words ignored in this text are passed over.
    bool checkSpelling();
    // The word is no longer called misspelled in this text (the spelling panel's Ignore).
    void ignoreSpelling(std::u16string_view word);
    void toggleCheckSpellingAsYouType() { spellingAsYouType_ = !spellingAsYouType_; }
    bool checkSpellingAsYouType() const { return spellingAsYouType_; }
    // The misspelled words to mark while spelling is checked as one types (none when it is off).
    std::vector<std::pair<uint32_t, uint32_t>> MisspelledWords() const;

    // ---- Scale ----
    void setScale(double scale) { scale_ = scale > 0 ? scale : 1; }
    double getScale() const { return scale_; }

private:
    struct Snapshot {
        AttributedText text;
        uint32_t start = 0, end = 0;
    };
    enum Kind { kTyping, kChange, kDeleting, kPasting };

    void Remember(Kind kind);   // before a change
    void Restore(const Snapshot& back, Snapshot* keep);   // back becomes the text; keep takes what was
    void ChangeTrait(uint8_t trait);
    template <typename F>
    void ChangeSelection(F change);
    void Replace(uint32_t from, uint32_t to, std::u16string_view chars, const RichAttributes& attributes);
    void FollowSelection();   // typing attributes from the selection
    std::vector<std::pair<uint32_t, uint32_t>> UnignoredMisspellings() const;

    AttributedText text_;
    uint32_t start_ = 0, end_ = 0, anchor_ = 0;
    RichAttributes typing_;
    double scale_ = 1;
    bool spellingAsYouType_ = false;
    std::vector<std::u16string> ignored_;
    Snapshot undo_, redo_;
    bool hasUndo_ = false, hasRedo_ = false;
    bool coalescing_ = false;
    Kind lastKind_ = kChange;
};

// Splits the runs of text at offset (no change of attributes).
void SplitRunAt(AttributedText* text, uint32_t offset);
// Merges neighbouring runs with equal attributes and drops runs that hold no character.
void MergeEqualRuns(AttributedText* text);
// Applies change to the attributes of [from, to); merges runs that became equal.
template <typename F>
void ChangeRange(AttributedText* text, uint32_t from, uint32_t to, F change)
{
    if (from >= to)
        return;
    SplitRunAt(text, from);
    SplitRunAt(text, to);
    for (RichRun& r : text->runs)
        if (r.start >= from && r.start < to)
            change(r.attributes);
    MergeEqualRuns(text);
}
