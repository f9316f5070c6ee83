// DataLinks.cpp - the data links of a document.
#include "UI_Sources/UIFile/DataLinks.h"

#include "UI_Sources/UIFile/CellpumpImport.h"
#include "UI_Sources/UIFile/File7Class.h"
#include "UI_Sources/UIFile/ImportDriver.h"
#include "chart/objects/ChartObjects.h"
#include "core/ResourceStrings.h"
#include "framework/ClassMessages.h"
#include "framework/FileClass.h"
#include "toolbox/cursors/Cursors.h"
#include "chart/objects/ChartLists.h"
#include "core/CellBlock.h"
#include "core/DocList.h"
#include "core/SparseList.h"
#include "document/notebook/ImportPlacement.h"
#include "document/notebook/Notebook.h"
#include "framework/Alerts.h"
#include "framework/Utilities.h"
#include "framework/WindowState.h"
#include "toolbox/files/Aliases.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int16_t kInterfaceStrings = 4000;
constexpr int16_t kLocatePrompt = 32;           // the prompt of the chooser that locates a moved file
constexpr int16_t kMessageRefreshLinks = 39;   // "“^1” reads data from files linked to it. Refresh them now?"

std::string PathOf(const FSSpec& spec)
{
    FSRef ref;
    UInt8 buffer[4096];
    if (FSpMakeFSRef(&spec, &ref) != noErr || FSRefMakePath(&ref, buffer, sizeof buffer) != noErr)
        return {};
    return reinterpret_cast<const char*>(buffer);
}

bool SpecOfPath(const std::string& path, FSSpec* spec)
{
    if (path.empty() || path.size() > 255)
        return false;
    Str255 name{};
    name[0] = uint8_t(path.size());
    std::memcpy(name + 1, path.data(), name[0]);
    const OSErr err = FSMakeFSSpec(0, 0, name, spec);
    return err == noErr;
}

bool ReadInfo(Handle item, LinkInfoRec* info)
{
    const int32_t alias = GetMyAliasSize(item);
    if (alias < 0 || GetHandleSize(item) < Size(alias) + Size(sizeof(LinkInfoRec)))
        return false;
    std::memcpy(info, *item + alias, sizeof *info);
    info->path[255] = info->rangeName[255] = info->customDelimiter[10] = 0;
    return true;
}

void WriteInfo(Handle item, const LinkInfoRec& info)
{
    const int32_t alias = GetMyAliasSize(item);
    if (alias >= 0 && GetHandleSize(item) >= Size(alias) + Size(sizeof info))
        std::memcpy(*item + alias, &info, sizeof info);
}

std::string TrustFile()
{
    const char* config = std::getenv("XDG_CONFIG_HOME");
    std::filesystem::path base = config && *config ? std::filesystem::path(config)
                                                   : std::filesystem::path(std::getenv("HOME") ? std::getenv("HOME") : "/tmp") / ".config";
    return (base / "corvantine" / "trusted-links").string();
}

std::string StampText(const uint32_t stamp[2])
{
    char text[24];
    std::snprintf(text, sizeof text, "%08x%08x", stamp[0], stamp[1]);
    return text;
}

// The saved file of the document in front; false for an untitled document. Its links are found from it
// first, so a document moved or copied together with the files it links to finds them in their new place.
bool DocumentFile(FSSpec* spec)
{
    const DocWindow window = GetCurrentDocumentWindow();
    WStateHandle state = window ? GetWindowState(window) : nullptr;
    if (!state || (**state).fileSpec.name[0] == 0)
        return false;
    *spec = (**state).fileSpec;
    FSRef ref;
    return FSpMakeFSRef(spec, &ref) == noErr;
}

}  // namespace

