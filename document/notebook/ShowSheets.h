// ShowSheets.h - showing the sheets and drawings of a notebook in its document window, sheet tokens, and
// deleting sheets and drawings with another view shown instead.
//
// | function                                    | status | built by |
// |---------------------------------------------|--------|----------|
// | DisplaySheet, DisplayToken                  | built  |          |
// | TokenToType, ValidToken, UseTheTestToken    | built  |          |
// | DeleteAnySheetID, FindAnotherDrawSheet      | built  |          |
// | DeleteDrawingSheetID, UnlinkABackOrTemp     | built  |          |
// | CalcSheetLooks                              | built  |          |
//
// (GetFrontSheet and SetFrontSheet are in Notebook.h.) A token is a SheetRef packed in 32 bits: kind x
// 65536 + id. The window shows a sheet through the notebook's shared `sheetViewState`, a drawing through
// its own window state, taken as the window's reference constant.
#pragma once

#include "document/notebook/Notebook.h"

// The view-switch block sent with kMsgOut: the id to show and DisplaySheet's kind argument.
struct ViewSwitchRec {
    int32_t id;
    int32_t kind;
};

// Shows a view in the window with the leaving and arriving messages: a drawing id when kind is below 0,
// else a sheet id. 1 when the window now shows it; 0 when it does not (no such view, the leaving view
// refused, or the arriving one answered 0), and then the window shows what it showed.
int16_t DisplaySheet(DocWindow window, int16_t id, int16_t kind);
// Lays the window out for its current sheet: the sheet's font measured into it (ascent, descent, widest
// character, leading) and its row height (font height + 2 pixels); a data sheet gets the data class, a
// row-label column wide enough for the widest row label ('STR#' 1299 item 6) and a column-label strip of
// one row; a text sheet or the outliner the text class, no label strips and a 1440-point square document.
void CalcSheetLooks(DocWindow window);
// Shows the layout-template floater (kMsgShowPalette to its class): the class's answer, 0 without one.
int16_t ShowTemplateFloater();
// DisplaySheet on the current document window with the token's id and its kind's sign (kinds 0, 1, 5
// drawings; 2, 3, 4, 6 sheets; other kinds nothing).
void DisplayToken(int32_t token);
// -1 for drawing kinds (0, 1, 5), 0 for all others: the kind argument of DisplaySheet.
int16_t TokenToType(int32_t token);
// True when the token names a drawing (kinds 0, 1, 5) or a sheet (kinds 2, 3, 4, 6) the current notebook has.
Boolean ValidToken(int32_t token);
// 1 when kind is neither 4 nor 6 and ref has id |id| and that kind; else 0.
int16_t UseTheTestToken(int16_t id, const SheetRef* ref, int16_t kind);

// Deletes the sheet or drawing |id| of kind from the current document, first showing show (a token) or
// another view when it is in front. 1 when deleted. A data or text sheet that charts take data from, and
// the last two sheets, are never deleted: 0, nothing changed and the document not marked changed.
int16_t DeleteAnySheetID(int16_t id, const int32_t* show, int16_t kind);
// The id of a drawing of the same category as ref's with a window state, to show instead of it; -1 none.
int16_t FindAnotherDrawSheet(const SheetRef* ref);
// Deletes the drawing of id with its element table, information record and window state: 1, or 0 when
// there is no such drawing.
int16_t DeleteDrawingSheetID(Handle notebook, int16_t id);
// Clears every drawing's link to the deleted background or template id.
void UnlinkABackOrTemp(Handle notebook, int16_t id);

inline int32_t SheetToken(SheetRef ref) { return int32_t(uint32_t(uint16_t(ref.kind)) << 16 | uint16_t(ref.id)); }
inline SheetRef TokenToSheetRef(int32_t token) { return {int16_t(token & 0xFFFF), int16_t(uint32_t(token) >> 16)}; }
