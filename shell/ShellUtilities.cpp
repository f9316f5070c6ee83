// ShellUtilities.cpp - small shared routines of the application shell.
#include "shell/ShellUtilities.h"

#include "framework/Alerts.h"
#include "toolbox/cf/CFBundle.h"
#include "toolbox/gestalt/Gestalt.h"
#include "toolbox/intl/ScriptManager.h"
#include "toolbox/resources/ShareFolder.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

constexpr int32_t kMostLineBreakBytes = 32767;

bool PathSpec(const std::string& path, FSSpec* spec)
{
    if (path.empty() || path.size() > 255)
        return false;
    Str255 name{};
    name[0] = static_cast<unsigned char>(path.size());
    std::memcpy(name + 1, path.data(), path.size());
    return FSMakeFSSpec(0, 0, name, spec) == noErr;
}

// The folder's path (its name and parent from the catalog), or empty when it is none.
std::string FolderPath(FSVolumeRefNum vRefNum, int32_t dirID)
{
    Str63 name{};
    CInfoPBRec pb{};
    pb.dirInfo.ioNamePtr = name;
    pb.dirInfo.ioVRefNum = vRefNum;
    pb.dirInfo.ioDrDirID = dirID;
    pb.dirInfo.ioFDirIndex = -1;
    FSSpec spec{};
    FSRef ref{};
    UInt8 path[1024] = {};
    if (PBGetCatInfoSync(&pb) != noErr || name[0] == 0 || FSMakeFSSpec(vRefNum, pb.dirInfo.ioDrParID, name, &spec) != noErr ||
        FSpMakeFSRef(&spec, &ref) != noErr || FSRefMakePath(&ref, path, sizeof path) != noErr)
        return {};
    return reinterpret_cast<const char*>(path);
}

// The catalog answer for name inside folder dirID.
OSErr CatalogInfo(FSVolumeRefNum vRefNum, int32_t dirID, ConstStr255Param name, CInfoPBRec* pb)
{
    Str255 copy{};
    std::memcpy(copy, name, name[0] + 1u);
    *pb = CInfoPBRec{};
    pb->hFileInfo.ioNamePtr = copy;
    pb->hFileInfo.ioVRefNum = vRefNum;
    pb->hFileInfo.ioDirID = dirID;
    pb->hFileInfo.ioFDirIndex = 0;
    const OSErr err = PBGetCatInfoSync(pb);
    pb->hFileInfo.ioNamePtr = nullptr;
    return err;
}

}  // namespace

OSErr GetAppPackageFSSpec(FSSpec* spec)
{
    if (!spec)
        return paramErr;
    std::error_code ignored;
    std::string path = std::filesystem::weakly_canonical(ShareFolderPath(), ignored).string();
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return PathSpec(path, spec) ? OSErr(noErr) : OSErr(fnfErr);
}

OSErr GetAppPackageParentDir(FSRef* folder)
{
    FSSpec package{};
    if (!folder || GetAppPackageFSSpec(&package) != noErr)
        return fnfErr;
    const std::string parent = FolderPath(package.vRefNum, package.parID);
    Boolean isFolder = false;
    if (parent.empty() || FSPathMakeRef(reinterpret_cast<const UInt8*>(parent.c_str()), folder, &isFolder) != noErr ||
        !isFolder)
        return fnfErr;
    return noErr;
}

OSErr GetSubFolder(FSVolumeRefNum vRefNum, int32_t dirID, ConstStr255Param name, int32_t* subDirID, Boolean create)
{
    if (!name || name[0] == 0 || !subDirID)
        return paramErr;
    CInfoPBRec pb{};
    OSErr err = CatalogInfo(vRefNum, dirID, name, &pb);
    if (err == fnfErr && create) {
        const std::string parent = FolderPath(vRefNum, dirID);
        const std::string leaf(reinterpret_cast<const char*>(name + 1), name[0]);
        if (parent.empty() || leaf.find('/') != std::string::npos || leaf == "." || leaf == "..")
            return bdNamErr;
        std::error_code made;
        if (!std::filesystem::create_directory(std::filesystem::path(parent) / leaf, made) && made)
            return made == std::errc::permission_denied ? OSErr(permErr) : OSErr(ioErr);
        err = CatalogInfo(vRefNum, dirID, name, &pb);
    }
    if (err != noErr)
        return err;
    if (!(pb.hFileInfo.ioFlAttrib & kioFlAttribDirMask))
        return dupFNErr;
    *subDirID = pb.dirInfo.ioDrDirID;
    return noErr;
}

OSErr GetAppSubFolder(ConstStr255Param name, FSVolumeRefNum* vRefNum, int32_t* dirID, Boolean create)
{
    if (!vRefNum)
        return paramErr;
    FSSpec package{};
    if (OSErr err = GetAppPackageFSSpec(&package); err != noErr)
        return err;
    const OSErr err = GetSubFolder(package.vRefNum, package.parID, name, dirID, create);
    if (err == noErr)
        *vRefNum = package.vRefNum;
    return err;
}

void GetCurrentInfo(CurrentInfoRec* info)
{
    std::error_code failed;
    const std::string cwd = std::filesystem::current_path(failed).string();
    FSSpec spec{};
    CInfoPBRec pb{};
    if (!info || failed || !PathSpec(cwd, &spec) || CatalogInfo(spec.vRefNum, spec.parID, spec.name, &pb) != noErr ||
        !(pb.hFileInfo.ioFlAttrib & kioFlAttribDirMask))
        return;
    info->vRefNum = spec.vRefNum;
    info->dirID = pb.dirInfo.ioDrDirID;
}

