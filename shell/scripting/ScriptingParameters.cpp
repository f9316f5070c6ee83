// ScriptingParameters.cpp - the application's own parameter calls (see the header).
#include "shell/scripting/ScriptingParameters.h"

#include "chart/objects/chooser/TemplateCollection.h"
#include "framework/Alerts.h"
#include "shell/ShellUtilities.h"
#include "toolbox/intl/ScriptManager.h"

#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <vector>

// Reads the parameters of the current Apple event and writes results and error words into its
// reply, by way of the shared IACglobals, which a handler must have pointed at its event and reply
// beforehand. The optional value getters turn a missing parameter into a default and success, and
// pass other errors to OptionalError. A file parameter is tried as an in-process FSSpec first and
// then as text, which AcceptableScriptPath must accept before the file system is asked about it.
// PutUnshownAlertInReply works after a handler has ended, from the alert count taken before it
// began.
int32_t gInAEHandler = 0;

namespace {

constexpr DescType kTypeFSS = FOUR_CHAR_CODE("fss ");

// At most 255 bytes, cut where a character begins.
void PString(const char* text, Str255 out)
{
    size_t length = std::min<size_t>(std::strlen(text), 255);
    // text[length] is the first byte left out. While it is a UTF-8 continuation byte, the cut lies
    // inside a character and moves back: with a two-byte character at bytes 254 and 255, length
    // goes from 255 to 254 and the character is dropped whole. Shorter text has its closing zero
    // there and keeps its length.
    while (length > 0 && text[length] != 0 && (uint8_t(text[length]) & 0xC0) == 0x80)
        --length;
    out[0] = uint8_t(length);
    std::memcpy(out + 1, text, length);
}

// Takes the error from IACglobals.errorcode, so a getter must store its err there before calling.
void OptionalError(const char* typeName, AEKeyword key)
{
    Str255 name;
    PString(typeName, name);
    IACparamerror(IACglobals.errorcode, name, key);
}

// The reply stands in for the current event while data goes in as its direct parameter.
Boolean ReturnData(Handle data, DescType type)
{
    if (!data)
        return false;
    // The push writes into whatever event IACglobals names, so the pointer is swapped for this one
    // call; without the restore, later parameter reads would look in the reply.
    AppleEvent* const saved = IACglobals.event;
    IACglobals.event = IACglobals.reply;
    const Boolean ok = IACpushbinaryparam(data, type, keyDirectObject);
    IACglobals.event = saved;
    return ok;
}


std::string CodeText(FourCharCode code)
{
    const char text[5] = {char(code >> 24), char(code >> 16), char(code >> 8), char(code), 0};
    return text;
}

// -43 with the reason the path of parameter key was refused; the text put into the reply, into *refused
// (may be null).
void ReturnFileParamError(AEKeyword key, const std::string& path, const std::string& why, std::string* refused)
{
    // Quoting at most 120 bytes leaves room for the reason in the 255-byte message below. The test
    // cut < path.size() lets a shorter path through whole.
    size_t cut = std::min<size_t>(path.size(), 120);
    while (cut > 0 && cut < path.size() && (uint8_t(path[cut]) & 0xC0) == 0x80)
        --cut;
    std::string shown = path.substr(0, cut);
    // PString measures its text with strlen, so a NUL left in the path would end the message
    // before the reason.
    for (char& c : shown)
        if (c == '\0')
            c = '?';
    if (shown.size() < path.size())
        shown += "...";
    const std::string text = "The file of '" + CodeText(key) + "' (" + shown + ") cannot be used: " + why + ".";
    // The caller gets the full text, while the reply's message is held to a Pascal string.
    if (refused)
        *refused = text;
    Str255 message;
    PString(text.c_str(), message);
    IACreturnerror(fnfErr, message);
}

// Why an absolute path's file cannot be made: its folder is missing or is no folder.
std::string FolderProblem(const std::string& path)
{
    // The lower bound of 1 keeps the root: "/a.pdf" has its last slash at 0 and gives "/", while
    // "/x/a.pdf" gives "/x".
    const std::string folder = path.substr(0, std::max<size_t>(path.rfind('/'), 1));
    struct stat info {};
    if (stat(folder.c_str(), &info) != 0)
        return "its folder " + folder + " does not exist";
    if (!S_ISDIR(info.st_mode))
        return folder + " is not a folder";
    return "the path cannot be resolved";
}

// The template collection sorted by ShellSort2 through these.
TemplateDesc gHeldDesc;
// Follows the handle anew at each call; the pointer is good only while the block stays put, which
// is why IACreturnNameList locks it.
TemplateDesc* Templates() { return reinterpret_cast<TemplateDesc*>(*ChartFiller.handle); }

// A negative index stands for the holding slot gHeldDesc: (4, -1) saves element 4 there, and (-1,
// 2) writes it into slot 2.
void ScriptCopyProc(int32_t from, int32_t to)
{
    TemplateDesc* t = Templates();
    const TemplateDesc& source = from < 0 ? gHeldDesc : t[from];
    if (to < 0)
        gHeldDesc = source;
    else
        t[to] = source;
}

// Answers 1 when the name in slot index sorts after the held one, and 0 for equal names too. The
// names are Pascal strings, with the length in byte 0 and the characters from byte 1.
int16_t ScriptCompareProc(int32_t index)
{
    const TemplateDesc& slot = Templates()[index];
    return CompareText(slot.name + 1, gHeldDesc.name + 1, slot.name[0], gHeldDesc.name[0], nullptr) > 0;
}

}  // namespace

