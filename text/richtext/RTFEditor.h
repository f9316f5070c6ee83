// RTFEditor.h - the rich-text editor window: a modal window over the text area of a text element, with a
// ruler strip above the text, the text view, and a strip below with a find field and Cancel and OK. It
// edits RTF bytes in a handle and answers the editor's menu commands ('TBLD' ... 'not!') and the font
// chooser's choices.
//
// | function / record                                   | status                                         |
// |-----------------------------------------------------|------------------------------------------------|
// | CRTFTextEditor (SetRTFData, EditRTF, GetRTFEditted, | built                                          |
// | commands, font events), EditRTF, InitTextEdit       |                                                |
// | 'aspc', 'cksp' (spelling)                           | built: continuous marking; 'cksp' opens the    |
// |                                                     | guess panel (SpellingPanel.h)                  |
// | scrolling text view                                 | built: a vertical scroll bar beside the text;  |
// |                                                     | the caret is kept in view                      |
//
// Text taller than the box scrolls: the bar's arrows step a line, its track a page, and the view follows
// the caret while typing and moving it.
//
// Keys in the window: typing, Delete and Forward Delete, the arrows (Shift extends), Home and End, Return
// for a new paragraph; Ctrl+B, I, U bold, italic, underline; Ctrl+Z undo (or redo, the one item serving both),
// Ctrl+Shift+Z redo; Ctrl+A select all; Ctrl+X, C, V cut, copy, paste; Ctrl+F the find field; Escape cancels.
#pragma once

#include "text/TextEngine.h"
#include "text/richtext/TextViewController.h"
#include "toolbox/controls/Controls.h"
#include "toolbox/events/CarbonEvents.h"
#include "toolbox/windows/Windows.h"

#include <memory>
#include <string>

class RichTextLayout;

constexpr uint32_t kEditorOK = FOUR_CHAR_CODE("ok  ");
constexpr uint32_t kEditorCancel = FOUR_CHAR_CODE("not!");
constexpr uint32_t kEditorFindNext = FOUR_CHAR_CODE("fnxt");
constexpr double kEditorMinimumRulerHeight = 55;
constexpr int16_t kEditorScrollBarWidth = 16;
constexpr ControlID kEditorScrollBarID = {FOUR_CHAR_CODE("scrl"), 4};

class CRTFTextEditor {
public:
    CRTFTextEditor();
    ~CRTFTextEditor();
    CRTFTextEditor(const CRTFTextEditor&) = delete;
    CRTFTextEditor& operator=(const CRTFTextEditor&) = delete;

    bool Made() const { return mWindow != 0; }
    WindowRef Window() const { return mWindow; }
    TextViewController& Controller() { return mController; }

    // The RTF to edit (null or empty: an empty text), the text area's top left (global) and size (window
    // pixels), the scale (window pixels per point), plain text in encoding instead of RTF. Always 1.
    Boolean SetRTFData(Handle rtf, Point topLeft, Point size, double scale, Boolean plainText, uint32_t encoding);
    // The modal pass: 1 when ended with OK, 0 with Cancel.
    Boolean EditRTF(WindowRef parent, Boolean selectAll, const RichAttributes* font, Boolean paste, Point size);
    // After OK: a new handle of the RTF and one zero byte (null when there is none), the size in pixels.
    Boolean GetRTFEditted(Handle* out, Point* size);

    // The command table: update status (enabled, checked, the item's text for undo and the font chooser)
    // and process (noErr when handled, eventNotHandledErr otherwise).
    struct CommandStatus {
        bool enabled = false;
        bool checked = false;
        std::string text;   // empty: unchanged
    };
    CommandStatus StatusOf(uint32_t command);
    OSStatus Process(uint32_t command);

    // The text view's size in points.
    double ViewWidth() const { return mViewWidth; }
    double ViewHeight() const { return mViewHeight; }
    // Where the text view lies in the window (local pixels).
    Rect TextArea() const;
    // The text's top line shown: how far the view is scrolled down (points), and the scroller's width.
    double ScrollTop() const { return mScroll; }
    double scrollBarWidth() const { return mBar ? kEditorScrollBarWidth : 0.0; }

    static OSStatus WindowEvents(EventHandlerCallRef, EventRef event, void* self);

private:
    void Layout();
    // Redraws the text; with followCaret the view first scrolls to show the caret.
    void Redraw(bool followCaret = true);
    // The scroller's range for the text's height; the scroll position kept inside it.
    void UpdateScrollBar();
    void ScrollTo(double top);
    static void ScrollAction(ControlRef bar, ControlPartCode part);
    void DrawText();
    void DrawRuler();
    OSStatus Key(EventRef event);
    void Track(Point local);
    uint32_t OffsetAt(Point local);
    // The text laid out in the view's width, made again only when the text or the width changed: a redraw
    // asks for it several times (the caret, the scroller, the drawing), a drag at every move.
    const RichTextLayout& TextLayout();
    void CopySelection();
    void PasteScrap();
    void FindNext();
    static void DrawPane(ControlRef control, ControlPartCode part);
    static ControlPartCode TrackPane(ControlRef control, Point start, ControlActionUPP);

    WindowRef mWindow = 0;
    Boolean mCancelled = false;
    TextViewController mController;
    std::string mRTFData;
    float mTextSize[2] = {0, 0};
    double mViewWidth = 0, mViewHeight = 0;
    double mRuler = kEditorMinimumRulerHeight;
    double mScroll = 0;   // points
    ControlRef mBar = 0;
    ControlRef mPane = 0, mFind = 0, mFindButton = 0, mOK = 0, mCancel = 0;
    EventHandlerRef mHandler = nullptr;
    uint32_t mLastClick = 0;
    Point mLastClickWhere{0, 0};
    bool mDone = false;
    std::unique_ptr<RichTextLayout> mLayout;
    AttributedText mLaidOut;   // the text mLayout shows, in mLaidOutWidth
    double mLaidOutWidth = 0;
};

// Takes the RTF of a confirmed edit into the caller's handle: the handle becomes the RTF and one zero byte.
// An edit that gave no RTF keeps the caller's handle as it was, sounds the alert and answers 0.
Boolean TakeEditedRTF(Handle* caller, const std::string& rtf);

// Edits the RTF in *rtf in the modal editor over the text area at topLeft (global) of *size pixels at
// scale; plain text in encoding when plainText; selectAll selects all first (with useFont, run's font is
// set on all text), paste pastes the clipboard. 1 when confirmed with OK: *rtf is a new handle of the RTF
// and one zero byte, *size the new size in pixels. 0 when cancelled, when no editor could be made, or when
// the edit gave no RTF: *rtf and *size as they were.
Boolean EditRTF(WindowRef parent, Handle* rtf, Point topLeft, Point* size, double scale, Boolean plainText,
                uint32_t encoding, Boolean selectAll, Boolean paste, Boolean useFont, const FmtRecord* run);
// The text of an edit field (empty for none).
std::u16string EditFieldText(ControlRef field);
// At start-up: the editor's window description is read once (the rest is made per edit).
void InitTextEdit();