int32_t GetMyAliasSize(Handle item)
{
    const Size size = item ? GetHandleSize(item) : 0;
    if (size < 6)
        return -1;
    const uint8_t* p = reinterpret_cast<const uint8_t*>(*item);
    if (std::all_of(p, p + 6, [](uint8_t b) { return b == 0; }))
        return 6;
    if (size < 10 || !(p[0] == 'a' && p[1] == 'l' && p[2] == 'i' && p[3] == 's'))
        return -1;
    const int32_t absolute = (p[6] << 8) | p[7], relative = (p[8] << 8) | p[9];
    const int32_t total = 10 + absolute + relative;
    return total <= size ? total : -1;
}

OSErr GetLastModifiedDate(const FSSpec* file, uint32_t* seconds)
{
    FSRef ref;
    if (OSErr err = FSpMakeFSRef(file, &ref))
        return err;
    FSCatalogInfo info{};
    if (OSErr err = FSGetCatalogInfo(&ref, kFSCatInfoContentMod, &info, nullptr, nullptr, nullptr))
        return err;
    *seconds = info.contentModDate.lowSeconds;
    return noErr;
}

Handle NewLinkAlias(const LinkInfoRec* info, const FSSpec* file)
{
    Handle alias = nullptr;
    FSSpec document{};
    const bool saved = DocumentFile(&document);
    if (NewAlias(saved ? &document : nullptr, file, &alias) != noErr || !alias)
        return nullptr;
    const Size size = GetHandleSize(alias);
    SetHandleSize(alias, size + Size(sizeof *info));
    if (MemError() != noErr || GetHandleSize(alias) != size + Size(sizeof *info)) {
        DisposeHandle(alias);
        return nullptr;
    }
    std::memcpy(*alias + size, info, sizeof *info);
    return alias;
}

bool UpdateLinkAlias(Handle item, FSSpec* file)
{
    const int32_t size = GetMyAliasSize(item);
    LinkInfoRec info{};
    if (size <= 6 || !ReadInfo(item, &info))
        return false;
    Handle alias = NewHandle(size);
    if (!alias)
        return false;
    std::memcpy(*alias, *item, size_t(size));
    Boolean changed = false;
    FSSpec document{};
    const bool saved = DocumentFile(&document);
    const OSErr err = ResolveAlias(saved ? &document : nullptr, alias, file, &changed);
    DisposeHandle(alias);
    if (err != noErr || !changed)
        return false;
    const std::string path = PathOf(*file);
    if (path.empty() || path.size() > 255)
        return false;
    std::memset(info.path, 0, sizeof info.path);
    std::memcpy(info.path, path.data(), path.size());
    // The file's new place is stored whole, the alias made again from it.
    if (Handle fresh = NewLinkAlias(&info, file)) {
        SetHandleSize(item, GetHandleSize(fresh));
        if (MemError() == noErr && GetHandleSize(item) == GetHandleSize(fresh))
            std::memcpy(*item, *fresh, size_t(GetHandleSize(fresh)));
        else
            WriteInfo(item, info);
        DisposeHandle(fresh);
    } else {
        WriteInfo(item, info);
    }
    return true;
}

OSErr CreateNewImportLink(const ImportRec* request)
{
    LinkInfoRec info{};
    info.flags = int16_t(0x2 | (request->rangeName[0] ? 0x1 : 0));
    if (request->limitFlag) {
        info.limit[0] = request->limit.top;
        info.limit[1] = request->limit.left;
        info.limit[2] = request->limit.bottom;
        info.limit[3] = request->limit.right;
    } else {
        info.limit[2] = info.limit[3] = 32767;
    }
    std::memcpy(info.rangeName, request->rangeName, sizeof info.rangeName);
    info.rangeName[sizeof info.rangeName - 1] = 0;
    info.fileType = request->finderInfo.fdType;
    info.textKind = request->textKind;
    std::memcpy(info.customDelimiter, request->customDelimiter, sizeof info.customDelimiter);
    info.customDelimiter[10] = 0;
    const std::string path = PathOf(request->source);
    if (path.empty() || path.size() > 255)
        return kLinkNotMade;
    std::memcpy(info.path, path.data(), path.size());
    uint32_t modified = 0;   // the record is packed: its field is written as a copy
    if (GetLastModifiedDate(&request->source, &modified) != noErr)
        return kLinkNotMade;
    info.modified = modified;
    Handle item = NewLinkAlias(&info, &request->source);
    Handle links = GetLinkHandle();
    if (!item || !IsValidHdl(links)) {
        DisposeHandle(item);
        return kLinkNotMade;
    }
    const OSErr err = SetListItemHandle(links, 0, int16_t(request->sheetId + 1), item);
    DisposeHandle(item);
    return err == noErr ? OSErr(noErr) : OSErr(kLinkNotMade);
}

