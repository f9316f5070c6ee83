// TextViewController.cpp - editing, styles, undo and find of the rich-text editor's text view.
#include "text/richtext/TextViewController.h"

#include "text/richtext/RichText.h"
#include "text/richtext/Spelling.h"

#include <algorithm>

namespace {

constexpr double kObliqueShown = 0.2;     // italic and plain count an obliqueness above this as present
constexpr double kObliqueReported = 0.1;  // the selection's format reports italic above this
// Lies above both thresholds, so a run leaned by ChangeTrait reads back as italic and the next
// italic command takes the lean away.
constexpr double kSyntheticObliqueness = 0.5;

// Decides how far a double-click reaches. From 0xC0 up everything counts except the multiplication
// and division signs and two punctuation blocks, so surrogates count too and a pair is not cut. A
// typographic apostrophe (0x2019) ends a word, while a straight one does not.
bool IsWordUnit(char16_t c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_' ||
           c == u'\'' || (c >= 0xC0 && c != 0xD7 && c != 0xF7 && !(c >= 0x2000 && c <= 0x206F) &&
                          !(c >= 0x3000 && c <= 0x303F));
}

// Folds ASCII letters only, so accented capitals and small letters stay different in a search.
char16_t Folded(char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c; }

}  // namespace

// Makes a run begin at offset without changing how the text looks. Runs are sorted by start and
// each reaches to the next one's start: with runs at 0 and 6, a split at 4 gives 0, 4 and 6, the
// one at 4 having the attributes of the one at 0.
void SplitRunAt(AttributedText* text, uint32_t offset)
{
    if (offset == 0 || offset >= text->text.size())
        return;
    // Finds the first run starting after offset; the run before it is the one that covers offset.
    auto it = std::upper_bound(text->runs.begin(), text->runs.end(), offset,
                               [](uint32_t o, const RichRun& r) { return o < r.start; });
    if (it == text->runs.begin())
        return;
    const RichRun& before = *std::prev(it);
    if (before.start == offset)
        return;
    // Takes a copy of the attributes first, because the insert may move the vector's storage and
    // leave the reference before dangling.
    RichRun split{offset, before.attributes};
    text->runs.insert(it, split);
}

// Restores the normal form after an edit: no empty runs, no equal neighbours, and a first run at
// 0. A dropped run needs no other work, since the run kept before it now reaches to the next
// start.
void MergeEqualRuns(AttributedText* text)
{
    std::vector<RichRun> merged;
    merged.reserve(text->runs.size());
    const uint32_t length = uint32_t(text->text.size());
    for (size_t i = 0; i < text->runs.size(); i++) {
        RichRun& r = text->runs[i];
        uint32_t end = i + 1 < text->runs.size() ? text->runs[i + 1].start : length;
        if (r.start >= end)
            continue;
        if (!merged.empty() && merged.back().attributes == r.attributes)
            continue;
        merged.push_back(std::move(r));
    }
    // The first run may have been empty and dropped; pulling the new first one to 0 keeps the
    // start of the text covered.
    if (!merged.empty())
        merged.front().start = 0;
    text->runs = std::move(merged);
}

TextViewController::TextViewController() = default;

void TextViewController::SetText(const AttributedText& text)
{
    text_ = text;
    MergeEqualRuns(&text_);
    start_ = end_ = anchor_ = 0;
    // The snapshots hold whole texts, so without this Undo would bring back the text that was just
    // replaced.
    hasUndo_ = hasRedo_ = false;
    coalescing_ = false;
    typing_ = text_.AttributesAt(0);
    ignored_.clear();
}

void TextViewController::SelectedRange(uint32_t* start, uint32_t* end) const
{
    *start = start_;
    *end = end_;
}

// Accepts offsets past the end and in reverse order. The anchor goes to the lower end, so a later
// shift-move extends from the start.
void TextViewController::SetSelectedRange(uint32_t start, uint32_t end)
{
    const uint32_t length = uint32_t(text_.text.size());
    start = std::min(start, length);
    end = std::min(end, length);
    if (start > end)
        std::swap(start, end);
    start_ = anchor_ = start;
    end_ = end;
    coalescing_ = false;
    FollowSelection();
}

