// NavigationTest.cpp - the file chooser on the headless backend: scripted open, save and folder replies
// as FSRefs, cancels, type lists and filters, replacing, the questions, and the event procedure's calls.
#include "toolbox/files/Navigation.h"

#include "tests/support/ScratchFiles.h"
#include "toolbox/cf/CFArray.h"
#include "toolbox/controls/Controls.h"
#include "toolbox/dialogs/Dialogs.h"
#include "toolbox/display/headless/HeadlessDisplay.h"
#include "toolbox/display/headless/HeadlessModalScript.h"
#include "toolbox/events/Events.h"
#include "toolbox/windows/Nibs.h"
#include "toolbox/windows/Windows.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

using test_support::ScratchFolder;

std::vector<std::string> gFailures;

class Navigation : public ::testing::Test {
protected:
    void SetUp() override
    {
        gFailures.clear();
        HeadlessResetInput();
        HeadlessSetFailureProc([](const std::string& message) { gFailures.push_back(message); });
        for (const char* name : {"a.pdf", "b.txt", "C.PDF", ".hidden.pdf", "locked.pdf"})
            std::ofstream(dir.Path(name)) << name;
        chmod(dir.Path("locked.pdf").c_str(), 0444);
        mkdir(dir.Path("sub").c_str(), 0755);
    }
    void TearDown() override
    {
        HeadlessSetFailureProc(nullptr);
        HeadlessResetInput();
    }
    ScratchFolder dir{"files-nav"};
};

std::string PathOf(const FSRef& ref)
{
    UInt8 path[4096];
    EXPECT_EQ(FSRefMakePath(&ref, path, sizeof path), noErr);
    return reinterpret_cast<const char*>(path);
}

// The reply's items as paths.
std::vector<std::string> Selection(const NavReplyRecord& reply)
{
    int32_t count = 0;
    EXPECT_EQ(AECountItems(&reply.selection, &count), noErr);
    std::vector<std::string> paths;
    for (int32_t i = 1; i <= count; ++i) {
        FSRef ref{};
        DescType type = 0;
        Size size = 0;
        EXPECT_EQ(AEGetNthPtr(&reply.selection, i, typeFSRef, nullptr, &type, &ref, sizeof ref, &size), noErr);
        EXPECT_EQ(type, typeFSRef);
        EXPECT_EQ(size, static_cast<Size>(sizeof ref));
        paths.push_back(PathOf(ref));
    }
    return paths;
}

NavTypeListHandle TypeList(std::vector<OSType> types)
{
    NavTypeListHandle list(NewHandleClear(static_cast<Size>(8 + 4 * types.size())));
    (*list)->componentSignature = FOUR_CHAR_CODE("VAZ7");
    (*list)->osTypeCount = static_cast<int16_t>(types.size());
    std::memcpy((*list)->osType, types.data(), 4 * types.size());
    return list;
}

NavDialogRef GetFileDialog(NavTypeListHandle types, NavObjectFilterProcPtr filter = nullptr, void* data = nullptr,
                           NavEventProcPtr events = nullptr)
{
    NavDialogRef dialog = nullptr;
    EXPECT_EQ(NavCreateGetFileDialog(nullptr, types, events, nullptr, filter, data, &dialog), noErr);
    return dialog;
}

TEST_F(Navigation, ScriptedOpenRepliesReachTheCallerAsFSRefs)
{
    NavDialogRef dialog = GetFileDialog(nullptr);
    HeadlessScriptModal(HeadlessModal().Reply({dir.Path("a.pdf"), dir.Path("b.txt")}));
    ASSERT_EQ(NavDialogRun(dialog), noErr);
    EXPECT_EQ(NavDialogGetUserAction(dialog), kNavUserActionOpen);
    NavReplyRecord reply{};
    ASSERT_EQ(NavDialogGetReply(dialog, &reply), noErr);
    EXPECT_TRUE(reply.validRecord);
    EXPECT_FALSE(reply.replacing);
    EXPECT_EQ(Selection(reply), (std::vector<std::string>{dir.Path("a.pdf"), dir.Path("b.txt")}));

    // The same items as FSSpecs; no item 0 or 3.
    FSSpec spec{};
    ASSERT_EQ(AEGetNthPtr(&reply.selection, 2, typeFSS, nullptr, nullptr, &spec, sizeof spec, nullptr), noErr);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(spec.name + 1), spec.name[0]), "b.txt");
    for (int32_t bad : {0, 3})
        EXPECT_EQ(AEGetNthPtr(&reply.selection, bad, typeFSRef, nullptr, nullptr, &spec, sizeof spec, nullptr),
                  errAEIllegalIndex);
    EXPECT_EQ(AEGetNthPtr(&reply.selection, 1, typeChar, nullptr, nullptr, &spec, sizeof spec, nullptr),
              errAECoercionFail);
    EXPECT_EQ(NavDisposeReply(&reply), noErr);
    EXPECT_EQ(+reply.selection.descriptorType, DescType(typeNull));

    // Without kNavAllowMultipleFiles two files are refused.
    NavDialogCreationOptions options;
    NavGetDefaultDialogCreationOptions(&options);
    options.optionFlags &= ~kNavAllowMultipleFiles;
    options.message = CFStringCreateWithCString(nullptr, "Open a chart", kCFStringEncodingUTF8);
    NavDialogRef single = nullptr;
    ASSERT_EQ(NavCreateGetFileDialog(&options, nullptr, nullptr, nullptr, nullptr, nullptr, &single), noErr);
    CFRelease(options.message);
    HeadlessScriptModal(HeadlessModal().Reply({dir.Path("a.pdf"), dir.Path("b.txt")}));
    ASSERT_EQ(NavDialogRun(single), noErr);
    EXPECT_EQ(NavDialogGetReply(single, &reply), userCanceledErr);
    ASSERT_EQ(gFailures.size(), 1u);
    EXPECT_NE(gFailures[0].find("Open a chart"), std::string::npos) << gFailures[0];
    NavDialogDispose(single);
    NavDialogDispose(dialog);
}

