// RequiredEvents.cpp - the required Apple events (see the header).
#include "shell/RequiredEvents.h"

#include "UI_Sources/UIFile/NavServices.h"
#include "chart/objects/ChartObjects.h"
#include "core/DocList.h"
#include "document/notebook/Notebook.h"
#include "framework/Alerts.h"
#include "framework/ClassMessages.h"
#include "framework/FileClass.h"
#include "framework/InputUtilities.h"
#include "shell/DocumentTypes.h"
#include "shell/EditCommands.h"
#include "shell/FileCommands.h"
#include "shell/MenuBar.h"
#include "shell/preferences/Preferences.h"
#include "shell/printing/Printing.h"
#include "shell/RecentItems.h"
#include "shell/scripting/ScriptingParameters.h"
#include "shell/scripting/ScriptingSuite.h"
#include "shell/Shell.h"
#include "shell/Startup.h"
#include "toolbox/display/DisplayBackend.h"
#include "toolbox/events/CarbonEvents.h"

#include <cctype>
#include <climits>
#include <cstring>
#include <string>

namespace {

// Answers the Apple events that start the application, open or print documents, and quit.
// InstallAppleEvents registers the handlers; open and print both run through DoOpenOrPrint, where
// ItemSpec turns each list item into a file spec, the type or extension decides whether it is
// wanted, and LoadNotebook opens it. Printing then goes through PrintFinderDocument, and the
// document is closed before the next one is loaded. ShowNoWindows is shared with the rest of the
// application: it is raised here for windowless printing, which also makes AddRecentItem leave the
// list alone, and DoOpenOrPrint lowers it at the end.
constexpr int16_t kOpenErrorMessage = 55;
constexpr uint16_t kCommandKeyMask = 0x100;
constexpr uint32_t kOpenCommand = FOUR_CHAR_CODE("open");
constexpr uint32_t kFinderPrintCommand = FOUR_CHAR_CODE("FNRP");
constexpr uint32_t kQuietPrintCommand = FOUR_CHAR_CODE("PTNO");
constexpr OSType kFinderSignature = FOUR_CHAR_CODE("FNDR");
constexpr DescType kTypeText = FOUR_CHAR_CODE("TEXT");

// One of the application's own modal dialogs or alerts is up.
bool InOurDialog() { return GetModalLoopWindow() != 0; }

// The file reference (FSSpec) of an absolute POSIX path; -43 for a relative or colon path, -1701 for one
// that does not name an existing file.
OSErr SpecOfPath(const std::string& path, FSSpec* spec)
{
    if (path.empty() || path[0] != '/' || path.size() >= PATH_MAX)
        return fnfErr;
    unsigned char name[256];
    // The buffer holds a length byte and up to 255 characters, so a path of 255 bytes still fits
    // and one of 256 takes the other route.
    if (path.size() > 255) {
        // FSMakeFSSpec takes one length-prefixed string: a longer path goes through its reference.
        FSRef ref{};
        Boolean folder = false;
        if (FSPathMakeRef(reinterpret_cast<const UInt8*>(path.c_str()), &ref, &folder) != noErr || folder)
            return errAEDescNotFound;
        return FSGetCatalogInfo(&ref, 0, nullptr, nullptr, spec, nullptr) == noErr ? OSErr(noErr)
                                                                                   : OSErr(errAEDescNotFound);
    }
    name[0] = static_cast<unsigned char>(path.size());
    std::memcpy(name + 1, path.data(), path.size());
    FSSpec made{};
    // FSMakeFSSpec reports fnfErr for a name that does not exist in an existing folder, so asking
    // for noErr demands an existing file. The caller's spec is written only on success.
    if (FSMakeFSSpec(0, 0, name, &made) != noErr)
        return errAEDescNotFound;
    *spec = made;
    return noErr;
}

// The item as a file reference: 'fss ' as it is, or an absolute path ('file', or text).
OSErr ItemSpec(const AEDescList* list, int32_t index, FSSpec* spec)
{
    DescType type = 0;
    Size size = 0;
    // Asks for a file spec first and lets the Apple Event Manager coerce. Only a failed coercion
    // leads on to the path forms; another error goes straight back.
    OSErr err = AEGetNthPtr(list, index, typeFSS, nullptr, &type, spec, sizeof(FSSpec), &size);
    if (err == noErr)
        return noErr;
    if (err != errAECoercionFail)
        return err;
    AEDesc item{typeNull, nullptr};
    err = AEGetNthDesc(list, index, typeWildCard, nullptr, &item);
    if (err != noErr)
        return err;
    if (item.descriptorType != kTypeText && item.descriptorType != typeIACUTF8 &&
        item.descriptorType != typeIACFileURLPath) {
        AEDisposeDesc(&item);
        // The same code as a failed coercion, which DoOpenOrPrint takes as an item to skip rather
        // than an error to show.
        return errAECoercionFail;
    }
    const Size length = AEGetDescDataSize(&item);
    std::string path(static_cast<size_t>(length), '\0');
    AEGetDescData(&item, path.data(), length);
    AEDisposeDesc(&item);
    // A zero byte would end the path early wherever it is used as a C string, naming a different
    // file from the one sent.
    if (path.find('\0') != std::string::npos)
        return errAEDescNotFound;
    if (!AcceptableScriptPath(path))
        return fnfErr;
    return SpecOfPath(path, spec);
}

// The reply's words for an event that carries a parameter its handler does not take.
void ReplyUnreadParameter(const AppleEvent* event, AppleEvent* reply)
{
    // The missed-keyword attribute exists only while a parameter is unread. Without it, or without
    // a reply to write into, nothing is added.
    AEKeyword missed = 0;
    AEEventID id = 0;
    if (!reply || AEGetAttributePtr(event, keyMissedKeywordAttr, typeType, nullptr, &missed, sizeof missed, nullptr) != noErr)
        return;
    AEGetAttributePtr(event, keyEventIDAttr, typeType, nullptr, &id, sizeof id, nullptr);
    // Spells a four-character code from its highest byte down: 0x71756974 becomes "quit".
    auto code = [](uint32_t c) { return std::string{char(c >> 24), char(c >> 16), char(c >> 8), char(c)}; };
    const std::string text = "'" + code(id) + "' takes no parameter '" + code(missed) + "'";
    AEPutParamPtr(reply, keyErrorString, typeIACText, text.data(), Size(text.size()));
}

// The name is a Pascal string: its first byte is the length, and the characters follow.
std::string SpecName(const FSSpec& spec) { return std::string(reinterpret_cast<const char*>(spec.name + 1), spec.name[0]); }

// The name ends in a full stop and three characters equal (ASCII case ignored) to the first three of a
// document-type list entry's extension.
bool ExtensionListed(const std::string& name)
{
    // The full stop must be exactly fourth from the end, so "a.htm" goes on to the list while
    // "a.html" is refused here.
    if (name.size() < 4 || name[name.size() - 4] != '.' || !gQVDocTypesHandle)
        return false;
    const Size size = GetHandleSize(gQVDocTypesHandle);
    if (size < 4)
        return false;
    const auto* bytes = reinterpret_cast<const uint8_t*>(*gQVDocTypesHandle);
    int32_t count;
    std::memcpy(&count, bytes, 4);
    // The handle holds a 32-bit count and then the entries, from offset 4. A negative count, or
    // one that needs more bytes than the handle has, rejects the whole list before an entry is
    // read.
    if (count < 0 || Size(4 + count * Size(sizeof(QVTypeElem))) > size)
        return false;
    auto upper = [](char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); };
    for (int32_t i = 0; i < count; ++i) {
        const auto* entry = reinterpret_cast<const QVTypeElem*>(bytes + 4 + i * sizeof(QVTypeElem));
        bool same = true;
        // A zero within the first three characters ends the match, so shorter extensions never
        // fit. Longer ones match by their start: an entry "html" accepts "a.htm".
        for (int k = 0; k < 3 && same; ++k)
            same = entry->extension[k] != 0 && upper(entry->extension[k]) == upper(name[name.size() - 3 + k]);
        if (same)
            return true;
    }
    return false;
}