void TextViewController::FollowSelection()
{
    if (text_.text.empty())
        return;
    // A caret takes the attributes of the character before it (caret 5 reads 4), so typing goes on
    // in the same style; a selection, or a caret at 0, reads the character at start_.
    uint32_t at = start_ < end_ || start_ == 0 ? start_ : start_ - 1;
    typing_ = text_.AttributesAt(at);
}

void TextViewController::SetFontOnAll(const std::string& family, double size)
{
    ChangeRange(&text_, 0, uint32_t(text_.text.size()), [&](RichAttributes& a) {
        a.family = family;
        a.face.clear();
        a.size = size;
    });
    // Typing attributes are kept apart from the runs, so they are changed too; in an empty text
    // they are all that carries the font. No undo snapshot is taken here.
    typing_.family = family;
    typing_.face.clear();
    typing_.size = size;
}

// Must be called before the text changes, since it saves the state Undo returns to. There is one
// level: a new snapshot overwrites the last and drops the redo.
void TextViewController::Remember(Kind kind)
{
    // Inside a streak of typing or deleting the first snapshot stays: typing c, a, t saves once,
    // and a single Undo removes all three.
    if (coalescing_ && kind == lastKind_ && (kind == kTyping || kind == kDeleting))
        return;
    undo_ = Snapshot{text_, start_, end_};
    hasUndo_ = true;
    hasRedo_ = false;
    lastKind_ = kind;
    coalescing_ = kind == kTyping || kind == kDeleting;
}

// Replaces [from, to) and rebuilds the runs. With runs A at 0 and B at 6, replacing [4, 8) by two
// characters first splits into 0, 4, 6 and 8; delta is -2, the runs at 4 and 6 go, the new one
// starts at 4, and the rest of B moves from 8 to 6.
void TextViewController::Replace(uint32_t from, uint32_t to, std::u16string_view chars,
                                 const RichAttributes& attributes)
{
    SplitRunAt(&text_, from);
    // Without this split, a run that begins before to and reaches past it would be dropped whole
    // or keep the wrong start, and the characters after the range would lose their attributes.
    SplitRunAt(&text_, to);
    const int64_t delta = int64_t(chars.size()) - int64_t(to - from);
    // Runs inside [from, to) go; runs after move by delta; the new characters get a run of their own.
    std::vector<RichRun> runs;
    runs.reserve(text_.runs.size() + 2);
    bool inserted = false;
    for (const RichRun& r : text_.runs) {
        if (r.start < from) {
            runs.push_back(r);
            continue;
        }
        if (!inserted) {
            if (!chars.empty())
                runs.push_back({from, attributes});
            inserted = true;
        }
        if (r.start >= to)
            runs.push_back({uint32_t(int64_t(r.start) + delta), r.attributes});
    }
    // No run starts at or after from when inserting at the end or into an empty text, so the loop
    // has not added the new run.
    if (!inserted && !chars.empty())
        runs.push_back({from, attributes});
    text_.text.replace(from, to - from, chars);
    text_.runs = std::move(runs);
    MergeEqualRuns(&text_);
}

void TextViewController::InsertText(std::u16string_view chars)
{
    if (chars.empty())
        return;
    // Text typed over a selection takes the look of its first character. It is read before
    // Replace, which removes that character's run.
    RichAttributes attributes = start_ < end_ ? text_.AttributesAt(start_) : typing_;
    Remember(kTyping);
    Replace(start_, end_, chars, attributes);
    start_ = end_ = anchor_ = start_ + uint32_t(chars.size());
    typing_ = attributes;
    coalescing_ = true;
}