TEST_F(Navigation, CancelAndUnscriptedAnswerUserCanceled)
{
    NavDialogRef dialog = GetFileDialog(nullptr);
    NavReplyRecord reply{};
    EXPECT_EQ(NavDialogGetReply(dialog, &reply), paramErr) << "no reply before a run";
    HeadlessScriptModal(HeadlessModal().Cancel());
    ASSERT_EQ(NavDialogRun(dialog), noErr);
    EXPECT_EQ(NavDialogGetUserAction(dialog), kNavUserActionCancel);
    EXPECT_EQ(NavDialogGetReply(dialog, &reply), userCanceledErr);
    EXPECT_FALSE(reply.validRecord);
    EXPECT_TRUE(gFailures.empty());

    ASSERT_EQ(NavDialogRun(dialog), noErr);
    EXPECT_EQ(NavDialogGetReply(dialog, &reply), userCanceledErr);
    ASSERT_EQ(gFailures.size(), 1u);
    EXPECT_NE(gFailures[0].find("unscripted file chooser"), std::string::npos) << gFailures[0];
    NavDialogDispose(dialog);

    // With no chooser slot nothing can be chosen.
    DisplayBackendRec none = kHeadlessDisplay;
    none.RunFileChooser = nullptr;
    SetDisplayBackend(&none);
    dialog = GetFileDialog(nullptr);
    HeadlessScriptModal(HeadlessModal().Reply({dir.Path("a.pdf")}));
    ASSERT_EQ(NavDialogRun(dialog), noErr);
    EXPECT_EQ(NavDialogGetReply(dialog, &reply), userCanceledErr);
    SetDisplayBackend(nullptr);
    NavDialogDispose(dialog);
}

Boolean HideLocked(AEDesc* item, void* info, void* data, NavFilterModes)
{
    ++*static_cast<int*>(data);
    EXPECT_EQ(item->descriptorType, typeFSS);
    const auto* about = static_cast<const NavFileOrFolderInfo*>(info);
    return about->isFolder || !about->fileInfo.locked;
}

TEST_F(Navigation, ATypeListAndAFilterDecideWhatIsOffered)
{
    int filterCalls = 0;
    NavTypeListHandle pdfs = TypeList({FOUR_CHAR_CODE("PDF ")});
    NavDialogRef dialog = GetFileDialog(pdfs, HideLocked, &filterCalls);
    const struct {
        const char* name;
        bool offered;
        bool browseOnly;
    } cases[] = {
        {"a.pdf", true, false},   {"C.PDF", true, false},     {"b.txt", false, false},
        {".hidden.pdf", false, false}, {"locked.pdf", false, false}, {"sub", true, true},
        {"missing.pdf", false, false},
    };
    for (const auto& c : cases) {
        Boolean browseOnly = false;
        EXPECT_EQ(bool(NavDialogOffersItem(dialog, dir.Path(c.name).c_str(), &browseOnly)), c.offered) << c.name;
        EXPECT_EQ(bool(browseOnly), c.browseOnly) << c.name;
    }
    EXPECT_EQ(filterCalls, 3) << "asked of the pdfs only: a, C, locked";

    // A file the dialog does not offer is not taken.
    HeadlessScriptModal(HeadlessModal().Reply({dir.Path("b.txt")}));
    ASSERT_EQ(NavDialogRun(dialog), noErr);
    NavReplyRecord reply{};
    EXPECT_EQ(NavDialogGetReply(dialog, &reply), userCanceledErr);
    ASSERT_EQ(gFailures.size(), 1u);
    EXPECT_NE(gFailures[0].find("does not offer"), std::string::npos) << gFailures[0];
    HeadlessScriptModal(HeadlessModal().Reply({dir.Path("C.PDF")}));
    ASSERT_EQ(NavDialogRun(dialog), noErr);
    ASSERT_EQ(NavDialogGetReply(dialog, &reply), noErr);
    EXPECT_EQ(Selection(reply), std::vector<std::string>{dir.Path("C.PDF")});
    NavDisposeReply(&reply);
    NavDialogDispose(dialog);

    // '????' offers every type; hidden names only when asked for.
    NavTypeListHandle any = TypeList({FOUR_CHAR_CODE("VAZ7"), kNavAnyFileType});
    NavDialogCreationOptions options;
    NavGetDefaultDialogCreationOptions(&options);
    options.optionFlags |= kNavAllowInvisibleFiles;
    ASSERT_EQ(NavCreateGetFileDialog(&options, any, nullptr, nullptr, nullptr, nullptr, &dialog), noErr);
    EXPECT_TRUE(NavDialogOffersItem(dialog, dir.Path("b.txt").c_str(), nullptr));
    EXPECT_TRUE(NavDialogOffersItem(dialog, dir.Path(".hidden.pdf").c_str(), nullptr));
    NavDialogDispose(dialog);
    DisposeHandle(pdfs);
    DisposeHandle(any);
}

TEST_F(Navigation, ChooseFolderRepliesWithTheFolder)
{
    NavDialogRef dialog = nullptr;
    ASSERT_EQ(NavCreateChooseFolderDialog(nullptr, nullptr, nullptr, nullptr, &dialog), noErr);
    HeadlessScriptModal(HeadlessModal().Reply({dir.Path("a.pdf")}));
    HeadlessScriptModal(HeadlessModal().Reply({dir.Path("sub")}));
    ASSERT_EQ(NavDialogRun(dialog), noErr);
    NavReplyRecord reply{};
    EXPECT_EQ(NavDialogGetReply(dialog, &reply), userCanceledErr) << "a file is no folder";
    EXPECT_EQ(gFailures.size(), 1u);
    ASSERT_EQ(NavDialogRun(dialog), noErr);
    EXPECT_EQ(NavDialogGetUserAction(dialog), kNavUserActionChoose);
    ASSERT_EQ(NavDialogGetReply(dialog, &reply), noErr);
    EXPECT_EQ(Selection(reply), std::vector<std::string>{dir.Path("sub")});
    NavDisposeReply(&reply);
    NavDialogDispose(dialog);
}

NavDialogRef PutDialog(const char* proposed, NavDialogOptionFlags extra = 0)
{
    NavDialogCreationOptions options;
    NavGetDefaultDialogCreationOptions(&options);
    options.optionFlags |= extra;
    options.saveFileName = CFStringCreateWithCString(nullptr, proposed, kCFStringEncodingUTF8);
    NavDialogRef dialog = nullptr;
    EXPECT_EQ(NavCreatePutFileDialog(&options, FOUR_CHAR_CODE("QVU7"), FOUR_CHAR_CODE("VAZ7"), nullptr, nullptr,
                                     &dialog),
              noErr);
    CFRelease(options.saveFileName);
    return dialog;
}