Boolean InAEHandler() { return gInAEHandler != 0; }

uint32_t UnshownAlertsSoFar() { return UnshownAlertCount(); }

OSErr PutUnshownAlertInReply(AppleEvent* reply, OSErr result, uint32_t alertsBefore)
{
    const std::string alert = UnshownAlertSince(alertsBefore);
    if (alert.empty() || !reply)
        return result;
    Size size = 0;
    // With no buffer and the wildcard type this only tests for presence: an 'errs' of any type or
    // length counts.
    if (AEGetParamPtr(reply, keyErrorString, typeWildCard, nullptr, nullptr, 0, &size) == noErr)
        return result;   // the handler said why in its own words
    AEPutParamPtr(reply, keyErrorString, typeIACText, alert.data(), Size(alert.size()));
    // An 'errn' already in the reply is kept. The code chosen here goes only into the reply; the
    // function still answers the handler's own result.
    if (AEGetParamPtr(reply, keyErrorNumber, typeWildCard, nullptr, nullptr, 0, &size) != noErr) {
        const int16_t code = result != noErr ? result : OSErr(errAEEventFailed);
        AEPutParamPtr(reply, keyErrorNumber, typeSInt16, &code, sizeof code);
    }
    return result;
}

bool AcceptableScriptPath(const std::string& path, std::string* why)
{
    std::string reason;
    if (path.empty() || path[0] != '/')
        reason = "it is not an absolute path";
    else if (path.size() >= PATH_MAX)
        reason = "it is longer than " + std::to_string(PATH_MAX - 1) + " bytes";
    else if (path.find('\0') != std::string::npos)
        reason = "it holds a NUL byte";
    // Checks one step between slashes at a time until a reason is found. "/a/../b" gives "", "a"
    // and "..", and is refused at the third. Empty steps from leading or doubled slashes pass, and
    // so does "..a", since only a whole step counts.
    for (size_t at = 0; reason.empty() && at < path.size();) {
        const size_t next = path.find('/', at);
        const std::string step = path.substr(at, next == std::string::npos ? std::string::npos : next - at);
        if (step == ".." || step == ".")
            reason = "it has a \"" + step + "\" step";
        if (next == std::string::npos)
            break;
        at = next + 1;
    }
    // Also written on success, when it becomes empty, so old words do not linger.
    if (why)
        *why = reason;
    return reason.empty();
}

void TextHandleToPString(Handle text, StringPtr out, int16_t capacity)
{
    const Size size = text ? GetHandleSize(text) : 0;
    // capacity includes the length byte: a 40-byte handle with capacity 32 gives 31 characters.
    const size_t count = size_t(std::max<Size>(0, std::min<Size>(size, Size(capacity) - 1)));
    if (count > 0)
        std::memcpy(out + 1, *text, count);
    out[0] = uint8_t(std::min<size_t>(count, 255));
}

Boolean IACpushpictparam(Handle data, AEKeyword key)
{
    return data && IACpushbinaryparam(data, typeIACPicture, key);
}

Boolean IACreturnpict(Handle data) { return ReturnData(data, typeIACPicture); }