void TextViewController::DeleteBackward()
{
    uint32_t from = start_, to = end_;
    // With no selection the character before the caret goes, and a surrogate pair goes as a whole:
    // two units instead of one, so that no half is left behind.
    if (from == to && from > 0)
        from -= (from >= 2 && (text_.text[from - 1] & 0xFC00) == 0xDC00 && (text_.text[from - 2] & 0xFC00) == 0xD800)
                    ? 2
                    : 1;
    if (from == to)
        return;
    Remember(kDeleting);
    // Read before the text goes, so that what is typed next looks like what was deleted.
    RichAttributes attributes = text_.AttributesAt(from);
    Replace(from, to, u"", attributes);
    start_ = end_ = anchor_ = from;
    typing_ = attributes;
    coalescing_ = true;
}

void TextViewController::DeleteForward()
{
    uint32_t from = start_, to = end_;
    // The mirror of DeleteBackward: a high surrogate takes the unit after it along, unless it is
    // the last unit of the text.
    if (from == to && to < text_.text.size())
        to += ((text_.text[to] & 0xFC00) == 0xD800 && to + 1 < text_.text.size()) ? 2 : 1;
    if (from == to)
        return;
    Remember(kDeleting);
    RichAttributes attributes = text_.AttributesAt(from);
    Replace(from, to, u"", attributes);
    start_ = end_ = anchor_ = from;
    typing_ = attributes;
    coalescing_ = true;
}

// The anchor is the end of the selection that stays put and the focus the end that moves. With
// anchor 5 and focus 5, extending left gives [4, 5), and extending right from there shrinks it
// back to a caret at 5.
void TextViewController::MoveCaret(Move move, bool extend)
{
    const uint32_t length = uint32_t(text_.text.size());
    uint32_t focus = anchor_ == start_ ? end_ : start_;
    // Left or Right without extending collapses a selection to that edge, rather than moving one
    // unit beyond it.
    if (!extend && start_ != end_ && (move == kLeft || move == kRight)) {
        focus = move == kLeft ? start_ : end_;
    } else {
        switch (move) {
        case kLeft: focus = focus > 0 ? focus - 1 : 0; break;
        case kRight: focus = std::min(focus + 1, length); break;
        // Lines here are those between newline characters; wrapping on the screen plays no part.
        case kLineStart:
            while (focus > 0 && text_.text[focus - 1] != u'\n')
                focus--;
            break;
        case kLineEnd:
            while (focus < length && text_.text[focus] != u'\n')
                focus++;
            break;
        case kTextStart: focus = 0; break;
        case kTextEnd: focus = length; break;
        }
    }
    if (extend) {
        start_ = std::min(anchor_, focus);
        end_ = std::max(anchor_, focus);
    } else {
        start_ = end_ = anchor_ = focus;
    }
    coalescing_ = false;
    FollowSelection();
}

void TextViewController::Click(uint32_t offset, bool shift, int count)
{
    offset = std::min(offset, uint32_t(text_.text.size()));
    coalescing_ = false;
    // A double-click widens both ways from offset and ignores shift. With no word unit on either
    // side it leaves a caret there.
    if (count >= 2) {
        uint32_t from = offset, to = offset;
        while (from > 0 && IsWordUnit(text_.text[from - 1]))
            from--;
        while (to < text_.text.size() && IsWordUnit(text_.text[to]))
            to++;
        start_ = anchor_ = from;
        end_ = to;
    } else if (shift) {
        start_ = std::min(anchor_, offset);
        end_ = std::max(anchor_, offset);
    } else {
        start_ = end_ = anchor_ = offset;
    }
    FollowSelection();
}

// Relies on the anchor set by the preceding Click, so dragging back past it turns the selection
// around; after a double-click the anchor is the word's start.
void TextViewController::DragTo(uint32_t offset)
{
    offset = std::min(offset, uint32_t(text_.text.size()));
    start_ = std::min(anchor_, offset);
    end_ = std::max(anchor_, offset);
    FollowSelection();
}

std::u16string TextViewController::SelectedText() const { return text_.text.substr(start_, end_ - start_); }