TEST_F(Navigation, SaveRepliesTheFolderAndNameAndAsksBeforeReplacing)
{
    NavDialogRef dialog = PutDialog("Report.qv7");
    unsigned char name[256];
    ASSERT_EQ(NavCustomControl(dialog, kNavCtlGetEditFileName, name), noErr);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(name + 1), name[0]), "Report.qv7");

    HeadlessScriptModal(HeadlessModal().Reply({dir.Path("new.qv7")}));
    ASSERT_EQ(NavDialogRun(dialog), noErr);
    EXPECT_EQ(NavDialogGetUserAction(dialog), kNavUserActionSaveAs);
    NavReplyRecord reply{};
    ASSERT_EQ(NavDialogGetReply(dialog, &reply), noErr);
    EXPECT_EQ(Selection(reply), std::vector<std::string>{dir.Path()});
    EXPECT_EQ(CFStringToUTF8(reply.saveFileName), "new.qv7");
    EXPECT_FALSE(reply.replacing);
    EXPECT_EQ(NavCompleteSave(&reply, kNavTranslateInPlace), noErr);
    NavDisposeReply(&reply);
    EXPECT_EQ(NavCompleteSave(&reply, kNavTranslateInPlace), paramErr);
    EXPECT_TRUE(gFailures.empty());

    // Onto an existing file: the next script answers the replace question.
    struct Case {
        HeadlessModal answer;
        bool replaced;
    };
    const Case cases[] = {{HeadlessModal().Return(), true}, {HeadlessModal().Answer(1), true},
                          {HeadlessModal().Escape(), false}, {HeadlessModal().Answer(2), false}};
    for (const Case& c : cases) {
        HeadlessResetInput();
        HeadlessScriptModal(HeadlessModal().Reply({dir.Path("a.pdf")}));
        HeadlessScriptModal(c.answer);
        ASSERT_EQ(NavDialogRun(dialog), noErr);
        EXPECT_EQ(HeadlessPendingModalScripts(), 0u);
        const std::vector<HeadlessModalOpening> log = HeadlessModalLog();
        ASSERT_EQ(log.size(), 2u);
        EXPECT_EQ(log[1].title, "replace question");
        EXPECT_NE(log[1].text.find("\"a.pdf\" already exists"), std::string::npos) << log[1].text;
        const OSStatus got = NavDialogGetReply(dialog, &reply);
        if (c.replaced) {
            ASSERT_EQ(got, noErr);
            EXPECT_TRUE(reply.replacing);
            EXPECT_EQ(CFStringToUTF8(reply.saveFileName), "a.pdf");
            NavDisposeReply(&reply);
        } else {
            EXPECT_EQ(got, userCanceledErr);
        }
    }
    EXPECT_TRUE(gFailures.empty());

    // An unscripted question is reported and cancels; kNavDontConfirmReplacement asks nothing.
    HeadlessScriptModal(HeadlessModal().Reply({dir.Path("a.pdf")}));
    ASSERT_EQ(NavDialogRun(dialog), noErr);
    EXPECT_EQ(NavDialogGetReply(dialog, &reply), userCanceledErr);
    ASSERT_EQ(gFailures.size(), 1u);
    EXPECT_NE(gFailures[0].find("unscripted replace question"), std::string::npos) << gFailures[0];
    NavDialogDispose(dialog);
    dialog = PutDialog("x", kNavDontConfirmReplacement);
    HeadlessScriptModal(HeadlessModal().Reply({dir.Path("a.pdf")}));
    ASSERT_EQ(NavDialogRun(dialog), noErr);
    ASSERT_EQ(NavDialogGetReply(dialog, &reply), noErr);
    EXPECT_TRUE(reply.replacing);
    NavDisposeReply(&reply);

    // Nowhere to save: a missing folder, a folder's own name.
    for (const std::string& bad : {dir.Path("none/x.qv7"), dir.Path("sub")}) {
        HeadlessScriptModal(HeadlessModal().Reply({bad}));
        ASSERT_EQ(NavDialogRun(dialog), noErr);
        EXPECT_EQ(NavDialogGetReply(dialog, &reply), userCanceledErr) << bad;
    }
    NavDialogDispose(dialog);
}

struct EventLog {
    std::vector<NavEventCallbackMessage> selectors;
    NavEventCallbackMessage cancelAt = -1;
};

void LogEvents(NavEventCallbackMessage selector, NavCBRec* parms, void* data)
{
    auto* log = static_cast<EventLog*>(data);
    log->selectors.push_back(selector);
    if (selector == kNavCBCustomize && parms->customRect.bottom == 0 && parms->customRect.right == 0) {
        parms->customRect.bottom = static_cast<int16_t>(parms->customRect.top + 40);
        parms->customRect.right = static_cast<int16_t>(parms->customRect.left + 400);
    }
    if (selector == kNavCBStart) {
        EXPECT_EQ(parms->customRect.right, kNavCustomAreaLeft + 400) << "the area asked for is kept";
    }
    if (selector == log->cancelAt)
        NavCustomControl(parms->context, kNavCtlCancel, nullptr);
}

TEST_F(Navigation, TheEventProcedureHearsTheRunAndMayCancelIt)
{
    EventLog log;
    NavDialogRef dialog = GetFileDialog(nullptr, nullptr, &log, LogEvents);
    HeadlessScriptModal(HeadlessModal().Reply({dir.Path("a.pdf")}));
    ASSERT_EQ(NavDialogRun(dialog), noErr);
    EXPECT_EQ(log.selectors, (std::vector<NavEventCallbackMessage>{kNavCBCustomize, kNavCBStart, kNavCBAdjustRect,
                                                                   kNavCBAccept, kNavCBUserAction, kNavCBTerminate}))
        << "the area asked for is placed once";
    NavReplyRecord reply{};
    ASSERT_EQ(NavDialogGetReply(dialog, &reply), noErr);
    NavDisposeReply(&reply);

    // Cancelled on accepting (a locked file the caller will not overwrite, say): no reply.
    log = EventLog{{}, kNavCBAccept};
    HeadlessScriptModal(HeadlessModal().Reply({dir.Path("a.pdf")}));
    ASSERT_EQ(NavDialogRun(dialog), noErr);
    EXPECT_EQ(NavDialogGetUserAction(dialog), kNavUserActionCancel);
    EXPECT_EQ(NavDialogGetReply(dialog, &reply), userCanceledErr);

    // Cancelled at the start: the chooser never shows, its script stays queued.
    log = EventLog{{}, kNavCBStart};
    HeadlessScriptModal(HeadlessModal().Reply({dir.Path("a.pdf")}));
    ASSERT_EQ(NavDialogRun(dialog), noErr);
    EXPECT_EQ(HeadlessPendingModalScripts(), 1u);
    EXPECT_EQ(log.selectors, (std::vector<NavEventCallbackMessage>{kNavCBCustomize, kNavCBStart, kNavCBUserAction,
                                                                   kNavCBTerminate}));
    EXPECT_EQ(NavDialogGetReply(dialog, &reply), userCanceledErr);
    NavDialogDispose(dialog);
}

