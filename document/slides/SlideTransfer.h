// SlideTransfer.h - slides copied between documents and into chart libraries: a slide dropped on another
// document becomes a new page at the end of its outline with the slide's outline lines, layout, background
// and objects; a slide dropped on a library is stored as an item; the slide part of a library item placed.
//
// | function / global                                   | status | built by |
// |-----------------------------------------------------|--------|----------|
// | CopySlide, CopyDocToLib, CopyDocToDoc, CopyLibToDoc | built  |          |
// | PutSlideInDoc, PutTempAndBackInDoc, SetUpNewWindow  | built  |          |
// | IsDuplicateTemplate, UpdateTheToDocWindow           | built  |          |
// | libraryItem                                         | built  |          |
//
// CopyLibToDoc has no caller: a library item here never holds slide parts (an item is stored from a page's
// drawing parts alone, a dropped slide too), so placing one (LibraryPlacing.h) has no outline, layout or
// background to put in the document first.
//
// Every handle given to PutSlideInDoc, SetUpNewWindow and CopyLibToDoc is consumed on every path. A layout
// the target document has already (the same elements over the same background) is reused rather than
// copied again; a slide whose page cannot be given its outline line leaves no page behind.
#pragma once

#include "core/DocList.h"
#include "document/notebook/Notebook.h"

#include <cstdint>

// The library position at which a drop of slides inserts (-1 first), set by the drag that drops them.
extern int16_t libraryItem;

// What a library or a document window receives of the drag from window from: after 15 ticks,
// CopyDocToLib when to is a library window, else CopyDocToDoc. Their answer.
int16_t CopySlide(DocWindow from, DocWindow to);
// Stores the first selected slide's whole page, named by the user, in the library at libraryItem: 1 when
// stored; 0 for no selected slide, a cancelled name or a library that refused the item.
int16_t CopyDocToLib(DocWindow document, DocWindow library);
// Copies every selected slide, in sorter order, to the end of to's document, each a new page with its
// outline lines, layout, background and objects; stops at the first slide that cannot be copied. 0.
int16_t CopyDocToDoc(DocWindow from, DocWindow to);
// The slide part of placing a library item: the slide's page made from slideList (when given), its layout
// and background; on return *sheet names the page the item's objects go to (kind 0). Consumes every handle.
// 1 when nothing failed.
int16_t CopyLibToDoc(DocWindow window, Handle slideList, Handle layout, Handle background, Handle extra,
                     SheetRef* sheet);
// A new page at the end of window's document and its outline family from slideList (consumed): the first
// item the page item, the levels relative to the first's, notes (icon 5) and text objects (icon 7) keeping
// their kinds, every other line a bullet line. *newId the page. 1; 0 with no page left behind when the page
// or its page item cannot be made.
int16_t PutSlideInDoc(DocWindow window, Handle slideList, int16_t* newId);
// Gives page pageId its background (a new one from background, else the document's default) and layout
// (from layout, reusing an equal one the document has). Consumes both. 1; 0 when a page is missing.
int16_t PutTempAndBackInDoc(DocWindow window, int16_t pageId, Handle layout, Handle background);
// A new background (kind 1) or layout (kind 2) page filled from the serialised table (consumed); its id,
// 0 when it cannot be made.
int16_t SetUpNewWindow(DocWindow window, int16_t kind, Handle table);
// The id of a layout page of window's document whose elements equal those of the serialised table and
// whose background is backgroundId; 0 none.
int16_t IsDuplicateTemplate(DocWindow window, Handle table, int16_t backgroundId);
// Refreshes the target window of a copy by its class.
void UpdateTheToDocWindow(DocWindow window);