AttributedText TextViewController::SelectedAttributedText() const
{
    AttributedText out;
    for (size_t r = 0; r < text_.runs.size(); r++) {
        // Each run is cut down to its overlap with the selection, and runs lying outside give from
        // >= to and are skipped.
        uint32_t from = std::max(text_.runs[r].start, start_);
        uint32_t to = std::min(r + 1 < text_.runs.size() ? text_.runs[r + 1].start : uint32_t(text_.text.size()), end_);
        if (from < to)
            out.Append(std::u16string_view(text_.text).substr(from, to - from), text_.runs[r].attributes);
    }
    return out;
}

void TextViewController::Paste(const AttributedText& pasted)
{
    if (pasted.text.empty())
        return;
    // The paste becomes an undo step of its own, whatever was typed before it.
    breakUndoCoalescing();
    Remember(kPasting);
    const uint32_t at = start_;
    // The characters after the paste keep their own attributes: the pasted runs are laid in one by one.
    Replace(start_, end_, pasted.text, pasted.AttributesAt(0));
    for (const RichRun& r : pasted.runs) {
        // A run ends where the next begins, the last one at the end of the pasted text. Runs at 0
        // and 3 in five characters pasted at 10 cover [10, 13) and [13, 15).
        uint32_t end = &r == &pasted.runs.back() ? uint32_t(pasted.text.size()) : (&r + 1)->start;
        ChangeRange(&text_, at + r.start, at + end, [&](RichAttributes& a) { a = r.attributes; });
    }
    start_ = end_ = anchor_ = at + uint32_t(pasted.text.size());
    coalescing_ = false;
    FollowSelection();
}

// ---- Styles --------------------------------------------------------------------------------------------

template <typename F>
void TextViewController::ChangeSelection(F change)
{
    // With only a caret, the change goes to the typing attributes and makes no undo step; it lasts
    // until the caret moves and FollowSelection reads them afresh.
    breakUndoCoalescing();
    if (start_ == end_) {
        change(typing_);
        return;
    }
    Remember(kChange);
    ChangeRange(&text_, start_, end_, change);
    coalescing_ = false;
}

RichAttributes TextViewController::currentFont() const
{
    if (start_ == end_ && start_ == 0)
        return typing_;
    if (start_ == end_)
        return typing_;   // follows the character before the caret, or what a command set for typing
    // The first character speaks for a mixed selection, and the toggling commands take their
    // direction from it.
    return text_.AttributesAt(start_);
}

// Turns a trait on or off for the whole selection, as its first character decides: if that one is
// bold and the rest is not, the command makes everything not bold.
void TextViewController::ChangeTrait(uint8_t trait)
{
    const RichAttributes font = currentFont();
    const bool has = RichRunTraits(font) & trait;
    RichFace face = RichFaceOf(font.family);
    if (trait == kRichItalic && !has && face.family != kInvalidFontFamily &&
        !(FamilyFaceTraits(face.family, kRichItalic) & kRichItalic)) {
        // No italic face: the selection leans, or stops leaning.
        const double obliqueness = font.obliqueness > kObliqueShown ? 0 : kSyntheticObliqueness;
        ChangeSelection([&](RichAttributes& a) { a.obliqueness = obliqueness; });
        return;
    }
    ChangeSelection([&](RichAttributes& a) {
        RichFace named = RichFaceOf(a.family);
        if (named.named && named.family != kInvalidFontFamily) {
            // A face's PostScript name: name the family, so that the traits choose the face.
            std::string family = RichFontFamilyName(named.family);
            if (!family.empty()) {
                // The face's own traits are carried over before its name is replaced, so a bold
                // face stays bold when italic is added. This has to come before the toggle below,
                // which may take that very trait off again.
                a.traits |= named.named;
                a.family = family;
            }
        }
        if (has) {
            a.traits &= uint8_t(~trait);
            if (trait == kRichItalic)
                a.obliqueness = 0;
        } else {
            a.traits |= trait;
            // Condensed and expanded exclude each other, so turning one on clears the other.
            if (trait == kRichCondensed)
                a.traits &= uint8_t(~kRichExpanded);
            if (trait == kRichExpanded)
                a.traits &= uint8_t(~kRichCondensed);
        }
    });
}

