// SlideUndo.h - the undoable slide operations of both sorter views: the selected slides moved before a
// target, the selected slides duplicated, and the one-level undo that swaps the sorter record with the
// copy saved before the action.
//
// | function                                   | status | built by |
// |--------------------------------------------|--------|----------|
// | SSaveSlideUndo, DoSorterUndo, FixSlidePICTs| built  |          |
// | MoveSlides, DuplicateSlide                 | built  |          |
//
// The saved copy owns no pictures: its show-picture and thumbnail fields are 0. Undoing gives each restored
// slide the pictures of the live slide with the same id and frees the pictures no restored slide takes, so
// a picture always has exactly one owner and the record is freed with its data alone.
#pragma once

#include "core/DocList.h"
#include "document/notebook/Undo.h"

#include <cstdint>

// The sorter's undo action: slides moved or duplicated.
constexpr int16_t kSorterUndoAction = 12;

// Saves the sorter record for undoing action in window (its pending undo committed first). 1 when the
// action may go on (with a record, or without one when the window keeps none); 0 when memory is short or
// the copy could not be made.
int16_t SSaveSlideUndo(DocWindow window, int16_t action);
// Undo and redo of a sorter record: the saved record and the live one change places; the outline's pages
// follow the restored order when both hold the same slides. 1 (also for a null record).
int16_t DoSorterUndo(UndoHandle record);
// Hands the pictures of replaced's slides to the restored slides of the same ids; the pictures no restored
// slide takes are freed. Afterwards replaced owns no pictures.
void FixSlidePICTs(Handle replaced, Handle restored);

// Moves every selected slide, in selection order, before the target slide; to the end when the target is
// itself selected or the last slide not selected. The outline's page families follow; one undo step. The
// target becomes the current slide. 1; 0 when the undo copy could not be made (nothing moves).
int16_t MoveSlides(int16_t dragged, int16_t target);
// Duplicates every selected slide with its page and outline family (one undo step); the copies follow the
// slides unselected and without pictures. The number of slides duplicated.
int16_t DuplicateSlide(DocWindow window);

// Puts the outline's page families into the order of gSorterList's slides (families without a slide keep
// their places after the slides' pages). 1.
int16_t OutlineFollowsSorter();
