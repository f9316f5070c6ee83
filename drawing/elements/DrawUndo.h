// DrawUndo.h - undo and redo of the drawing editor's changes to the elements of a drawing window.
//
// | function / record                                     | status |
// |-------------------------------------------------------|--------|
// | DrawUndoRec, DrawUndoItem, DrawUndoKind               | built  |
// | SaveDrawUndo, DoDrawUndo, DoDrawRedo                  | built  |
// | TrashDrawUndo, TrashDeletes                           | built  |
// | SaveAttr, CountObjectsToSave, SaveTable               | built  |
// | SaveChartsFormat, SwapChartsFormats, DoChartUndo      | built  |
// | RestoreAttr, MoveBack, ResizeBack, ResizeBackTXClass  | built  |
// | SaveLinks, ExchangeLinks, PseudoDelete, SaveDeleteUndo| built  |
// | IsTXWithUndo                                          | built  |
//
// Before a change the editor calls SaveDrawUndo with the change's kind; the record it makes becomes the
// window's pending undo record (document/notebook/Undo.h). Undo and redo both exchange the saved state with
// the present one, so after an undo the record holds what the redo needs and the other way round; the
// window's undo service flips the sign of the action after each successful run. Disposing of the record (a
// commit, a new record, the window closing) runs its dispose procedure, which frees what it holds; for a
// deletion, the removed elements are freed only while the deletion is in force.
//
// A deletion only unlinks the removed elements from the display list (onto a chain through their next
// links): their slots stay taken, so exchanging the table's links with the saved ones brings them back.
#pragma once

#include "core/DocList.h"
#include "document/notebook/Undo.h"
#include "drawing/core/ElementTable.h"

#include <cstdint>

enum DrawUndoKind : int16_t {
    kUndoDelete = 5,          // delete and cut: the table's links and the chain of removed elements
    kUndoAttributes = 7,      // graphic or text attributes, texts, chart formats
    kUndoMove = 9,            // a move by drag and drop: bounds
    kUndoResize = 10,         // geometry and the selection's rectangle
    kUndoChartFormat = 11,    // the selected chart's format list and plot frame
    kUndoPlotFrame = 16,      // the selected chart's plot frame (nothing records it; undo and redo handle it)
    kUndoRotate = 20,         // rotation and flips: as kUndoResize
};

// The item index bit marking that the item's data is a packed copy of a text object's edit record.
constexpr uint16_t kSavedPackedText = 0x8000;

#pragma pack(push, 2)
// Kinds 10 and 20: an element's geometry. A text object (type 34) keeps its flags and a copy of the frame
// block of its packed text (108 bytes; null when it has none) in place of the type-specific longs.
struct SavedGeometry {
    int16_t rotation;
    LargeRectRec bounds;
    LargeRectRec defRect;
    LargePointRec origin;
    union {
        int32_t typeData[4];          // the last four of the element's five type-specific longs
        struct {
            uint32_t flags;
            uint32_t frameBlock;      // the id of the handle of the block's copy; 0 none
        } text;
    };
};
static_assert(sizeof(SavedGeometry) == 58);

// One saved element (70 bytes).
struct DrawUndoItem {
    int16_t index;                    // the element's slot; kSavedPackedText marks a packed edit record
    Handle table;                     // the table holding the element; null: the item holds nothing
    int16_t type;
    Handle data;                      // a copy of the element's text or chart format list, or null
    union {
        uint8_t attributes[30];       // kind 7: the element's GraphicElement or TextElement
        LargeRectRec bounds;          // kind 9
        SavedGeometry geometry;       // kinds 10 and 20
    };
};
static_assert(sizeof(DrawUndoItem) == 70);