Boolean IACreturnpdf(Handle data) { return ReturnData(data, FOUR_CHAR_CODE("PDF ")); }

Boolean IACreturnNameList()
{
    // Fills ChartFiller.handle and ChartCount, which the sort and the loop below read. The names
    // must be in the list before TossAllTemplates gives the collection up.
    if (!CollectAllChartTemplates(FilterText, 0))
        return false;
    const int32_t count = ChartCount;
    // The handle's former state is kept and put back, so a handle locked beforehand stays locked.
    // The lock holds the block still while references into it are used.
    const int8_t state = HGetState(ChartFiller.handle);
    HLock(ChartFiller.handle);
    ShellSort2(count, ScriptCopyProc, ScriptCompareProc);
    AEDescList list{typeNull, nullptr};
    OSErr err = AECreateList(nullptr, 0, false, &list);
    for (int32_t i = 0; i < count && err == noErr; ++i) {
        const TemplateDesc& desc = Templates()[i];
        // Index 0 appends, so the list keeps the sorted order.
        err = AEPutPtr(&list, 0, typeIACUTF8, desc.name + 1, desc.name[0]);
    }
    HSetState(ChartFiller.handle, state);
    TossAllTemplates();
    AppleEvent* const saved = IACglobals.event;
    // A list that lacks a name because of an error is never put into the reply.
    Boolean ok = err == noErr && AEPutParamDesc(IACglobals.reply, keyDirectObject, &list) == noErr;
    IACglobals.event = saved;
    AEDisposeDesc(&list);
    return ok;
}

int16_t IACGetFileParam(AEKeyword key, FSSpec* spec, std::string* path, std::string* refused)
{
    if (refused)
        refused->clear();
    FSSpec made{};
    DescType type = 0;
    Size size = 0;
    OSErr err = AEGetParamPtr(IACglobals.event, key, kTypeFSS, &type, &made, sizeof made, &size);
    // The size must be that of a whole FSSpec; any other size goes on to the text forms.
    if (err == noErr && size == Size(sizeof made)) {
        if (spec)
            *spec = made;
        if (path) {
            // A path that cannot be made leaves *path empty but the result is still
            // kFileParamMade, so callers that need the path must test it as well.
            FSRef ref{};
            UInt8 buffer[PATH_MAX];
            path->clear();
            if (FSpMakeFSRef(&made, &ref) == noErr && FSRefMakePath(&ref, buffer, sizeof buffer) == noErr)
                *path = reinterpret_cast<const char*>(buffer);
        }
        return kFileParamMade;
    }
    // Only an absent parameter ends here. One that does not convert to 'fss ' is read again below.
    if (err == errAEDescNotFound)
        return kFileParamMissing;
    AEDesc desc{typeNull, nullptr};
    // The wildcard keeps the sender's own type, so the test below judges what was really sent.
    err = AEGetParamDesc(IACglobals.event, key, typeWildCard, &desc);
    if (err != noErr)
        return kFileParamOtherError;
    if (desc.descriptorType != typeIACFileURLPath && desc.descriptorType != typeIACUTF8 &&
        desc.descriptorType != typeIACText) {
        ReturnFileParamError(key, "a '" + CodeText(desc.descriptorType) + "' value",
                             "a file is named by a 'file' or text value holding its absolute path", refused);
        AEDisposeDesc(&desc);
        return kFileParamUnresolved;
    }
    // Sized from the descriptor and not by a closing zero, so a NUL inside the path survives to be
    // refused by AcceptableScriptPath.
    std::string text(size_t(AEGetDescDataSize(&desc)), '\0');
    AEGetDescData(&desc, text.data(), Size(text.size()));
    AEDisposeDesc(&desc);
    if (text.empty())
        return kFileParamMissing;
    std::string why;
    if (!AcceptableScriptPath(text, &why)) {
        ReturnFileParamError(key, text, why + ": a file is named by an absolute path without \".\" or \"..\" steps",
                             refused);
        return kFileParamUnresolved;
    }
    err = FSPathMakeFSSpec(text.c_str(), &made);
    // fnfErr is let through because it means the folder was found and only the file is not there
    // yet, as for a new output file.
    if (err != noErr && err != fnfErr) {
        ReturnFileParamError(key, text, FolderProblem(text), refused);
        return kFileParamUnresolved;
    }
    if (spec)
        *spec = made;
    if (path)
        *path = text;
    return kFileParamMade;
}

