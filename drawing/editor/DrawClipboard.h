// DrawClipboard.h - the Edit commands on a drawing page's selection: Copy, Cut, Paste, Clear and
// Duplicate, and keeping elements on the page.
//
// | function / global                          | status                                                   |
// |--------------------------------------------|----------------------------------------------------------|
// | DuplicateOffset, DupDraw, KeepEmOnPad,     | built                                                    |
// | DeleteDraw, CopyDraw, CutDraw, PasteDraw,  |                                                          |
// | PasteDrawText, PasteElements, MakePicture, |                                                          |
// | TrashDeepCopyClip, TrashElementClip,       |                                                          |
// | gClipboardFrom, TossEmptyTX,               |                                                          |
// | RestoreProtoToMaster                       |                                                          |
//
// A copy keeps charts live: the internal clipboard (kClipDrawing) holds the collected parts of the
// selection (LibraryCollect.h) as a 20-byte record of five 32-bit handle ids, in this order: fonts, the
// serialised elements, the chart formats (and plot frames), the charts' sheet data, the gather list. A paste
// clones them and places the clones (LibraryPlacing.h), so one copy pastes any number of times, into any
// document, each paste making charts of their own on sheets of their own. The system scrap gets 'PDF ' and
// 'PICT' of the selection for other programs.
//
// Built by: drawing editor.
#pragma once

#include "document/notebook/Clipboard.h"
#include "drawing/core/ElementLoop.h"
#include "drawing/core/ElementTable.h"

// The offset of the next duplicate (large units): 0, 0 after every selection change (UnHiliteAll); a
// duplicate moved by the user adds the distance, so the next duplicate lands as far again.
extern LargePointRec DuplicateOffset;

// The notebook the last drawing copy came from; null before the first.
extern Handle gClipboardFrom;

// The five handles of a drawing on the internal clipboard.
enum : int32_t {
    kDeepCopyFonts = 0,
    kDeepCopyObjects = 1,
    kDeepCopyCharts = 2,
    kDeepCopyData = 3,
    kDeepCopyGather = 4,
    kDeepCopyCount = 5,
    kDeepCopyRecordSize = 4 * kDeepCopyCount,
};
// Handle which (kDeepCopyFonts ...) of a drawing's clipboard record (of kDeepCopyRecordSize bytes); null
// when it holds none.
Handle DeepCopyPart(Handle record, int32_t which);

// Puts the selection on the clipboards: a lone movie goes to the scrap alone; otherwise the deep copy goes
// on the internal clipboard (unless the control key is held: then only the scrap's flavours are made) and
// 'PDF ' and 'PICT' of the selection on the scrap. 1, or 0 when the deep copy could not be collected (both
// clipboards are then empty).
int16_t CopyDraw(DocWindow window);
// CopyDraw, then DeleteDraw with undo when the copy was made (a failed copy deletes nothing); 1, or 0
// after a failed copy.
int16_t CutDraw(DocWindow window);
// Pastes the best of what the clipboards hold, in this order: text (the internal text, or 'TEXT' on the
// scrap when the internal clipboard is empty), cells (as their text), the internal drawing copy (placed
// where it was copied from, its charts new charts of the window's document), then a movie ('moov'), a PDF
// ('PDF ') or a picture ('PICT') on the scrap. The selection is dropped first (not for text). 1 when
// something was pasted, else 0; a damaged clipboard record pastes nothing.
int16_t PasteDraw(DocWindow window);
// Pastes the scrap's text into the text element being edited in place; without one, the text tool's click
// near the view's top-left is tried once to start one. The text class's answer, or 0 when no text element
// could be had.
int16_t PasteDrawText(DocWindow window);
// Appends the table's elements to the window's page, selected, centred in the window's page area; 1.
int16_t PasteElements(DocWindow window, ElementTableHandle table);
// Puts a PICT of the window's selection on the scrap (nothing when none can be made); 1.
int16_t MakePicture(DocWindow window);
// The dispose procedure of the drawing clipboard: frees the five handles present and the record.
void TrashDeepCopyClip(ClipBoardRec* clip);
// Frees an element table a clipboard record holds; DeleteATable's answer (1).
int16_t TrashElementClip(ClipBoardRec* clip);

// Deletes the window's selection (the selected chart deselected first) with an undo record of kind 5; 1.
int16_t DeleteDraw(DocWindow window);
// Copies the selection in place (charts with data of their own; in a layout window layout and master items
// too), deselects the originals and selects the copy, moved by DuplicateOffset, which a fresh selection
// takes from the page's grid spacing; copies lying wholly off the page come back to its edge. 1, or 0 with
// nothing changed when memory is short or the copy fails.
int16_t DupDraw(DocWindow window);
// At the end of a text edit: the front-most text element, when its text carries the edited mark (cleared
// here) and is empty (rich text without characters, engine text of the closing space alone), is deleted, or,
// when it was made from a layout placeholder (its master kind, 100 to 105, in the low byte of reserved2),
// turned back into that placeholder showing its prompt. 1.
int16_t TossEmptyTX(DocWindow window);
// Turns the element named by the walk record back into the layout placeholder of its master kind: its text
// becomes the prompt of 'STR#' 1776, its type the master kind + 20, its class ProtoClass, its master kind 0.
void RestoreProtoToMaster(DocWindow window, ElementMsgRec* message);

// Moves every selected element whose bounds miss the page area inset by 10 points (the pad) back onto
// the pad's nearest edge; elements meeting the pad even in part stay.
void KeepEmOnPad(DocWindow window);