// A save dialog's custom area with the version-6 check box {'cmpd', 100}: each click toggles it and, as
// the break-link area does, a click on {'cmpd', 101} cancels the dialog.
struct CustomArea {
    int32_t choice = 0;            // the box's state when the dialog ended
    std::vector<Point> clicks;     // global, as the events gave them
    std::vector<Rect> boxes;       // the box's global bounds at each click
    WindowRef window = 0;
};

void CustomAreaEvents(NavEventCallbackMessage selector, NavCBRec* parms, void* data)
{
    auto* area = static_cast<CustomArea*>(data);
    ControlRef box = 0;
    const ControlID boxID = {FOUR_CHAR_CODE("cmpd"), 100};
    switch (selector) {
    case kNavCBCustomize:
        parms->customRect.bottom = static_cast<int16_t>(parms->customRect.top + 40);
        parms->customRect.right = static_cast<int16_t>(parms->customRect.left + 400);
        break;
    case kNavCBStart: {
        area->window = parms->window;
        ASSERT_NE(parms->window, 0u);
        EXPECT_EQ(NavDialogGetWindow(parms->context), parms->window);
        const Rect boxBounds = {10, 20, 28, 200}, cancelBounds = {10, 300, 30, 380};
        ControlRef cancel = 0;
        ASSERT_EQ(CreateCheckBoxControl(parms->window, &boxBounds, nullptr, 0, false, &box), noErr);
        SetControlID(box, &boxID);
        ASSERT_EQ(CreatePushButtonControl(parms->window, &cancelBounds, nullptr, &cancel), noErr);
        const ControlID cancelID = {FOUR_CHAR_CODE("cmpd"), 101};
        SetControlID(cancel, &cancelID);
        break;
    }
    case kNavCBEvent: {
        const auto* event = static_cast<const EventRecord*>(parms->eventData.eventDataParms);
        ASSERT_NE(event, nullptr);
        EXPECT_EQ(event->what, mouseDown);
        area->clicks.push_back(event->where);
        ASSERT_EQ(GetControlByID(parms->window, &boxID, &box), noErr);
        Rect bounds, content;
        GetControlBounds(box, &bounds);
        GetWindowBounds(parms->window, kWindowContentRgn, &content);
        area->boxes.push_back(Rect{static_cast<int16_t>(bounds.top + content.top),
                                   static_cast<int16_t>(bounds.left + content.left),
                                   static_cast<int16_t>(bounds.bottom + content.top),
                                   static_cast<int16_t>(bounds.right + content.left)});
        const Rect& b = area->boxes.back();
        if (event->where.v >= b.top && event->where.v < b.bottom && event->where.h >= b.left && event->where.h < b.right)
            SetControl32BitValue(box, 1 - GetControl32BitValue(box));
        else
            NavCustomControl(parms->context, kNavCtlCancel, nullptr);
        break;
    }
    case kNavCBTerminate:
        if (GetControlByID(parms->window, &boxID, &box) == noErr)
            area->choice = GetControl32BitValue(box);
        break;
    default: break;
    }
}

TEST_F(Navigation, CustomAreaControlsHearScriptedClicks)
{
    CustomArea area;
    NavDialogRef dialog = nullptr;
    ASSERT_EQ(NavCreatePutFileDialog(nullptr, FOUR_CHAR_CODE("QVU7"), FOUR_CHAR_CODE("VAZ7"), CustomAreaEvents, &area,
                                     &dialog),
              noErr);
    HeadlessScriptModal(HeadlessModal()
                            .ClickControl(FOUR_CHAR_CODE("cmpd"), 100)
                            .ClickControl(FOUR_CHAR_CODE("cmpd"), 100)
                            .ClickControl(FOUR_CHAR_CODE("cmpd"), 100)
                            .Reply({dir.Path("r.qv6")}));
    ASSERT_EQ(NavDialogRun(dialog), noErr);
    EXPECT_EQ(area.clicks.size(), 3u);
    EXPECT_EQ(area.choice, 1) << "three toggles";
    NavReplyRecord reply{};
    ASSERT_EQ(NavDialogGetReply(dialog, &reply), noErr);
    NavDisposeReply(&reply);
    EXPECT_EQ(NavDialogGetWindow(dialog), 0u) << "the area goes with the run";
    EXPECT_TRUE(gFailures.empty());

    // A click that cancels ends the dialog; a control the area lacks is reported.
    area = CustomArea{};
    HeadlessScriptModal(HeadlessModal()
                            .ClickControl(FOUR_CHAR_CODE("cmpd"), 7)
                            .ClickControl(FOUR_CHAR_CODE("cmpd"), 101)
                            .Reply({dir.Path("r.qv6")}));
    ASSERT_EQ(NavDialogRun(dialog), noErr);
    EXPECT_EQ(NavDialogGetReply(dialog, &reply), userCanceledErr);
    ASSERT_EQ(gFailures.size(), 1u);
    EXPECT_NE(gFailures[0].find("no custom control 7"), std::string::npos) << gFailures[0];
    NavDialogDispose(dialog);
}

// An open dialog's area made from item lists, as the layout-parts area is: the clicked item's number
// counted from the first custom item.
struct ItemListArea {
    std::vector<OSErr> adds;                  // NavCustomControl's answers: two lists, then a malformed one
    DialogItemIndex first = -1;
    DialogItemIndex count = 0;
    std::vector<DialogItemIndex> hits;        // 1-based from the first custom item
    Rect firstBox{};                          // the first custom item's rectangle in the area's window
};

Handle HandleOfBytes(const std::vector<uint8_t>& bytes)
{
    Handle h = NewHandle(static_cast<Size>(bytes.size()));
    std::memcpy(*h, bytes.data(), bytes.size());
    return h;
}

struct DITLItem {
    Rect r;
    uint8_t type;
    std::string title;
};

// A 'DITL' image: the count less one, then each item's reserved long, rectangle, type and title.
Handle DITL(const std::vector<DITLItem>& items)
{
    std::vector<uint8_t> b;
    auto put16 = [&b](int v) {
        b.push_back(uint8_t(uint16_t(v) >> 8));
        b.push_back(uint8_t(v));
    };
    put16(int(items.size()) - 1);
    for (const DITLItem& it : items) {
        b.insert(b.end(), 4, 0);
        for (int v : {it.r.top, it.r.left, it.r.bottom, it.r.right})
            put16(v);
        b.push_back(it.type);
        b.push_back(uint8_t(it.title.size()));
        b.insert(b.end(), it.title.begin(), it.title.end());
        if (it.title.size() & 1)
            b.push_back(0);
    }
    return HandleOfBytes(b);
}

