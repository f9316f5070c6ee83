// Slides.h - the slide windows' classes and the sorter record, as the registry and the drawing core ask
// for them.
//
// | function / global        | status      | built by                                                   |
// |--------------------------|-------------|------------------------------------------------------------|
// | SorterClass              | least slice | slides, sorter and export (the slide-sorter window class)  |
// | SlideClass               | least slice | the same (the slide view and slide window class)           |
// | GetSorterHandle          | least slice | the same (the sorter record and slide management)          |
// | InitNewSorter            | least slice | the same (the sorter record): a zeroed record, the sorter |
// |                          |             | shown as the sorter (not the slide view)                   |
// | gSorterList              | built       |                                                            |
//
// The class procedures answer 0 to every message until their windows are built.
#pragma once

#include "core/DocList.h"

// The current slide-sorter record (the sorter sheet's second handle); null none.
extern Handle gSorterList;

int16_t SorterClass(int16_t message, DocWindow window, void* data);
int16_t SlideClass(int16_t message, DocWindow window, void* data);

// The current notebook's sorter record: the second handle of its sorter sheet (the sheet of `sorterId`);
// null when the notebook has no sorter sheet (the least slice makes none) or the handle is not valid.
// gSorterList is left alone.
Handle GetSorterHandle();

// Initialises the sorter record (the 374-byte `extra` handle) of the new sorter sheet of id.
void InitNewSorter(DocWindow window, Handle notebook, int16_t id, int16_t flag);