// The drawing undo record: the window's undo record followed by these fields and `count` items.
struct DrawUndoRec {
    UndoRec header;                   //  0 data: kind 5 the saved links, kind 11 the saved format list
    int16_t savedFirst;               // 22 kind 5: the table's first, last and free-list indexes
    int16_t savedLast;                // 24
    int16_t savedFreeHead;            // 26
    int16_t deleteChain;              // 28 kind 5: head of the chain of removed elements; -1 none
    int32_t count;                    // 30 items that follow
    LargeRectRec savedRect;           // 34 kinds 10, 20: the selection's rectangle; 11, 16: the plot frame
};
static_assert(sizeof(DrawUndoRec) == 50);

// Kind 5: one per slot of the table (its capacity), the slot's display-list links.
struct SavedLinks {
    int16_t next;
    int16_t previous;
};
static_assert(sizeof(SavedLinks) == 4);
#pragma pack(pop)

// Where a save writes its next item: the record and the items left of those it was grown by. Saves keep
// this state of their own, so no save can disturb another.
struct DrawUndoSave {
    UndoHandle record;
    int32_t next;
    int32_t left;
};

// The record's header and its items (dereferenced afresh: the record moves when it grows).
DrawUndoRec* DrawUndoOf(UndoHandle record);
DrawUndoItem* DrawUndoItemAt(UndoHandle record, int32_t item);

// Records the state before a change of that kind in a new pending undo record of the window, committing
// the pending one first. When memory is short nothing is recorded and the change cannot be undone; when
// there is no room for the items the record keeps 0 of them and its undo changes nothing.
void SaveDrawUndo(DocWindow window, int16_t kind);
// The undo and redo procedures: 1 when the kind was handled, else 0.
int16_t DoDrawUndo(UndoHandle record);
int16_t DoDrawRedo(UndoHandle record);
// The dispose procedures: of kinds 7, 10 and 20 (the items' copies), and of kind 5 (the removed elements,
// unless the deletion was undone).
void TrashDrawUndo(UndoHandle record);
void TrashDeletes(UndoHandle record);

// Grows the record by one item per element to save (the window's selected elements, group members and
// selected sub-charts) and fills them; the count stored in the record.
int32_t SaveAttr(DocWindow window, UndoHandle record, int16_t kind);
int32_t CountObjectsToSave(ElementTableHandle table, int16_t selectedOnly);
// Fills items for the table's (selected) elements in display order; never more than the save has left.
void SaveTable(DrawUndoSave* save, ElementTableHandle table, int16_t selectedOnly, int16_t kind);

// A copy of the chart's format list; null for a chart number of 0 or less or when the chart has none.
Handle SaveChartsFormat(int16_t chart);
// Puts newList into the chart's entry of the document's chart list and gives the old one through old (the
// whole new list marked dirty when asked); 0, changing nothing, when the chart is not in the list.
int16_t SwapChartsFormats(int16_t chart, Handle* old, Handle newList, int16_t dirty);
// Exchanges the window's selected chart's format list and plot frame with the saved ones.
void DoChartUndo(UndoHandle record, int16_t reshow);

// The exchanges of kinds 7, 9 and 10/20.
void RestoreAttr(DocWindow window, UndoHandle record);
void MoveBack(DocWindow window, UndoHandle record);
void ResizeBack(DocWindow window, UndoHandle record);
// The text object's part of ResizeBack for item `item`: lays the text out in the saved frame, or exchanges
// the frame blocks when they differ. 1 when it changed the element.
int16_t ResizeBackTXClass(DocWindow window, UndoHandle record, int32_t item, const SavedGeometry* snapshot,
                          ElementTableHandle table, int16_t index);

// Kind 5.
int16_t SaveLinks(DocWindow window);
void ExchangeLinks(DocWindow window, UndoHandle record);
// Unlinks the selected, unlocked elements (not the chart being appended to) onto a chain and invalidates
// them; the chain head, -1 when nothing was removed.
int16_t PseudoDelete(DocWindow window, ElementTableHandle table);
// Stores the chain head in the window's pending undo record; 1.
int16_t SaveDeleteUndo(DocWindow window, int16_t chain);

// True for text objects (the text classes) and master items (types 100 to 105).
int16_t IsTXWithUndo(const ElementRec* element);
