// FloatingLabel.h - the floating label the drawing window shows beside the mouse while it rests over a
// chart's value label: the label's text as an attributed string, and the small window that shows it.
//
// | function                                        | status |
// |-------------------------------------------------|--------|
// | LabelToAttributedString                         | built  |
// | UpdateFloatingLabel, SetupFloater, ShowFloater, | built  |
// | HideFloater, FloatingLabelView                  |        |
//
// The window is one of the toolbox's floating popups (frameless, above every window, outside the window
// list): it is never activated and never takes the keyboard focus, so the page under the mouse stays the
// active window. It is made on first use and kept; it is shown and hidden as the mouse moves, and its size
// follows the text it shows (the system font at the string's size, 11 points for value labels; raised and
// lowered runs at 8/11 of it, shifted by 3.5/11 of it).
#pragma once

#include "drawing/core/ElementTable.h"
#include "toolbox/windows/Windows.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// A label text with the in-text codes removed, in the system font at 11 points, with its raised and lowered
// runs (positions in UTF-16 units of text).
struct AttributedLabelString {
    struct Run {
        uint32_t start;
        uint32_t length;
        int8_t superscript;   // 1 raised, -1 lowered
    };
    std::u16string text;
    int16_t font = 0;         // the system font
    double size = 11.0;
    std::vector<Run> runs;    // only the raised and lowered runs, in order
};

// The data of kMsgGetAttributedString: the label in, its string out (null when its text is empty).
struct AttributedStringRec {
    ElementRec* element;
    std::unique_ptr<AttributedLabelString> string;
};

// The label's text as an attributed string; null when the label has no text record or its text is empty.
std::unique_ptr<AttributedLabelString> LabelToAttributedString(const ElementRec* element);

// The view inside the floating window: the string it shows (its own copy) and the window that holds it.
class FloatingLabelView {
public:
    // A view of frame (left, top, width, height in the window's content, pixels), showing nothing.
    void InitWithFrame(int16_t left, int16_t top, int16_t width, int16_t height);
    // Keeps a copy of string (null: none, the last one is dropped); with a window, sizes its content to the
    // text (width + 5, height + 4) and the view to width + 2 by height + 2 at x 2; redraws.
    void SetStringToDraw(const AttributedLabelString* string);
    void SetCarbonWindow(WindowRef window);
    // Paints the window's content: the view's box and, when there is a string, its text.
    void DrawRect();

    const AttributedLabelString* StringToDraw() const { return m_StringToDraw.get(); }
    Rect Frame() const { return frame_; }

private:
    std::unique_ptr<AttributedLabelString> m_StringToDraw;
    WindowRef m_CarbonWindow = 0;
    Rect frame_{};
};

extern WindowRef floaterWin;           // the floating window, 0 until first used
extern FloatingLabelView* floater;     // its one view, never released

// Shows string (the caller's; a copy is kept) in the floating window with its top-left corner at where
// (global pixels), or hides the window when there is no string. Makes the window on first use; nothing
// when it cannot be made.
void UpdateFloatingLabel(const AttributedLabelString* string, Point where);
void SetupFloater();
// Moves the window's top-left corner to where, without bringing it to the front, and shows it.
void ShowFloater(Point where);
void HideFloater();
// The text's size in whole pixels as the floating window shows it; 0 by 0 for none.
void MeasureFloatingLabel(const AttributedLabelString* string, int16_t* width, int16_t* height);