// On an error other than a missing parameter, *value is left as it was.
Boolean IACgetoptenumparam(AEKeyword key, OSType* value)
{
    OSType code = 0;
    const OSErr err = AEGetParamPtr(IACglobals.event, key, typeIACEnumerated, nullptr, &code, sizeof code, nullptr);
    IACglobals.errorcode = err;
    if (err == errAEDescNotFound) {
        *value = 0;
        return true;
    }
    if (err != noErr) {
        OptionalError("enumerated constant", key);
        return false;
    }
    *value = code;
    return true;
}

Boolean IACgetopttextparam(AEKeyword key, Handle* text)
{
    *text = nullptr;
    AEDesc desc{typeNull, nullptr};
    const OSErr err = AEGetParamDesc(IACglobals.event, key, typeIACUTF8, &desc);
    IACglobals.errorcode = err;
    if (err == errAEDescNotFound)
        return true;
    if (err != noErr) {
        OptionalError("text", key);
        return false;
    }
    // Empty text gives a handle of size 0, not null, so a caller can tell it from a missing
    // parameter. Null with false here means that no handle could be allocated.
    const Size size = AEGetDescDataSize(&desc);
    *text = NewHandle(size);
    if (*text && size > 0)
        AEGetDescData(&desc, **text, size);
    AEDisposeDesc(&desc);
    return *text != nullptr;
}

Boolean IACgetoptshortparam(AEKeyword key, int16_t* value)
{
    int16_t n = 0;
    const OSErr err = AEGetParamPtr(IACglobals.event, key, typeIACShort, nullptr, &n, sizeof n, nullptr);
    // The caller gets 0 both for a missing parameter and for a 0 that was sent; only errorcode
    // tells them apart.
    IACglobals.errorcode = err;
    if (err == errAEDescNotFound) {
        *value = 0;
        return true;
    }
    if (err != noErr) {
        OptionalError("short", key);
        return false;
    }
    *value = n;
    return true;
}

Boolean IACgetoptRGBparam(AEKeyword key, RGBColor* color)
{
    AEDesc list{typeNull, nullptr};
    OSErr err = AEGetParamDesc(IACglobals.event, key, typeAEList, &list);
    if (err == errAEDescNotFound) {
        *color = RGBColor{0, 0, 0};
        IACglobals.errorcode = noErr;
        return true;
    }
    int32_t count = 0;
    // Each later step runs only while err is noErr, so the first failure reaches the single
    // dispose and report below.
    if (err == noErr)
        err = AECountItems(&list, &count);
    if (err == noErr && count != 3)
        err = errAEWrongDataType;
    // Read as 32-bit integers and narrowed at the end: 65535 stays, 65536 becomes 0.
    int32_t parts[3] = {0, 0, 0};
    for (int32_t i = 0; i < 3 && err == noErr; ++i)
        err = AEGetNthPtr(&list, i + 1, typeIACLong, nullptr, nullptr, &parts[i], sizeof parts[i], nullptr);
    AEDisposeDesc(&list);
    IACglobals.errorcode = err;
    if (err != noErr) {
        OptionalError("RGB color", key);
        return false;
    }
    *color = RGBColor{uint16_t(parts[0]), uint16_t(parts[1]), uint16_t(parts[2])};
    return true;
}

Boolean IACgetoptNullparam(AEKeyword key)
{
    Size size = 0;
    DescType type = 0;
    // Reads no value and leaves IACglobals.errorcode alone.
    return AEGetParamPtr(IACglobals.event, key, typeWildCard, &type, nullptr, 0, &size) == noErr;
}

int16_t IACdrivefilelist(Boolean (*visit)(const FSSpec* spec))
{
    AEDescList list{typeNull, nullptr};
    OSErr err = AEGetParamDesc(IACglobals.event, keyDirectObject, typeAEList, &list);
    int32_t count = 0;
    if (err == noErr)
        err = AECountItems(&list, &count);
    for (int32_t i = 1; i <= count && err == noErr; ++i) {
        // spec lives for one turn of the loop, so visit must copy what it wants to keep.
        FSSpec spec{};
        err = AEGetNthPtr(&list, i, kTypeFSS, nullptr, nullptr, &spec, sizeof spec, nullptr);
        if (err == noErr && !visit(&spec))
            err = -1;
    }
    AEDisposeDesc(&list);
    return err;
}
