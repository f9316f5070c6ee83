// ScrollBarButtons.h - the scroll-bar button strip of document windows: the button record, the two button
// templates, the working lists made from them and the strip's layout.
//
// The strip is a row of small buttons at the left end of the horizontal scroll bar (new sheet, previous
// and next sheet, the front sheet's title pop-up, the data, page and sorter views) and a split button at
// its right end. One pair of working lists serves every document window: the strip is always laid out for
// the current document window. Each button is drawn by a control of the window whose id is ('drwC', the
// button id).
//
// | function / global                                           | status    | built by                  |
// |-------------------------------------------------------------|-----------|---------------------------|
// | ButtonRec, NewButtonDef, SBarButtonDef                      | built     |                           |
// | SBarButtons, NewButtons, TitleBounds, the button indexes    | built     |                           |
// | SetScrollBarButtons, CountButtons, GetButtonNumber          | built     |                           |
// | FindAButton, MoveAButton                                    | built     |                           |
// | DrawAButton, Show/Hide(AndMove)AButton                      | built     |                           |
// | DrawScrollBarButtons, ClickScrollBarButtons                 | built     |                           |
// | ClickARowOfButtons, ClickAButton                            | built     |                           |
// | SetScrollButton, ClearScrollBarButtons, ResetPageScrollButton | built   |                           |
// | ReturnSheetButtonID, GetTitleText, GetTitleButton           | built     |                           |
// | WrapButtons                                                 | built     |                           |
// | UpdatePageSizes, AdjustForNewPageSize, RealCloseTo          | built     |                           |
//
// What a button does and when it is enabled is the window class's answer to kMsgCheckButton and
// kMsgDoButton (the button record as data; the data window class when no window is given). A disabled
// button beeps and explains itself in the status box (string list 6080); an enabled one shows what it does
// (6070) while it is tracked.
#pragma once

#include "core/DocList.h"
#include "toolbox/controls/Controls.h"
#include "toolbox/memory/Handles.h"

#include <cstddef>
#include <cstdint>

// How a button reacts (ButtonRec.kind).
enum : uint8_t {
    kButtonPush = 0,     // acts once when the mouse is released inside
    kButtonPopup = 1,    // acts at once while the mouse is still down; never left lit
    kButtonToggle = 2,   // acts when released inside and stays lit
};

// ButtonRec.flags bits.
enum : uint8_t {
    kButtonLit = 0x01,       // drawn pressed (control value 1)
    kButtonWrapGap = 0x02,   // an 8-pixel gap after this button when a row is wrapped
    kButtonTitle = 0x10,     // the title pop-up
};

// Button ids (also their controls' ids and their icon suites' ids).
enum : int16_t {
    kNewDrawingButton = 0x2900,      // 10496
    kNewDataButton = 0x2901,         // 10497
    kNewTextButton = 0x2902,         // 10498
    kNewLayoutButton = 0x2903,       // 10499
    kNewBackgroundButton = 0x2904,   // 10500
    kDataViewButton = 0x2A00,        // 10752
    kPageViewButton = 0x2A01,        // 10753
    kSorterViewButton = 0x2A03,      // 10755
    kPreviousSheetButton = 0x2A04,   // 10756
    kNextSheetButton = 0x2A05,       // 10757
    kSplitButton = 0x2A06,           // 10758
    kTitleButton = 0x2B00,           // 11008
};

constexpr OSType kStripControlSignature = FOUR_CHAR_CODE("drwC");

#pragma pack(push, 2)
// One button of a list. A list is one handle of these: its first entry is the header (flags = a button's
// width, kind = its height, in pixels; rect.right = the number of buttons after it, CountButtons), and an
// entry whose id is not positive ends it.
// OFFSET SIZE FIELD
//    0     2  id: the button's identity and its control's id; -1 ends a template
//    2     1  flags: kButtonLit, kButtonWrapGap, kButtonTitle
//    3     1  kind: kButtonPush, kButtonPopup, kButtonToggle
//    4     1  message index: item index + 1 of the status strings 6070 and 6080, and of the help tags
//             8011; 0 or negative: the button never reacts to clicks
//    6     8  rect: window-local pixels
//   14     4  title: a handle holding a length-prefixed string (a text button), or null (an icon button)
struct ButtonRec {
    int16_t id;
    uint8_t flags;
    uint8_t kind;
    int8_t messageIndex;
    uint8_t reserved;
    Rect rect;
    Handle title;
};
#pragma pack(pop)
static_assert(sizeof(ButtonRec) == 18);
static_assert(offsetof(ButtonRec, messageIndex) == 4 && offsetof(ButtonRec, rect) == 6 && offsetof(ButtonRec, title) == 14);

using ButtonHandle = THandle<ButtonRec>;

