// Masters.h - master items of layout pages and the prototype items they leave on slide pages.
//
// | function / global                                   | status | built by |
// |-----------------------------------------------------|--------|----------|
// | MasterClass, ProtoClass (DocumentWindows.h)         | built  |          |
// | ConvertProto, TurnProtoInRealObject,                | built  |          |
// | TextProtoToRealText, FindCurrentProto               |        |          |
// | CopyPictoToBulletMaster, ExtractAPicto              | built  |          |
// | DrawMasterSelection, ClickMasterItem,               | built  |          |
// | GetSelectionRegion                                  |        |          |
// | DoubleClickChartProto, SelectedBulletClick,         | built  |          |
// | CurTable, CurIndex                                  |        |          |
//
// A layout page carries master items (types 100-105: title, text, bullet list, chart, organisation chart,
// picture), text elements of MasterClass showing what they stand for. A page the layout is given to carries
// prototypes of them (types 120-125, ProtoClass) until the user makes them real objects: a double click turns
// a text, title or bullet prototype into an empty text of its kind, asks for a new chart (chart and
// organisation prototypes), and holding the button on a picture prototype opens the import menu. An element
// made from a prototype keeps the master kind it stands for in the low byte of its master-origin word
// (reserved2), its placement code in the second byte, and element flag kElemFlagFromProto.
//
// Bullet masters may carry a picture per bullet level: five slots of serialised element tables stored
// after the paragraph records of the text's bullet ruler (text/BulletText.h: the block's trailing data,
// offsets and lengths).
#pragma once

#include "drawing/core/ElementLoop.h"
#include "drawing/core/ElementTable.h"
#include "framework/WindowEvents.h"
#include "toolbox/quickdraw/QuickDraw.h"

// What the drawing window does when a click that converted a prototype is over: 1 start a new chart for a
// chart prototype, -1 build the organisation chart of an organisation prototype, 0 nothing.
extern int16_t DoubleClickChartProto;

// The bullet levels selected in a bullet master (first to last; first -1: none), and the element table and
// index of the master item selected last.
struct BulletSelectionRec {
    int16_t first;
    int16_t last;
};
extern BulletSelectionRec SelectedBulletClick;
extern ElementTableHandle CurTable;
extern int16_t CurIndex;

// The master-origin word: the master kind an element stands for (low byte) and its placement code (second
// byte).
int16_t MasterKindOfWord(const ElementRec* e);
void SetMasterOrigin(ElementRec* e, int16_t kind, int16_t placement);

// Turns the prototype into its real object: a title or text prototype a text element (34), a bullet one a
// bullet text (49), each holding one space; a picture one a plain rectangle. Chart and organisation
// prototypes only arm DoubleClickChartProto and ProtoChartToUse for the drawing window. A changed element
// stands for its master (kind, placement code 2, kElemFlagFromProto) and its bounds are invalidated.
void ConvertProto(DocWindow window, ElementRec* element, const ClickRec* click);
// The same change of class in place for title, text, bullet and organisation prototypes, without touching
// the text; other types are left alone. The element.
ElementRec* TurnProtoInRealObject(ElementRec* element);
// The element's text replaced by chars (as rich text) for window: true when the new text was packed.
bool ReplaceElementText(DocWindow window, ElementRec* element, const char* chars);
// Replaces the element's placeholder text by a single space (as rich text). 1.
int16_t TextProtoToRealText(ElementRec* element);
// A Process1Loop callback: 1 at the element that precedes the display-list index remembered by the last
// conversion, whose index it stores in ProtoChartToUse; else 0.
int16_t FindCurrentProto(DocWindow window, ElementLoopRec* loop);

// Stores the picture (an element table, serialised) in the selected bullet level of a bullet master (level 0
// when none is selected), moving the pictures of the later slots; the level and every paragraph of that
// level take the picture as bullet. 0. Nothing is changed when the ruler's picture data does not describe
// its slots soundly, or memory runs out.
int16_t CopyPictoToBulletMaster(DocWindow window, ElementRec* element, ElementTableHandle picture, int16_t ignored);
// The element table of the picture in slot 0-4 of a bullet ruler, rebuilt for window; null for an empty
// slot, a slot reaching outside the ruler's picture data, or when memory is short.
ElementTableHandle ExtractAPicto(Handle ruler, int16_t slot, DocWindow window);

// Frames the lines of the selected bullet levels of a bullet master (only while a level is selected and the
// current port is the current document window's).
void DrawMasterSelection(DocWindow window, ElementRec* element);
// The bullet level of the master's line under the large point; 0 when none is.
int16_t ClickMasterItem(DocWindow window, ElementRec* element, LargePointRec point);
// The area of the selected levels' lines, each grown by 2 pixels (local coordinates); empty without a
// selection or outside the current document window's port. The caller disposes of it.
RgnHandle GetSelectionRegion(DocWindow window, ElementRec* element);