void ItemListEvents(NavEventCallbackMessage selector, NavCBRec* parms, void* data)
{
    auto* area = static_cast<ItemListArea*>(data);
    switch (selector) {
    case kNavCBCustomize:
        parms->customRect.bottom = static_cast<int16_t>(parms->customRect.top + 40);
        parms->customRect.right = static_cast<int16_t>(parms->customRect.left + 400);
        break;
    case kNavCBStart: {
        Handle parts = DITL({{{5, 10, 25, 120}, ctrlItem + chkCtrl, "Templates"},
                             {{5, 130, 25, 240}, ctrlItem + chkCtrl, "Backgrounds"},
                             {{5, 250, 25, 390}, ctrlItem + chkCtrl, "Colours"}});
        Handle more = DITL({{{28, 10, 38, 120}, ctrlItem + btnCtrl, "More"}});
        Handle broken = HandleOfBytes({0x00, 0x05, 0x01});
        for (Handle list : {parts, more, broken}) {
            area->adds.push_back(NavCustomControl(parms->context, kNavCtlAddControlList, &list));
            DisposeHandle(list);   // the dialog keeps no reference to the caller's list
        }
        NavCustomControl(parms->context, kNavCtlGetFirstControlID, &area->first);
        area->count = CountDITL(GetDialogFromWindow(parms->window));
        GetDialogItem(GetDialogFromWindow(parms->window), DialogItemIndex(area->first + 1), nullptr, nullptr,
                      &area->firstBox);
        break;
    }
    case kNavCBEvent: {
        const auto* event = static_cast<const EventRecord*>(parms->eventData.eventDataParms);
        Rect content{};
        GetWindowBounds(parms->window, kWindowContentRgn, &content);
        const Point local = {static_cast<int16_t>(event->where.v - content.top),
                             static_cast<int16_t>(event->where.h - content.left)};
        const DialogItemIndex found = FindDialogItem(GetDialogFromWindow(parms->window), local);
        area->hits.push_back(found < area->first ? DialogItemIndex(-1) : DialogItemIndex(found - area->first + 1));
        break;
    }
    default: break;
    }
}

TEST_F(Navigation, ItemListsAddedToTheCustomAreaNumberTheirItemsFromTheFirst)
{
    ItemListArea area;
    NavDialogRef dialog = GetFileDialog(nullptr, nullptr, &area, ItemListEvents);
    HeadlessScriptModal(HeadlessModal()
                            .ClickControl(kDialogItemSignature, 3)
                            .ClickControl(kDialogItemSignature, 4)
                            .Reply({dir.Path("a.pdf")}));
    ASSERT_EQ(NavDialogRun(dialog), noErr);
    EXPECT_EQ(area.adds, (std::vector<OSErr>{noErr, noErr, paramErr})) << "a malformed list adds nothing";
    EXPECT_EQ(area.first, 0) << "FindDialogItem's number of the first added item";
    EXPECT_EQ(area.count, 4);
    EXPECT_EQ(area.hits, (std::vector<DialogItemIndex>{3, 4}));
    EXPECT_EQ(area.firstBox.top, kNavCustomAreaTop + 5) << "a list's rectangles count from the area's corner";
    EXPECT_EQ(area.firstBox.left, kNavCustomAreaLeft + 10);
    EXPECT_EQ(area.firstBox.right, kNavCustomAreaLeft + 120);
    EXPECT_TRUE(gFailures.empty());
    NavDialogDispose(dialog);

    // With no custom area there is nothing to add to.
    dialog = GetFileDialog(nullptr);
    HeadlessScriptModal(HeadlessModal().Reply({dir.Path("a.pdf")}));
    ASSERT_EQ(NavDialogRun(dialog), noErr);
    Handle list = DITL({{{0, 0, 20, 80}, ctrlItem + chkCtrl, "Link"}});
    EXPECT_EQ(NavCustomControl(dialog, kNavCtlAddControlList, &list), paramErr);
    DisposeHandle(list);
    NavDialogDispose(dialog);
}

// A save dialog's version-6 box made in a nib's window (here a plain window standing in for it) inside a
// pane: the pane moves into the custom area, the nib's window goes, and the box still answers clicks.
struct NibArea {
    WindowRef nibWindow = 0;
    OSStatus moved = 1;
    int32_t choice = -1;
};

void NibEvents(NavEventCallbackMessage selector, NavCBRec* parms, void* data)
{
    auto* area = static_cast<NibArea*>(data);
    const ControlID boxID = {FOUR_CHAR_CODE("cmpd"), 100};
    ControlRef box = 0;
    switch (selector) {
    case kNavCBCustomize: {
        const Rect nibBounds = {300, 300, 340, 700}, paneBounds = {0, 0, 40, 400}, boxBounds = {10, 20, 28, 200};
        CreateNewWindow(kDocumentWindowClass, kWindowNoAttributes, &nibBounds, &area->nibWindow);
        ControlRef pane = 0;
        CreateUserPaneControl(area->nibWindow, &paneBounds, kControlSupportsEmbedding, &pane);
        CreateCheckBoxControl(area->nibWindow, &boxBounds, nullptr, 0, false, &box);
        SetControlID(box, &boxID);
        EmbedControl(box, pane);
        const ControlID paneID = {FOUR_CHAR_CODE("cmpd"), 1};
        SetControlID(pane, &paneID);
        parms->customRect.bottom = static_cast<int16_t>(parms->customRect.top + 40);
        parms->customRect.right = static_cast<int16_t>(parms->customRect.left + 400);
        break;
    }
    case kNavCBStart: {
        const ControlID paneID = {FOUR_CHAR_CODE("cmpd"), 1};
        ControlRef pane = 0, root = 0;
        GetControlByID(area->nibWindow, &paneID, &pane);
        GetRootControl(parms->window, &root);
        area->moved = HIViewAddSubview(root, pane);
        DisposeWindow(area->nibWindow);
        break;
    }
    case kNavCBEvent:
        if (GetControlByID(parms->window, &boxID, &box) == noErr)
            SetControl32BitValue(box, 1 - GetControl32BitValue(box));
        break;
    case kNavCBTerminate:
        if (GetControlByID(parms->window, &boxID, &box) == noErr)
            area->choice = GetControl32BitValue(box);
        break;
    default: break;
    }
}

TEST_F(Navigation, ANibViewMovedIntoTheCustomAreaOutlivesItsWindow)
{
    NibArea area;
    NavDialogRef dialog = nullptr;
    ASSERT_EQ(NavCreatePutFileDialog(nullptr, FOUR_CHAR_CODE("QVU7"), FOUR_CHAR_CODE("VAZ7"), NibEvents, &area, &dialog),
              noErr);
    HeadlessScriptModal(HeadlessModal().ClickControl(FOUR_CHAR_CODE("cmpd"), 100).Reply({dir.Path("r.qv6")}));
    ASSERT_EQ(NavDialogRun(dialog), noErr);
    EXPECT_EQ(area.moved, noErr);
    EXPECT_EQ(area.choice, 1);
    EXPECT_TRUE(gFailures.empty()) << gFailures[0];
    NavDialogDispose(dialog);
}