int16_t DeleteLink(int16_t sheetId)
{
    if (Handle links = GetLinkHandle(); IsValidHdl(links))
        ClearListItem(links, 0, int16_t(sheetId + 1));
    return 1;
}

bool HasLink(int16_t sheetId)
{
    Handle links = GetLinkHandle();
    return IsValidHdl(links) && GetItemOffset(links, 0, int16_t(sheetId + 1)) > 0;
}

int16_t ReconnectAliasHandle(Handle item, FSSpec* file)
{
    LinkInfoRec info{};
    if (!file || !ReadInfo(item, &info) || ShowNoWindows)
        return 1;   // a windowless run has nobody to ask: the link is checked again next time
    InitCursor();
    FileParamRec record{};
    Str255 prompt{};
    QVGetIndString(prompt, kInterfaceStrings, kLocatePrompt);
    size_t length = std::min<size_t>(prompt[0], sizeof record.prompt - 1);
    while (length > 0 && length < prompt[0] && (prompt[length + 1] & 0xC0) == 0x80)
        --length;
    record.prompt[0] = uint8_t(length);
    std::memcpy(record.prompt + 1, prompt + 1, length);
    record.fileCreator = FOUR_CHAR_CODE("????");
    record.fileType = FOUR_CHAR_CODE("XxXx");   // every file can be chosen
    if (!FileClass(kMsgGetFile, 0, &record) || !record.good)
        return 1;
    const std::string path = PathOf(record.spec);
    if (path.empty() || path.size() > 255)
        return 1;
    std::memset(info.path, 0, sizeof info.path);
    std::memcpy(info.path, path.data(), path.size());
    Handle fresh = NewLinkAlias(&info, &record.spec);
    if (!fresh)
        return 1;
    SetHandleSize(item, GetHandleSize(fresh));
    const bool copied = MemError() == noErr && GetHandleSize(item) == GetHandleSize(fresh);
    if (copied)
        std::memcpy(*item, *fresh, size_t(GetHandleSize(fresh)));
    DisposeHandle(fresh);
    if (!copied)
        return 1;
    *file = record.spec;
    return 0;
}

