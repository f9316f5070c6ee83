// DocumentCommand.h - the headless document commands: saving the front document to a path given on the
// command line, and opening a document file (corvantine --headless --open DOC [--save OUT] [--out PAGE]).
// Both run the menus' own procedures: Save As with the place given instead of asked, and the Open
// command's LoadNotebook.
//
// | function                          | status | built by |
// |-----------------------------------|--------|----------|
// | SaveFrontDocumentTo, RunOpenCommand| built  |          |
#pragma once

#include <string>

// Saves the front document to path (".qv6": the version-6 format) through Save As; an existing file there is
// replaced only once the new one is complete. "" when saved, else the reason.
std::string SaveFrontDocumentTo(const std::string& path);

struct OpenCommandRec {
    std::string document, save, out;
};
// Opens the document, then saves it (save) and exports its first drawing page (out). The exit status; a
// failure prints one line on standard error and leaves the output files as they were.
int RunOpenCommand(const OpenCommandRec& command);