constexpr int16_t kButtonTemplateEntries = 25;   // each template, zero-filled after its end marker
extern const ButtonRec NewButtonDef[kButtonTemplateEntries];    // the five new-sheet buttons
extern const ButtonRec SBarButtonDef[kButtonTemplateEntries];   // the strip's eight buttons

// The working copies of the templates, made by the first SetScrollBarButtons and kept for the run (null
// before).
extern ButtonHandle SBarButtons;
extern ButtonHandle NewButtons;
// Indexes in SBarButtons (1 = the first button after the header), -1 when absent; set with the lists.
extern int16_t goDataButton, goSlidesButton, sorterButton, ArrowDownButton, ArrowUpButton, splitButton,
    pagePopupButton, newPageButton;
// The title pop-up's rectangle (window-local), set by each layout.
extern Rect TitleBounds;

// Counts the buttons after list's header up to the first id that is not positive, stores the count in the
// header's rect.right and answers it.
int16_t CountButtons(ButtonRec* list);
// The index of the button with id in list (1 = the first after the header), -1 when none.
int16_t GetButtonNumber(ButtonHandle list, int16_t id);
// Lays the strip out for window (window-local rectangles, moving the buttons' controls): answers the x at
// which the horizontal scroll bar starts (275), or 0 when window is not the current document window (then
// nothing changes). Makes the working lists on its first call; 0 too when they cannot be made.
int16_t SetScrollBarButtons(DocWindow window);
// The control that draws button (its window is the port's), or 0 before the strip drew it.
ControlRef FindAButton(const ButtonRec* button);
// Moves button's control to the button's rectangle when they differ; nothing without a control.
void MoveAButton(const ButtonRec* button);

// Draws button with its control, creating the control on the first draw (a bevel button with the icon
// suite of the button's id, or its title; the zoom arrows' little arrows); lit buttons show pressed.
void DrawAButton(const ButtonRec* button);
// The control's visibility only (no drawing); nothing without a control.
void ShowAButton(const ButtonRec* button);
void HideAButton(const ButtonRec* button);
void ShowAndMoveAButton(const ButtonRec* button);
void HideAndMoveAButton(const ButtonRec* button);

// Draws the whole strip of window: its buttons (the split button only when the window keeps room for it),
// the new-sheet button of the front sheet (its area erased when the front sheet has none) and the title.
void DrawScrollBarButtons(DocWindow window);
// A mouse-down at where (window-local) in the strip: tracks the button under it and performs it through
// the window's class. 0 when no button was hit.
int16_t ClickScrollBarButtons(DocWindow window, Point where);
// Tracks the buttons of list (its count plus extra entries) until the mouse is released: the last
// ClickAButton's answer, 0 when where is over none.
struct DrawRec;
int16_t ClickARowOfButtons(DocWindow window, ButtonHandle list, int16_t extra, Point where, int16_t* pressed);
// Tracks one button (pressed out: whether it was released inside). 1 when the click landed on the
// visible button, else 0.
int16_t ClickAButton(DocWindow window, ButtonRec* button, Point where, int16_t* pressed);
// Lights the view button of window's kind (data window: data; drawing window: page; outliner, sorter and
// slide windows: sorter) after unlighting the first four entries; nothing is drawn.
void SetScrollButton(DocWindow window);
// Unlights and redraws the first lit one of the first four entries: 1 when there was one.
int16_t ClearScrollBarButtons(DocWindow window);
// Makes the page button the lit one, redrawing what changed.
void ResetPageScrollButton(DocWindow window);
// The NewButtonDef index (0 page, 1 data, 2 text, 3 layout, 4 background) of window's front sheet; -1 for
// the sorter, the outliner and anything else.
int16_t ReturnSheetButtonID(DocWindow window);
// The title of the current document window's front sheet (length-prefixed, at most maximum bytes).
void GetTitleText(unsigned char* out, int16_t maximum);
// A title pop-up record at TitleBounds; with title, that handle is filled with at most 32 bytes of the
// title text and becomes the record's title.
void GetTitleButton(ButtonRec* button, Handle title);
// Lays list out in rows inside rect (rect's bottom set below the last row).
void WrapButtons(ButtonRec* list, Rect* rect);

// Page sizes: every drawing of the front document takes the notebook's page size (backgrounds and layout
// templates moving their elements with it); the document is marked changed.
void UpdatePageSizes();
// Moves the elements of record's drawing so they keep their place on its new page: a background's
// full-page rectangle becomes the new full page; any other element keeps its centre's relative place.
struct LargePointRec;
void AdjustForNewPageSize(DrawRec* record, LargePointRec oldPage, LargePointRec oldDoc);
// 1 when |a - b| < points x 256 (large coordinates are 1/256 point).
int16_t RealCloseTo(int32_t a, int32_t b, int32_t points);