bool TypeOpenable(const FileParamRec& record, OSType type)
{
    // At most 16 entries are read, whatever count the record gives; zero or a negative count
    // matches nothing.
    const int16_t count = std::min<int16_t>(record.typeCount, 16);
    for (int16_t i = 0; i < count; ++i)
        if (record.typeList[i] == type)
            return true;
    return false;
}

}  // namespace

Boolean InitSystem7()
{
    if (Features->appleEventAttributes == 0)
        return true;
    return InstallAppleEvents();
}

Boolean InstallAppleEvents()
{
    const struct {
        AEEventID id;
        AEEventHandlerProcPtr handler;
    } handlers[] = {{kAEOpenApplication, AnsweredInWords<HandleOpenApp>},
                    {kAEOpenDocuments, AnsweredInWords<HandleOpenDoc>},
                    {kAEPrintDocuments, AnsweredInWords<HandlePrintDoc>},
                    {kAEQuitApplication, AnsweredInWords<HandleQuit>}};
    // Stops at the first failure; handlers installed before it stay in place. The final false puts
    // them in the application's own table, not the system's.
    for (const auto& h : handlers)
        if (AEInstallEventHandler(kCoreEventClass, h.id, NewAEEventHandlerUPP(h.handler), nullptr, false) != noErr)
            return false;
    return InstallHandlers() == 0;
}

