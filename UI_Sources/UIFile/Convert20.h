// Convert20.h - bringing a version-2 document to the current form once its data window is made. Such
// documents kept their slide text in text sheets and in bullet charts (chart elements of chart type 37)
// and had no outline: every page gets a page item in the outliner, bullet charts become bulleted text
// elements filled from the outline, the outline's indents are recomputed, the text sheets go, and the
// outliner takes the outliner sheet's text attributes.
//
// | function / global                                 | status | built by |
// |---------------------------------------------------|--------|----------|
// | Convert20to30, Process20Page, DeleteBulletCharts, | built  |          |
// | SetTemplateText2t3, GetOutlinerText, FamilyNum,   |        |          |
// | CurrentWindowID                                   |        |          |
//
// The data window converts a document whose file version code is 32 or less; every opening path reads
// documents of version 70, so none is converted on its way in today.
#pragma once

#include "core/DocList.h"
#include "document/notebook/Notebook.h"
#include "drawing/core/ElementLoop.h"

#include <cstdint>

// Text families met so far on the page being converted, and that page's id; valid during one page's walk.
extern int16_t FamilyNum;
extern int16_t CurrentWindowID;

// Converts the notebook of the data window; 1. Without outline data it changes the notebook's flags and
// outliner id alone.
int16_t Convert20to30(DocWindow window, Handle notebook);
// One page (a copy of its record, at index): its outline page item, and its bullet charts made bulleted
// text. The index plus 1.
int16_t Process20Page(DocWindow window, Handle notebook, DrawRec page, int16_t index);
// The element callback of a page's walk: counts text families, and turns a bullet chart into a bulleted
// text element filled from its family's outline items. 1.
int16_t DeleteBulletCharts(DocWindow window, ElementLoopRec* loop);
// Replaces the text of element index of table by outline items first to last; 1 when it did, else 0.
int16_t SetTemplateText2t3(DocWindow window, ElementTableHandle table, int16_t index, int16_t first, int16_t last);
// The plain texts of the current outline's items first to last, each as (level - 1) tabs, the text and a
// carriage return, stopping at a page item (*pageItem then non-zero). A new handle, or null when no item was
// taken or memory ran out.
Handle GetOutlinerText(int16_t first, int16_t last, int16_t* pageItem);
