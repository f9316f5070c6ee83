// DataLinks.h - data sheets linked to the files they were imported from, refreshed when those change.
//
// | function                                   | status                                    | built by |
// |--------------------------------------------|-------------------------------------------|----------|
// | CreateNewImportLink, CheckAllLinks,        | built                                     |          |
// | CheckOneLink, DeleteLink, HasLink,         |                                           |          |
// | GetLastModifiedDate, NewLinkAlias,         |                                           |          |
// | UpdateLinkAlias, GetMyAliasSize            |                                           |          |
// | ReconnectAliasHandle                       | built                                     |          |
//
// The links are the document's link list (GetLinkHandle), one item per sheet under the sheet id + 1: an
// alias of the file (toolbox/files/Aliases.h; six zero bytes for none), then LinkInfoRec. The alias is
// made relative to the document's file when the document is saved, so a linked file that moved along with
// its document is found from the document first, then at its stored path; a file found elsewhere than
// stored has its new place written into the link. A file found nowhere is asked of the user (an open
// dialog of every file; not in a windowless run), whose choice becomes the link's file.
//
// A refresh reads files a received document names: before the first file is read for a document this
// user has not trusted yet, the user is asked (the document's stamp then goes into the per-user list of
// trusted documents, $XDG_CONFIG_HOME/corvantine/trusted-links); paths are only ever used as file names.
// Old binary workbooks ('XLS ', 'XLS3', 'XLS4') are refreshed through Import, the kinds of the workbook
// helper through it by their stored worksheet name; the refreshed data go to the link's own sheet.
#pragma once

#include "UI_Sources/UIFile/ImportRec.h"

#include <cstdint>

#pragma pack(push, 2)
struct LinkInfoRec {
    int16_t flags;            // 0x1 a range name is stored; 0x2 always set
    int16_t limit[4];         // top, left, bottom, right; 0, 0, 32767, 32767 without a limit
    uint32_t modified;        // the file's content-modification time (seconds) at the last import
    char path[256];           // the file's full path
    char rangeName[256];
    OSType fileType;          // at the last import
    int16_t textKind;
    char customDelimiter[11];
    uint8_t reserved;
};
#pragma pack(pop)
static_assert(sizeof(LinkInfoRec) == 544);

constexpr OSErr kLinkNotMade = 2509;

// Records a link for the request's sheet from the import it describes: 0, or 2509.
OSErr CreateNewImportLink(const ImportRec* request);
// Checks every link of the current document, re-importing changed files into their sheets (after the
// trust question): 1 when any link was rewritten (the document changed), else 0.
int16_t CheckAllLinks();
// Checks one link item (a copy the caller stores back when the answer is 1).
int16_t CheckOneLink(int16_t sheetId, const unsigned char* worksheet, Handle item, bool checkAlias);
int16_t DeleteLink(int16_t sheetId);   // 1
bool HasLink(int16_t sheetId);
// Asks the user where the item's file went: 0 when a file was chosen (the item now names it, *file too), 1
// when cancelled, in a windowless run, or when the item cannot be rewritten.
int16_t ReconnectAliasHandle(Handle item, FSSpec* file);

// The file's content-modification time (seconds, low 32 bits): 0, or the File Manager's error.
OSErr GetLastModifiedDate(const FSSpec* file, uint32_t* seconds);
// A new link item: an alias of file followed by info; null on failure.
Handle NewLinkAlias(const LinkInfoRec* info, const FSSpec* file);
// Resolves the item's alias into *file: true when the file was found at another place (the item's path
// is then updated).
bool UpdateLinkAlias(Handle item, FSSpec* file);
// The alias's bytes at the item's start: 6 for an empty alias; -1 for a damaged item.
int32_t GetMyAliasSize(Handle item);
// Whether the document with this stamp is trusted to refresh its links; Trust adds it.
bool LinksTrusted(const uint32_t stamp[2]);
void TrustLinks(const uint32_t stamp[2]);