void FixWindowTitle(unsigned char* title)
{
    if (!title)
        return;
    if (const void* colon = std::memchr(title + 1, ':', title[0]))
        title[0] = static_cast<unsigned char>(static_cast<const unsigned char*>(colon) - (title + 1));
}

int16_t GetActualJustification(int16_t justification)
{
    return justification != 0 ? justification : GetSysDirection();
}

Boolean HasAqua()
{
    static const Boolean aqua = false;
    return aqua;
}

Boolean MenuManagerSendsBoundsToDefProc()
{
    static bool known = false;
    static Boolean answer = false;
    if (known)
        return answer;
    int32_t menu = 0;
    if (Gestalt(FOUR_CHAR_CODE("menu"), &menu) != noErr || !(menu & 0x1))
        return false;
    answer = (menu & 0x10) != 0;
    known = true;
    return answer;
}

void ShellSort2(int32_t n, void (*move)(int32_t from, int32_t to), int16_t (*greater)(int32_t index))
{
    if (!move || !greater)
        return;
    int32_t h = 1;
    while (h <= n / 9)
        h = 3 * h + 1;
    for (; h > 0; h /= 3) {
        for (int32_t i = h + 1; i <= n; ++i) {
            move(i - 1, -1);
            int32_t j = i;
            while (j > h && greater(j - h - 1)) {
                move(j - h - 1, j - 1);
                j -= h;
            }
            move(-1, j - 1);
        }
    }
}

void DrawWithJustification(const void* text, int32_t length, const Rect* r, int16_t justification, Boolean extraLeading)
{
    if (!text || length <= 0 || !r)
        return;
    const auto* bytes = static_cast<const unsigned char*>(text);
    length = std::min(length, kMostLineBreakBytes);
    FontInfo metrics{};
    GetFontInfo(&metrics);
    const int32_t lineHeight = metrics.ascent + metrics.descent + metrics.leading;
    int32_t baseline = r->top + metrics.ascent + (extraLeading ? metrics.leading : 0);
    const int16_t just = GetActualJustification(justification);
    const int32_t width = r->right - r->left;
    RgnHandle saved = NewRgn();
    RgnHandle clip = NewRgn();
    if (saved && clip) {
        GetClip(saved);
        RectRgn(clip, r);
        SectRgn(clip, saved, clip);
        SetClip(clip);
    }
    int32_t start = 0;
    while (start < length && baseline <= r->bottom) {
        // The longest run from start that fits, ended after a return, else at the last blank that fits.
        int32_t end = start, lastBreak = -1;
        bool forced = false;
        while (end < length) {
            if (bytes[end] == '\r' || bytes[end] == '\n') {
                forced = true;
                break;
            }
            if (TextWidth(bytes, int16_t(start), int16_t(end + 1 - start)) > width)
                break;
            if (bytes[end] == ' ')
                lastBreak = end + 1;
            ++end;
        }
        if (!forced && end < length) {
            if (lastBreak > start)
                end = lastBreak;
            else if (end == start)
                end = start + 1;   // not even one character fits: it goes alone
        }
        int32_t visible = end;
        while (visible > start && bytes[visible - 1] == ' ')
            --visible;
        const int32_t visibleWidth = TextWidth(bytes, int16_t(start), int16_t(visible - start));
        int32_t left = r->left;
        if (just == -1)
            left = r->right - visibleWidth;
        else if (just != -2 && just != 0)
            left = r->left + (width - visibleWidth) / 2;
        MoveTo(int16_t(left), int16_t(baseline));
        DrawText(bytes, int16_t(start), int16_t(end - start));
        start = end;
        if (forced && start < length)
            ++start;   // the return itself
        baseline += lineHeight;
    }
    if (saved && clip)
        SetClip(saved);
    if (saved)
        DisposeRgn(saved);
    if (clip)
        DisposeRgn(clip);
}

void DisplayAlert(CFStringRef key)
{
    if (!key)
        return;
    CFStringRef text = CFCopyLocalizedString(key, nullptr);
    char buffer[256] = {};
    if (!text || !CFStringGetCString(text, buffer, sizeof buffer, kCFStringEncodingUTF8))
        CFStringGetCString(key, buffer, sizeof buffer, kCFStringEncodingUTF8);
    if (text)
        CFRelease(text);
    ContinueAlert(buffer);
}

IconRef GetIconRefByName(CFStringRef name)
{
    if (!name)
        return 0;
    CFURLRef url = CFBundleCopyResourceURL(CFBundleGetMainBundle(), name, CFSTR("icns"), nullptr);
    if (!url)
        return 0;
    FSRef ref{};
    const bool found = CFURLGetFSRef(url, &ref);
    CFRelease(url);
    IconFamilyHandle family;
    if (!found || ReadIconFromFSRef(&ref, &family) != noErr)
        return 0;
    IconRef icon = 0;
    HLock(family);
    GetIconRefFromIconFamilyPtr(*family, GetHandleSize(family), &icon);
    DisposeHandle(family);   // the reference keeps its own copy
    return icon;
}