int16_t CheckOneLink(int16_t sheetId, const unsigned char* worksheet, Handle item, bool checkAlias)
{
    ImportRec request{};
    bool changed = false;
    LinkInfoRec info{};
    if (!ReadInfo(item, &info))
        return 0;
    if (checkAlias)
        changed = UpdateLinkAlias(item, &request.source);
    if (changed)
        ReadInfo(item, &info);
    uint32_t modified = 0;
    OSErr found = changed || SpecOfPath(info.path, &request.source) ? GetLastModifiedDate(&request.source, &modified)
                                                                    : OSErr(fnfErr);
    if (found == fnfErr || found == nsvErr || found == dirNFErr) {
        // The file is neither beside the document nor at its stored place: the user may say where it went.
        // Cancelled, the link stays as it was and is checked next time.
        if (ReconnectAliasHandle(item, &request.source) != 0)
            return changed ? 1 : 0;
        changed = true;
        ReadInfo(item, &info);
        found = GetLastModifiedDate(&request.source, &modified);
    }
    if (found != noErr)
        return changed ? 1 : 0;
    if (modified == info.modified)
        return changed ? 1 : 0;

    request.cells = CellNewHandle();
    if (!request.cells)
        return changed ? 1 : 0;
    request.sheetId = sheetId;
    request.textKind = info.textKind;
    std::memcpy(request.customDelimiter, info.customDelimiter, sizeof request.customDelimiter);
    if (info.flags & 0x1) {
        std::memcpy(request.rangeName, info.rangeName, sizeof request.rangeName);
        request.rangeName[sizeof request.rangeName - 1] = 0;
    } else {
        request.limitFlag = 1;
        request.limit = {info.limit[0], info.limit[1], info.limit[2], info.limit[3]};
    }
    OSErr status = FSpGetFInfo(&request.source, &request.finderInfo);
    if (status == noErr) {
        const OSType type = info.fileType ? info.fileType : request.finderInfo.fdType;
        if (type == kFileKindBiff5 || type == kFileKindBiff8 || type == kFileKindXlsx) {
            unsigned char name[64] = {};
            if (worksheet && worksheet[0]) {
                std::memcpy(name, worksheet, std::min<size_t>(worksheet[0], 31) + 1);
                name[0] = std::min<uint8_t>(worksheet[0], 31);
            } else {
                ImportPlacementRec place{};
                GetImportPlacement(GetCurrentNoteBook(), sheetId, &place);
                name[0] = uint8_t(strnlen(place.worksheet, 31));
                std::memcpy(name + 1, place.worksheet, name[0]);
            }
            request.readerClosed = 1;
            // A stored name, or the first sheet when the import recorded none.
            if (name[0])
                status = libXLUpdateExcelLink(&request, name);
            else
                status = Import(&request, true);
        } else {
            // The old binary workbooks are read here, not by the helper; the link is written back by the
            // caller, so the import records none of its own.
            status = Import(&request, true);
        }
    }
    if (status == noErr) {
        info.fileType = request.finderInfo.fdType;
        if (ReplaceCellData(sheetId, request.cells, !checkAlias) == noErr) {
            info.modified = modified;
            WriteInfo(item, info);
            changed = true;
        }
    }
    DisposeHandle(request.cells);
    return changed ? 1 : 0;
}

bool LinksTrusted(const uint32_t stamp[2])
{
    std::ifstream in(TrustFile());
    const std::string wanted = StampText(stamp);
    std::string line;
    while (std::getline(in, line))
        if (line == wanted)
            return true;
    return false;
}

void TrustLinks(const uint32_t stamp[2])
{
    const std::string file = TrustFile();
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(file).parent_path(), ec);
    std::ofstream(file, std::ios::app) << StampText(stamp) << "\n";
}

int16_t CheckAllLinks()
{
    Handle links = GetLinkHandle();
    NoteBookRec* nb = NotebookHeader(GetCurrentNoteBook());
    if (!IsValidHdl(links) || !nb)
        return 0;
    std::vector<int16_t> ids;
    const uint16_t count = GetListCount(links, 0);
    for (int16_t id = 1; id < 32767 && ids.size() < count; ++id)
        if (GetItemOffset(links, 0, id) > 0)
            ids.push_back(id);
    if (ids.empty())
        return 0;
    // Nothing a received document names is read before its user says so.
    uint32_t stamp[2] = {nb->docStamp[0], nb->docStamp[1]};
    if (!LinksTrusted(stamp)) {
        Str255 title{};
        std::memcpy(title, nb->title, std::min<size_t>(nb->title[0], 255) + 1);
        std::string name(reinterpret_cast<const char*>(title + 1), title[0]);
        if (YesNoAlert(kMessageRefreshLinks, name.c_str()) != 1)
            return 0;
        TrustLinks(stamp);
    }
    int16_t changed = 0;
    for (int16_t id : ids) {
        Handle item = GetListItemHandle(GetLinkHandle(), 0, id);
        if (!item)
            continue;
        if (CheckOneLink(int16_t(id - 1), nullptr, item, true)) {
            if (SetListItemHandle(GetLinkHandle(), 0, id, item) == noErr)
                changed = 1;
        }
        DisposeHandle(item);
    }
    return changed;
}