void TextViewController::underline()
{
    // Decided once, before the change, so that a mixed selection ends up all alike instead of
    // having each run flipped.
    const bool on = !currentFont().underline;
    ChangeSelection([&](RichAttributes& a) { a.underline = on; });
}

void TextViewController::plain()
{
    // Everything plain takes away, the underline too (a selection that was underlined and oblique stayed
    // underlined before).
    ChangeSelection([](RichAttributes& a) {
        // A family that names a styled face would keep its style with the traits cleared, so the
        // plain family name is put in its place.
        RichFace named = RichFaceOf(a.family);
        if (named.named && named.family != kInvalidFontFamily) {
            std::string family = RichFontFamilyName(named.family);
            if (!family.empty())
                a.family = family;
        }
        a.traits = 0;
        a.scriptLevel = 0;
        a.underline = false;
        a.obliqueness = 0;
    });
}

// Raises each run from its own level, so differences inside the selection stay; a subscript at -1
// returns to the baseline first.
void TextViewController::superscript()
{
    ChangeSelection([](RichAttributes& a) {
        if (a.scriptLevel < 127)
            a.scriptLevel++;
    });
}

void TextViewController::subscript()
{
    ChangeSelection([](RichAttributes& a) {
        if (a.scriptLevel > -127)
            a.scriptLevel--;
    });
}

void TextViewController::unscript()
{
    ChangeSelection([](RichAttributes& a) { a.scriptLevel = 0; });
}

void TextViewController::setTextColor(const RichColor& color)
{
    ChangeSelection([&](RichAttributes& a) {
        // Sets the underline's colour along with the text's, so that the two match even if the
        // underline is turned on later.
        a.hasColor = a.hasUnderlineColor = true;
        a.color = a.underlineColor = color;
    });
}

// Replaces the traits outright instead of adding to them; underline, colour, script level and
// obliqueness stay as they are.
void TextViewController::SetFont(const std::string& family, uint8_t traits, double size)
{
    ChangeSelection([&](RichAttributes& a) {
        a.family = family;
        a.face.clear();
        a.traits = traits;
        a.size = size;
    });
}

TextFormat TextViewController::getSelectedTextFormat() const
{
    TextFormat f;
    const RichAttributes a = currentFont();
    f.style = RichRunTraits(a) & (kRichBold | kRichItalic | kRichCondensed | kRichExpanded);
    if (a.underline)
        f.style |= 0x04;
    if (a.obliqueness > kObliqueReported)
        f.style |= 0x02;
    f.superscript = a.scriptLevel > 0;
    f.subscript = a.scriptLevel < 0;
    return f;
}

bool TextViewController::canCondense() const
{
    const RichAttributes a = currentFont();
    RichFace face = RichFaceOf(a.family);
    // A run that is already condensed counts even if its family has no such face, so that the
    // trait can be taken off again.
    return (RichRunTraits(a) & kRichCondensed) || FamilyFaceTraits(face.family, kRichCondensed);
}

bool TextViewController::canExtend() const
{
    const RichAttributes a = currentFont();
    RichFace face = RichFaceOf(a.family);
    return (RichRunTraits(a) & kRichExpanded) || FamilyFaceTraits(face.family, kRichExpanded);
}

// ---- Undo ----------------------------------------------------------------------------------------------

void TextViewController::Restore(const Snapshot& back, Snapshot* keep)
{
    *keep = Snapshot{text_, start_, end_};
    // The present state is in keep by now; overwriting the text first would lose it. The typing
    // attributes are not saved but read again from the restored text.
    text_ = back.text;
    start_ = anchor_ = back.start;
    end_ = back.end;
    coalescing_ = false;
    FollowSelection();
}

// Undo and Redo swap the state with one snapshot each, so they can alternate without end; the next
// edit that takes a snapshot drops the redo.
void TextViewController::Undo()
{
    if (!hasUndo_)
        return;
    Restore(undo_, &redo_);
    hasUndo_ = false;
    hasRedo_ = true;
}

