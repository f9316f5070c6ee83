// DocumentCommand.h - the headless document commands: saving the front document to a path given on the
// command line, and opening a document file (corvantine --headless --open DOC [--save OUT] [--out PAGE]
// [--print OUT.pdf [--view sheet|page|outline|sorter] [--pages A-B]]). They run the menus' own
// procedures: Save As with the place given instead of asked, the Open command's LoadNotebook, and Print
// with the file printer instead of the dialog.
//
// | function                          | status | built by |
// |-----------------------------------|--------|----------|
// | SaveFrontDocumentTo, RunOpenCommand| built  |          |
// | ParsePageRange, PrintViewNamed     | built  |          |
#pragma once

#include <cstdint>
#include <string>

// Saves the front document to path (".qv6": the version-6 format) through Save As; an existing file there is
// replaced only once the new one is complete. "" when saved, else the reason.
std::string SaveFrontDocumentTo(const std::string& path);

struct OpenCommandRec {
    std::string document, save, out;
    std::string print, view, pages;   // --print's PDF, its view (empty: the one in front) and pages
};

// The views --print names, each shown in the document window before it prints. A view whose window class
// does not print yet ends the command with one line and status 2.
struct PrintViewRec {
    const char* name;
    int16_t sheetKind;   // kSheetData, kSheetDrawing, kSheetOutliner or kSheetSorter
};
// The view of that name, or null.
const PrintViewRec* PrintViewNamed(const std::string& name);
// "A-B", "A" or "A-" (to the end), pages from 1: true with *first and *last (kPMPrintAllPages for an open
// end); false for anything else, a page of 0 or a first after the last.
bool ParsePageRange(const std::string& text, uint32_t* first, uint32_t* last);
// Opens the document, then saves it (save) and exports its first drawing page (out). The exit status; a
// failure prints one line on standard error and leaves the output files as they were.
int RunOpenCommand(const OpenCommandRec& command);