// The show pop-up: a choice made while the dialog starts decides the offer, under the filter.
enum class How { None, General, Custom };
struct ShowChoice {
    How how = How::None;
    NavPopupMenuItem general = kNavAllKnownFiles;
    OSType custom = 0;
    OSErr answer = 1;
    std::vector<bool> offered;   // a.pdf, b.txt, d.bin, locked.pdf, as the chooser ran
    std::string dir;
};

void ShowChoiceEvents(NavEventCallbackMessage selector, NavCBRec* parms, void* data)
{
    auto* show = static_cast<ShowChoice*>(data);
    if (selector != kNavCBStart)
        return;
    if (show->how == How::General) {
        show->answer = NavCustomControl(parms->context, kNavCtlSelectAllType, &show->general);
    } else if (show->how == How::Custom) {
        NavMenuItemSpec spec{};
        spec.menuType = show->custom;
        show->answer = NavCustomControl(parms->context, kNavCtlSelectCustomType, &spec);
    }
    for (const char* name : {"a.pdf", "b.txt", "d.bin", "locked.pdf"})
        show->offered.push_back(NavDialogOffersItem(parms->context, (show->dir + "/" + name).c_str(), nullptr));
}

Boolean HideLockedFiles(AEDesc*, void* info, void*, NavFilterModes)
{
    return !static_cast<const NavFileOrFolderInfo*>(info)->fileInfo.locked;
}

TEST_F(Navigation, TheShowPopupOffersEveryFileOrOneTypeOfTheList)
{
    std::ofstream(dir.Path("d.bin")) << "no type";
    NavTypeListHandle types = TypeList({FOUR_CHAR_CODE("PDF "), FOUR_CHAR_CODE("TEXT")});
    const struct {
        How how;
        NavPopupMenuItem general;
        OSType custom;
        OSErr answer;
        std::vector<bool> offered;
        const char* why;
    } cases[] = {
        {How::None, 0, 0, 1, {true, true, false, false}, "the type list, under the filter"},
        {How::General, kNavAllReadableFiles, 0, noErr, {true, true, false, false}, "readable: the type list"},
        {How::General, kNavAllFiles, 0, noErr, {true, true, true, false}, "every type, the filter still says"},
        {How::General, 7, 0, paramErr, {true, true, false, false}, "no such choice"},
        {How::Custom, 0, FOUR_CHAR_CODE("TEXT"), noErr, {false, true, false, false}, "one type of the list"},
        {How::Custom, 0, FOUR_CHAR_CODE("QVU7"), paramErr, {true, true, false, false}, "a type not in the list"},
    };
    for (const auto& c : cases) {
        ShowChoice show;
        show.how = c.how;
        show.general = c.general;
        show.custom = c.custom;
        show.dir = dir.Path();
        NavDialogRef dialog = GetFileDialog(types, HideLockedFiles, &show, ShowChoiceEvents);
        HeadlessScriptModal(HeadlessModal().Cancel());
        ASSERT_EQ(NavDialogRun(dialog), noErr) << c.why;
        EXPECT_EQ(show.answer, c.answer) << c.why;
        EXPECT_EQ(show.offered, c.offered) << c.why;
        NavDialogDispose(dialog);
    }

    // A file of another type is taken while every file is shown; the next run shows the list again.
    ShowChoice show;
    show.how = How::General;
    show.general = kNavAllFiles;
    show.dir = dir.Path();
    NavDialogRef dialog = GetFileDialog(types, nullptr, &show, ShowChoiceEvents);
    HeadlessScriptModal(HeadlessModal().Reply({dir.Path("d.bin")}));
    ASSERT_EQ(NavDialogRun(dialog), noErr);
    NavReplyRecord reply{};
    ASSERT_EQ(NavDialogGetReply(dialog, &reply), noErr);
    EXPECT_EQ(Selection(reply), std::vector<std::string>{dir.Path("d.bin")});
    NavDisposeReply(&reply);
    show.how = How::None;
    HeadlessScriptModal(HeadlessModal().Cancel());
    ASSERT_EQ(NavDialogRun(dialog), noErr);
    EXPECT_FALSE(NavDialogOffersItem(dialog, dir.Path("d.bin").c_str(), nullptr));
    NavDialogDispose(dialog);

    // Only an open dialog has the pop-up.
    NavDialogRef save = nullptr;
    ASSERT_EQ(NavCreatePutFileDialog(nullptr, 0, 0, nullptr, nullptr, &save), noErr);
    NavPopupMenuItem all = kNavAllFiles;
    EXPECT_EQ(NavCustomControl(save, kNavCtlSelectAllType, &all), paramErr);
    NavDialogDispose(save);
    EXPECT_TRUE(gFailures.empty());
    DisposeHandle(types);
}

// The caller's own pop-up items (formats): its filter shows by the item chosen, which it hears chosen.
struct FormatChoice {
    std::string start;                 // chosen by name at Start
    OSErr startAnswer = 1;
    std::string current;               // the format the filter shows by
    std::vector<std::string> heard;    // names told by kNavCBPopupMenuSelect
};

void FormatEvents(NavEventCallbackMessage selector, NavCBRec* parms, void* data)
{
    auto* format = static_cast<FormatChoice*>(data);
    NavMenuItemSpec spec{};
    if (selector == kNavCBStart && !format->start.empty()) {
        spec.menuItemName[0] = uint8_t(format->start.size());
        std::memcpy(spec.menuItemName + 1, format->start.data(), format->start.size());
        format->startAnswer = NavCustomControl(parms->context, kNavCtlSelectCustomType, &spec);
        if (format->startAnswer == noErr)
            format->current = format->start;
    } else if (selector == kNavCBPopupMenuSelect) {
        const auto* chosen = static_cast<const NavMenuItemSpec*>(parms->eventData.eventDataParms);
        format->current.assign(reinterpret_cast<const char*>(chosen->menuItemName + 1), chosen->menuItemName[0]);
        format->heard.push_back(format->current);
    }
}

Boolean ShowByFormat(AEDesc* item, void*, void* data, NavFilterModes)
{
    FSSpec spec{};
    AEGetDescData(item, &spec, sizeof spec);
    const std::string name(reinterpret_cast<const char*>(spec.name + 1), spec.name[0]);
    const std::string& format = static_cast<FormatChoice*>(data)->current;
    const std::string tail = format == "PDF files" ? ".pdf" : format == "Text files" ? ".txt" : "";
    return !tail.empty() && name.size() > tail.size() && name.compare(name.size() - tail.size(), tail.size(), tail) == 0;
}