OSErr CheckRequiredParms(const AppleEvent* event)
{
    DescType type = 0;
    Size size = 0;
    // Only the attribute's presence matters, so no buffer is passed. Finding it means that some
    // parameter was not read, hence the inverted answers below. A handler must read its own
    // parameters before this call, or they count as missed.
    const OSErr err = AEGetAttributePtr(event, keyMissedKeywordAttr, typeWildCard, &type, nullptr, 0, &size);
    if (err == errAEDescNotFound)
        return noErr;
    if (err == noErr)
        return errAEEventNotHandled;
    return err;
}

OSErr HandleOpenApp(const AppleEvent* event, AppleEvent*, SRefCon)
{
    if (InOurDialog())
        return errAEEventNotHandled;
    // An unread parameter does not stop the launch; only other errors do.
    if (const OSErr err = CheckRequiredParms(event); err != noErr && err != errAEEventNotHandled)
        return err;
    // Holding the Command key at launch brings up Open instead of a new document.
    if (GetModKeys() & kCommandKeyMask)
        OpenItemDo(kOpenCommand);
    else
        NewItemDo(kNewCommand);
    return noErr;
}

OSErr HandleOpenDoc(const AppleEvent* event, AppleEvent* reply, SRefCon refcon)
{
    return DoOpenOrPrint(event, reply, refcon, false);
}

OSErr HandlePrintDoc(const AppleEvent* event, AppleEvent* reply, SRefCon refcon)
{
    return DoOpenOrPrint(event, reply, refcon, true);
}