void TextViewController::Redo()
{
    if (!hasRedo_)
        return;
    Restore(redo_, &undo_);
    hasRedo_ = false;
    hasUndo_ = true;
}

const char* TextViewController::UndoTitle() const
{
    static const char* const titles[] = {"Undo Typing", "Undo Change", "Undo Delete", "Undo Paste"};
    // Indexed by lastKind_, so the titles must keep the order of Kind's values, here and in
    // RedoTitle.
    return titles[lastKind_];
}

const char* TextViewController::RedoTitle() const
{
    static const char* const titles[] = {"Redo Typing", "Redo Change", "Redo Delete", "Redo Paste"};
    return titles[lastKind_];
}

// ---- Find ----------------------------------------------------------------------------------------------

bool TextViewController::FindNext(std::u16string_view what)
{
    const std::u16string& t = text_.text;
    // Also keeps the subtraction for last from wrapping below zero.
    if (what.empty() || what.size() > t.size())
        return false;
    auto matchesAt = [&](size_t i) {
        for (size_t k = 0; k < what.size(); k++)
            if (Folded(t[i + k]) != Folded(what[k]))
                return false;
        return true;
    };
    const size_t last = t.size() - what.size();
    // Starting one past a selected match finds overlapping ones: in "aaa" with [0, 2) selected,
    // "aa" is next found at 1. The cap at last + 1 leaves the first pass empty when the caret is
    // too near the end.
    const size_t from = std::min<size_t>(end_ > start_ ? start_ + 1 : end_, last + 1);
    // The second pass wraps to the beginning and runs up to from, so a lone match that is already
    // selected is found again.
    for (size_t pass = 0; pass < 2; pass++) {
        for (size_t i = pass == 0 ? from : 0; i <= (pass == 0 ? last : std::min(last, from)); i++) {
            if (matchesAt(i)) {
                start_ = anchor_ = uint32_t(i);
                end_ = uint32_t(i + what.size());
                coalescing_ = false;
                FollowSelection();
                return true;
            }
        }
    }
    return false;
}

// ---- Spelling ------------------------------------------------------------------------------------------

std::vector<std::pair<uint32_t, uint32_t>> TextViewController::UnignoredMisspellings() const
{
    auto words = SpellChecker::Shared().Misspelled(text_.text);
    // Ignored words are compared exactly, so ignoring "Teh" leaves "teh" reported. The removal
    // keeps the order of the rest, which checkSpelling's search depends on.
    if (!ignored_.empty())
        words.erase(std::remove_if(words.begin(), words.end(),
                                   [&](const auto& w) {
                                       const std::u16string word = text_.text.substr(w.first, w.second - w.first);
                                       return std::find(ignored_.begin(), ignored_.end(), word) != ignored_.end();
                                   }),
                    words.end());
    return words;
}

void TextViewController::ignoreSpelling(std::u16string_view word)
{
    if (!word.empty() && std::find(ignored_.begin(), ignored_.end(), word) == ignored_.end())
        ignored_.emplace_back(word);
}

bool TextViewController::checkSpelling()
{
    const auto words = UnignoredMisspellings();
    if (words.empty())
        return false;
    // Takes the first word starting at or after the selection's end, else wraps to the first of
    // all. With words at [4, 8) and [20, 25), a selection of [4, 8) leads to 20 and one of [20,
    // 25) back to 4. So false means that no unignored word is left anywhere in the text.
    auto next = std::find_if(words.begin(), words.end(), [&](const auto& w) { return w.first >= end_; });
    if (next == words.end())
        next = words.begin();
    start_ = anchor_ = next->first;
    end_ = next->second;
    coalescing_ = false;
    FollowSelection();
    return true;
}

std::vector<std::pair<uint32_t, uint32_t>> TextViewController::MisspelledWords() const
{
    // The setting silences only this list; checkSpelling works whether it is on or off.
    if (!spellingAsYouType_)
        return {};
    return UnignoredMisspellings();
}
