// SlideCommands.h - menu commands of the slide and sorter views: editing, renaming and rebuilding the
// selected slide, exporting the selected slides one file each, and finding or remaking a slide's page.
//
// | function                                   | status                                   | built by          |
// |--------------------------------------------|------------------------------------------|-------------------|
// | SlideInSelected, EditSlideDo,              | built                                    |                   |
// | FamilyDoubleClick (outline, sheet id)      |                                          |                   |
// | NameSlideDo, RebuildChk, RebuildSlideDo    | built                                    |                   |
// | AlwaysSlideSorter, DoSlideExport,          | built                                    |                   |
// | SlideExportName                            |                                          |                   |
// | ReadSlideData                              | not built: no document read calls it     |                   |
//
// (The view-size pop-up, ChangeViewSize and ViewSizeChk, is ViewCommands.h's.)
#pragma once

#include "UI_Sources/UIFile/File7Class.h"
#include "core/DocList.h"
#include "toolbox/menus/Menus.h"

#include <cstdint>

struct ExportRequest;

// Check of 'EDPG': the sorter window exists, the sorter has slides, slide commands are available (flag
// 0x2 clear) and a slide is selected.
int16_t SlideInSelected(MenuRef menu, uint32_t command);
// Do of 'EDPG' (and of a double click on a slide): shows the selected slide's page in the current document
// window; a page that cannot be shown is made again (FamilyDoubleClick). The slide becomes the one being
// modified. 1.
int16_t EditSlideDo(uint32_t command);
// Shows the page of the outline's level-0 item of sheetId in the current document window; when the item has
// no page, or its page cannot be shown, it gets a new empty page (once). True when shown or when no item
// names sheetId; false when even the new page could not be shown.
Boolean FamilyDoubleClick(Handle outline, int16_t sheetId);
// Renames the selected slide's page with the name dialog: the page keeps the whole name (up to 63 bytes),
// the slide the first 32 bytes; the document is marked changed. Nothing on cancel or without a selection.
int16_t NameSlideDo(uint32_t command);
// Check of 'RBPG' and 'RBAL': a slide window with slides and slide commands available; 'RBPG' also needs
// a selected slide.
int16_t RebuildChk(MenuRef menu, uint32_t command);
// Do of 'RBPG' (the selected slide's thumbnail made again) and 'RBAL' (every thumbnail, at the present view
// size); any other value only commits the sorter window's pending undo. 1.
int16_t RebuildSlideDo(uint32_t command);
// True when the current document window shows a sorter view and a slide is selected.
Boolean AlwaysSlideSorter();
// Exports the selected slides, in sorter order, one file each: 'EEPS' EPS, 'EPDF' PDF, 'EOTR' another
// image format through the image exporter; each slide's whole page, its title suggested as the file's
// name. A cancelled dialog or a failed export ends the run (the slides before it stay exported). The last
// export's answer; 0 for another command or when no slide is selected.
int16_t DoSlideExport(uint32_t command, FileParamRec* file, ExportRequest* request);
// The file name suggested for a slide of title (length-prefixed UTF-8): the title with '/' and NUL made
// '-', then, when extensionOf is a type with a name extension ("eps" and "pdf" for 'EPSF' and 'PDF ' when
// the export list names none), "." and that extension; at most 255 bytes.
void SlideExportName(const unsigned char* title, OSType extensionOf, unsigned char* name);