TEST_F(Navigation, TheCallersPopupItemsLeaveTheOfferToItsFilter)
{
    std::ofstream(dir.Path("d.bin")) << "no type";
    NavDialogCreationOptions options{};
    NavGetDefaultDialogCreationOptions(&options);
    CFStringRef names[] = {CFSTR("PDF files"), CFSTR("Text files")};
    options.popupExtension = CFArrayCreate(nullptr, reinterpret_cast<const void**>(names), 2, &kCFTypeArrayCallBacks);
    // A type list that names neither file: a format of the caller's overrides it.
    NavTypeListHandle types = TypeList({FOUR_CHAR_CODE("QVU7")});
    FormatChoice format;
    format.start = "Text files";
    NavDialogRef dialog = nullptr;
    ASSERT_EQ(NavCreateGetFileDialog(&options, types, FormatEvents, nullptr, ShowByFormat, &format, &dialog), noErr);

    // Chosen at Start (not heard), then by the user: the reply is judged by the new choice.
    HeadlessScriptModal(HeadlessModal().ChooseShowItem("PDF files").Reply({dir.Path("a.pdf")}));
    ASSERT_EQ(NavDialogRun(dialog), noErr);
    EXPECT_EQ(format.startAnswer, noErr);
    EXPECT_EQ(format.heard, std::vector<std::string>{"PDF files"});
    EXPECT_EQ(HeadlessLastChooserShown().items, (std::vector<std::string>{"PDF files", "Text files"}));
    EXPECT_EQ(HeadlessLastChooserShown().chosen, 2);
    NavReplyRecord reply{};
    ASSERT_EQ(NavDialogGetReply(dialog, &reply), noErr);
    EXPECT_EQ(Selection(reply), std::vector<std::string>{dir.Path("a.pdf")});
    NavDisposeReply(&reply);
    EXPECT_FALSE(NavDialogOffersItem(dialog, dir.Path("b.txt").c_str(), nullptr));
    EXPECT_FALSE(NavDialogOffersItem(dialog, dir.Path("d.bin").c_str(), nullptr));
    EXPECT_TRUE(gFailures.empty());

    // A file the chosen format hides, and an item the pop-up lacks, are reported and cancel.
    format = FormatChoice{};
    format.start = "Pictures";
    HeadlessScriptModal(HeadlessModal().ChooseShowItem("Movies").ChooseShowItem("Text files").Reply({dir.Path("a.pdf")}));
    ASSERT_EQ(NavDialogRun(dialog), noErr);
    EXPECT_EQ(format.startAnswer, paramErr);
    EXPECT_EQ(NavDialogGetUserAction(dialog), kNavUserActionCancel);
    EXPECT_EQ(gFailures.size(), 2u);
    NavDialogDispose(dialog);
    CFRelease(options.popupExtension);
    DisposeHandle(types);
}

// A document save dialog's custom area made from the application's nib "AddNibToNav": its window
// "Custom Area" sizes the area, the version-6 box {'cmpd', 100} moves in at Start and to the area's corner
// at each AdjustRect, and a click on it changes the proposed name's extension.
struct SaveFormatArea {
    IBNibRef nib = nullptr;
    WindowRef nibWindow = 0;
    ControlRef box = 0;
    Rect offered{};
    std::vector<Rect> adjusted;    // customRect at each AdjustRect
    std::vector<Rect> boxAt;       // the box's bounds after each
    OSErr added = 1;
    OSErr stray = 1;
    int32_t choice = -1;
    std::string nameAfterClick;
};

void SaveFormatEvents(NavEventCallbackMessage selector, NavCBRec* parms, void* data)
{
    auto* area = static_cast<SaveFormatArea*>(data);
    const ControlID boxID = {FOUR_CHAR_CODE("cmpd"), 100};
    switch (selector) {
    case kNavCBCustomize: {
        area->offered = parms->customRect;
        ASSERT_EQ(CreateNibReference(CFSTR("AddNibToNav"), &area->nib), noErr);
        ASSERT_EQ(CreateWindowFromNib(area->nib, CFSTR("Custom Area"), &area->nibWindow), noErr);
        Rect content{};
        GetWindowBounds(area->nibWindow, kWindowContentRgn, &content);
        if (parms->customRect.bottom == 0 && parms->customRect.right == 0) {
            parms->customRect.right = static_cast<int16_t>(parms->customRect.left + content.right - content.left);
            parms->customRect.bottom = static_cast<int16_t>(parms->customRect.top + content.bottom - content.top);
        }
        break;
    }
    case kNavCBStart: {
        ControlRef view = 0, root = 0;
        ASSERT_EQ(GetControlByID(area->nibWindow, &boxID, &view), noErr);
        GetRootControl(parms->window, &root);
        area->added = HIViewAddSubview(root, view);
        GetControlByID(parms->window, &boxID, &area->box);
        SetControl32BitValue(area->box, 0);
        DisposeWindow(area->nibWindow);
        DisposeNibReference(area->nib);
        // One more control, made elsewhere, added by itself; something that is no control is refused.
        WindowRef other = 0;
        const Rect otherBounds = {50, 50, 90, 250}, buttonBounds = {8, 300, 28, 380};
        CreateNewWindow(kDocumentWindowClass, kWindowNoAttributes, &otherBounds, &other);
        ControlRef help = 0;
        CreatePushButtonControl(other, &buttonBounds, nullptr, &help);
        const ControlID helpID = {FOUR_CHAR_CODE("cmpd"), 101};
        SetControlID(help, &helpID);
        area->stray = NavCustomControl(parms->context, kNavCtlAddControl, reinterpret_cast<void*>(uintptr_t(help)));
        EXPECT_EQ(NavCustomControl(parms->context, kNavCtlAddControl, reinterpret_cast<void*>(uintptr_t(0x7FFFFFF0))),
                  paramErr);
        DisposeWindow(other);
        break;
    }
    case kNavCBAdjustRect: {
        area->adjusted.push_back(parms->customRect);
        MoveControl(area->box, parms->customRect.left, parms->customRect.top);
        Rect bounds{};
        GetControlBounds(area->box, &bounds);
        area->boxAt.push_back(bounds);
        break;
    }
    case kNavCBEvent: {
        const bool on = GetControl32BitValue(area->box) != 0;
        SetControl32BitValue(area->box, on ? 0 : 1);
        Str255 name;
        NavCustomControl(parms->context, kNavCtlGetEditFileName, name);
        std::string text(reinterpret_cast<const char*>(name + 1), name[0]);
        text = text.substr(0, text.rfind('.')) + (on ? ".qv7" : ".qv6");
        name[0] = static_cast<unsigned char>(text.size());
        std::memcpy(name + 1, text.data(), text.size());
        NavCustomControl(parms->context, kNavCtlSetEditFileName, name);
        area->nameAfterClick = CFStringToUTF8(NavDialogGetSaveFileName(parms->context));
        break;
    }
    case kNavCBTerminate:
        area->choice = GetControl32BitValue(area->box);
        break;
    default: break;
    }
}