OSErr DoOpenOrPrint(const AppleEvent* event, AppleEvent*, SRefCon, Boolean print)
{
    if (InOurDialog())
        return errAEEventNotHandled;
    // Decided before anything is loaded: with no document window up, the whole print request runs
    // without windows.
    if (print && !GetCurrentDocumentWindow())
        ShowNoWindows = 1;
    bool fromFinder = false;
    if (print) {
        // The sender's signature: only the desktop's own requests show the print dialog. Requests carry
        // no process here, so none comes from it.
        DescType type = 0;
        Size size = 0;
        OSType sender = 0;
        if (AEGetAttributePtr(event, keyAddressAttr, typeType, &type, &sender, sizeof sender, &size) == noErr)
            fromFinder = sender == kFinderSignature;
    }
    AEDescList list{typeNull, nullptr};
    int32_t count = 0;
    // The direct parameter is read before the check, which would otherwise report it as unread.
    OSErr err = AEGetParamDesc(event, keyDirectObject, typeAEList, &list);
    if (err == noErr)
        err = CheckRequiredParms(event);
    if (err == noErr)
        err = AECountItems(&list, &count);
    if (err != noErr) {
        ErrorNumAlert(kOpenErrorMessage, err);
        // Keeps the loop from running while the clean-up below still happens; err stays as the
        // answer.
        count = 0;
    }
    // Apple event lists count from 1.
    for (int32_t index = 1; index <= count; ++index) {
        FSSpec spec{};
        err = ItemSpec(&list, index, &spec);
        if (err == errAECoercionFail) {
            // Cleared so that a skipped last item does not become the answer to the whole event.
            err = noErr;   // neither a file nor a path: skipped
            continue;
        }
        if (err != noErr) {
            ErrorNumAlert(kOpenErrorMessage, err);
            break;
        }
        FileParamRec record{};
        DataWindClass(kMsgGetFilingInfo, 0, &record);
        record.spec = spec;
        record.quiet = 1;
        if (!FileClass(kMsgGetFileInfo, 0, &record))
            continue;
        // The Finder type is tried first, and the name decides only when the type is not in the
        // list. A file that passes neither test is skipped without an alert.
        if (!TypeOpenable(record, record.finderInfo.fdType) && !ExtensionListed(SpecName(spec)))
            continue;
        if (!LoadNotebook(&record))
            break;   // the reader said why in its own alert
        AddRecentItem(&record.spec);
        if (print) {
            Stop_Watch(0);
            PrintFinderDocument(fromFinder);
            // Each printed document is closed before the next is loaded, so that one does not pile
            // up behind another.
            CloseNotebookDo(static_cast<uint32_t>(-1));
            global_NoteBook = 0;
        }
    }
    AEDisposeDesc(&list);
    // Also reached after an error or a break, so the windowless state does not outlast the
    // request.
    ShowNoWindows = 0;
    return err;
}

int16_t PrintFinderDocument(Boolean fromFinder)
{
    const uint32_t command = fromFinder ? kFinderPrintCommand : kQuietPrintCommand;
    if (!currentPrefs)
        return 1;
    // Only the current-page bit is cleared for the print; the whole word is put back afterwards.
    const uint32_t saved = (**currentPrefs).printOptions;
    (**currentPrefs).printOptions &= ~kPrintOptionCurrentPage;
    const int16_t page = GetFirstDrawing(kCategoryPage);
    // A document without a drawing page prints nothing, and the answer is still 1.
    if (page >= 1) {
        const DocWindow window = GetCurrentDocumentWindow();
        SetFrontSheet(window, GetCurrentNoteBook(), SheetRef{page, kSheetDrawing});
        Str255 title{};
        // The size is checked before the record is read; if it is too small the title stays empty.
        // Copying the title avoids passing on a pointer into a relocatable block.
        if (Handle notebook = GetCurrentNoteBook(); notebook && GetHandleSize(notebook) >= Size(sizeof(NoteBookRec)))
            std::memcpy(title, reinterpret_cast<const NoteBookRec*>(*notebook)->title, sizeof title);
        QVIntlSetWTitle(window, title);
        ShowNoWindows = 1;
        PrintItemDo(command);
    }
    // Tested and dereferenced afresh, because the print command has run in between.
    if (currentPrefs)
        (**currentPrefs).printOptions = saved;
    return 1;
}

OSErr HandleQuit(const AppleEvent* event, AppleEvent* reply, SRefCon)
{
    if (InOurDialog()) {
        SysBeep(1);
        return errAEEventNotHandled;
    }
    // Stricter than opening: any unread parameter refuses the quit, and the reply names it.
    if (const OSErr err = CheckRequiredParms(event); err != noErr) {
        if (err == errAEEventNotHandled)
            ReplyUnreadParameter(event, reply);
        return err;
    }
    QuitItemDo();
    // notDone still set after the Quit command means that the application is to go on, so the
    // event loop is ended only when it is clear.
    if (notDone)
        return userCanceledErr;
    QuitApplicationEventLoop();
    return noErr;
}