TEST_F(Navigation, TheNibsCustomAreaTakesItsBoxAndFollowsTheAreasSize)
{
    SaveFormatArea area;
    NavDialogCreationOptions options;
    NavGetDefaultDialogCreationOptions(&options);
    options.saveFileName = CFSTR("Report.qv7");
    NavDialogRef dialog = nullptr;
    ASSERT_EQ(NavCreatePutFileDialog(&options, FOUR_CHAR_CODE("QVU7"), FOUR_CHAR_CODE("VAZ7"), SaveFormatEvents, &area,
                                     &dialog),
              noErr);
    const Rect wider = {kNavCustomAreaTop + 30, kNavCustomAreaLeft, kNavCustomAreaTop + 58, kNavCustomAreaLeft + 600};
    HeadlessScriptModal(HeadlessModal()
                            .ResizeCustomArea(wider)
                            .ClickControl(FOUR_CHAR_CODE("cmpd"), 100)
                            .Reply({dir.Path("out")}));
    ASSERT_EQ(NavDialogRun(dialog), noErr);
    EXPECT_TRUE(gFailures.empty()) << gFailures[0];

    EXPECT_EQ(area.offered.top, kNavCustomAreaTop) << "the offered corner is not the window's";
    EXPECT_EQ(area.offered.left, kNavCustomAreaLeft);
    EXPECT_EQ(area.offered.bottom, 0);
    EXPECT_EQ(area.added, noErr);
    EXPECT_EQ(area.stray, noErr);
    ASSERT_EQ(area.adjusted.size(), 2u) << "once placed, once resized";
    const Rect first = {kNavCustomAreaTop, kNavCustomAreaLeft, kNavCustomAreaTop + 28, kNavCustomAreaLeft + 400};
    const auto same = [](const Rect& a, const Rect& b) {
        return a.top == b.top && a.left == b.left && a.bottom == b.bottom && a.right == b.right;
    };
    EXPECT_TRUE(same(area.adjusted[0], first)) << "the nib window's size";
    EXPECT_TRUE(same(area.adjusted[1], wider));
    EXPECT_EQ(area.boxAt[1].top, wider.top);
    EXPECT_EQ(area.boxAt[1].left, wider.left);
    EXPECT_EQ(area.boxAt[1].right - area.boxAt[1].left, 376) << "the box keeps its size";
    EXPECT_EQ(area.choice, 1) << "the click found the box at its new place";

    EXPECT_EQ(area.nameAfterClick, "Report.qv6");
    NavDialogDispose(dialog);
}

TEST_F(Navigation, SaveAndDiscardQuestionsAnswerByButton)
{
    struct Case {
        bool discard;
        HeadlessModal answer;
        NavUserAction action;
    };
    const Case cases[] = {
        {false, HeadlessModal().Return(), kNavUserActionSaveChanges},
        {false, HeadlessModal().Answer(3), kNavUserActionDontSaveChanges},
        {false, HeadlessModal().Escape(), kNavUserActionCancel},
        {true, HeadlessModal().Return(), kNavUserActionDiscardChanges},
        {true, HeadlessModal().Answer(2), kNavUserActionCancel},
    };
    NavDialogCreationOptions options;
    NavGetDefaultDialogCreationOptions(&options);
    options.saveFileName = CFStringCreateWithCString(nullptr, "Sales 2026", kCFStringEncodingUTF8);
    for (const Case& c : cases) {
        HeadlessResetInput();
        NavDialogRef dialog = nullptr;
        const OSStatus made = c.discard ? NavCreateAskDiscardChangesDialog(&options, nullptr, nullptr, &dialog)
                                        : NavCreateAskSaveChangesDialog(&options, kNavSaveChangesQuittingApplication,
                                                                        nullptr, nullptr, &dialog);
        ASSERT_EQ(made, noErr);
        HeadlessScriptModal(c.answer);
        ASSERT_EQ(NavDialogRun(dialog), noErr);
        EXPECT_EQ(NavDialogGetUserAction(dialog), c.action);
        const std::vector<HeadlessModalOpening> log = HeadlessModalLog();
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(log[0].text, "Sales 2026");
        NavReplyRecord reply{};
        EXPECT_EQ(NavDialogGetReply(dialog, &reply), paramErr) << "a question has no reply";
        NavDialogDispose(dialog);
    }
    CFRelease(options.saveFileName);
    EXPECT_TRUE(gFailures.empty());
}

TEST(NavigationLists, MalformedOrForeignDescriptorsAreRefused)
{
    AEDescList list{};
    ASSERT_EQ(AECreateList(nullptr, 0, false, &list), noErr);
    const FSRef ref{};
    ASSERT_EQ(AEPutPtr(&list, 0, typeFSRef, &ref, sizeof ref), noErr);
    EXPECT_EQ(AEPutPtr(&list, 3, typeFSRef, &ref, sizeof ref), errAEIllegalIndex);
    int32_t count = 0;
    EXPECT_EQ(AECountItems(&list, &count), noErr);
    EXPECT_EQ(count, 1);
    FSSpec spec{};
    EXPECT_EQ(AEGetNthPtr(&list, 1, typeFSS, nullptr, nullptr, &spec, sizeof spec, nullptr), errAECoercionFail)
        << "an FSRef of nothing has no FSSpec";

    // A list whose item claims more bytes than it holds.
    SetHandleSize(list.dataHandle, 12);
    const uint32_t huge = 0x7FFFFFFF;
    std::memcpy(*list.dataHandle + 4, &huge, 4);
    EXPECT_EQ(AECountItems(&list, &count), errAECoercionFail);
    EXPECT_EQ(AEDisposeDesc(&list), noErr);

    AEDesc single{};
    ASSERT_EQ(AECreateDesc(typeFSRef, &ref, sizeof ref, &single), noErr);
    EXPECT_EQ(AECountItems(&single, &count), errAEWrongDataType);
    EXPECT_EQ(AECreateList(nullptr, 0, true, &list), paramErr);
    AEDisposeDesc(&single);
}

}  // namespace
