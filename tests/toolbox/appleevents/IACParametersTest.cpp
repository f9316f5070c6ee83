/*
 * Exercises the IAC parameter layer, asynchronous sends, the block-based queue of suspended
 * events, the kept event and requests posted by other programs. The parameter calls work on
 * whatever event and reply IACglobals points at, so the fixture aims it at its own pair and clears
 * it afterwards. The later tests install a handler, post or send events, run the processing call
 * by hand and look at what the handlers and reply callbacks recorded in globals or captured
 * locals. Handlers, the front state and the queue of posted events are shared by the process, so a
 * test has to leave them as it found them.
 */
#include "toolbox/appleevents/ExternalEvents.h"
#include "toolbox/appleevents/IACParameters.h"
#include "toolbox/appleevents/SuspendedEvents.h"
#include "toolbox/display/DisplayBackend.h"
#include "toolbox/events/CarbonEvents.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr AEEventClass kSuite = FOUR_CHAR_CODE("Tst2");

std::string Text(const AppleEvent& event, AEKeyword key)
{
    char buffer[512] = {};
    Size size = 0;
    if (AEGetParamPtr(&event, key, typeChar, nullptr, buffer, sizeof buffer, &size) != noErr)
        return "<none>";
    return std::string(buffer, size_t(std::min<Size>(size, Size(sizeof buffer))));
}

// Gives 0 both for a reply without an error number and for one that cannot be read as a short.
int16_t Number(const AppleEvent& event)
{
    int16_t n = 0;
    return AEGetParamPtr(&event, keyErrorNumber, typeSInt16, nullptr, &n, sizeof n, nullptr) == noErr ? n : 0;
}

// The layer's state pointed at a fresh event of id and its reply, as a handler sets it.
struct LayerFixture : ::testing::Test {
    void SetUp() override { Make(FOUR_CHAR_CODE("PLOT")); }
    // May be called again within a test: it drops the old pair first, so no error text from an
    // earlier step remains in the new reply. IACglobals then holds pointers to this fixture's
    // members, not copies.
    void Make(AEEventID id)
    {
        Clear();
        ASSERT_EQ(AECreateAppleEvent(kSuite, id, nullptr, kAutoGenerateReturnID, 0, &event), noErr);
        ASSERT_EQ(AECreateAppleEvent(kCoreEventClass, kAEAnswer, nullptr, 0, 0, &reply), noErr);
        IACglobals.event = &event;
        IACglobals.reply = &reply;
        IACglobals.nextparamoptional = false;
    }
    void Clear()
    {
        AEDisposeDesc(&event);
        AEDisposeDesc(&reply);
    }
    void TearDown() override
    {
        Clear();
        // The members are about to go away with the fixture, and IACglobals would otherwise keep
        // pointing at them.
        IACglobals.event = IACglobals.reply = nullptr;
    }
    AppleEvent event{typeNull, nullptr};
    AppleEvent reply{typeNull, nullptr};
};

using ParameterLayer = LayerFixture;

TEST_F(ParameterLayer, AMissingRequiredParameterNamesTheVerbTheKindAndTheKeyword)
{
    Handle text = nullptr;
    // A failed fetch must leave the caller's handle null as well as return false.
    EXPECT_FALSE(IACgettextparam(keyDirectObject, &text));
    EXPECT_EQ(text, nullptr);
    EXPECT_EQ(Text(reply, keyErrorString), "The 'PLOT' verb requires a text parameter with a key of '----'");

    // A long: the text names it, and the number is the index retry's.
    Make(FOUR_CHAR_CODE("SAXS"));
    int32_t value = 0;
    EXPECT_FALSE(IACgetlongparam(FOUR_CHAR_CODE("XAXS"), &value));
    EXPECT_EQ(Text(reply, keyErrorString), "The 'SAXS' verb requires a long parameter with a key of 'XAXS'");
    EXPECT_EQ(Number(reply), errAEIllegalIndex);
}

TEST_F(ParameterLayer, AnOptionalParameterReportsNothingAndEveryFetchClearsTheMark)
{
    int16_t value = 0;
    // The mark covers just the next fetch, whether that one fails or succeeds. If it stayed set, a
    // later required parameter could go missing without a word in the reply.
    IACnextparamisoptional();
    EXPECT_FALSE(IACgetshortparam(FOUR_CHAR_CODE("SIZE"), &value));
    EXPECT_EQ(Text(reply, keyErrorString), "<none>");
    EXPECT_FALSE(IACglobals.nextparamoptional);

    ASSERT_TRUE(IACpushshortparam(14, FOUR_CHAR_CODE("SIZE")));
    IACnextparamisoptional();
    EXPECT_TRUE(IACgetshortparam(FOUR_CHAR_CODE("SIZE"), &value));
    EXPECT_EQ(value, 14);
    EXPECT_FALSE(IACglobals.nextparamoptional);
}

TEST_F(ParameterLayer, ValuesRoundTripThroughEachKindAndCoerceWhereTheyFit)
{
    // The push calls write into IACglobals.event, the same event the get calls read, so one event
    // serves for the whole round trip.
    ASSERT_TRUE(IACpushbooleanparam(7, FOUR_CHAR_CODE("bool")));
    uint8_t stored = 0;
    ASSERT_EQ(AEGetParamPtr(&event, FOUR_CHAR_CODE("bool"), typeWildCard, nullptr, &stored, 1, nullptr), noErr);
    EXPECT_EQ(stored, 1);   // any non-zero value is stored as 1

    // A Point lists v before h, so this is v = 12, h = -3.
    const Point where = {12, -3};
    Point readPoint{};
    ASSERT_TRUE(IACpushpointparam(where, FOUR_CHAR_CODE("wher")));
    ASSERT_TRUE(IACgetpointparam(FOUR_CHAR_CODE("wher"), &readPoint));
    EXPECT_EQ(readPoint.v, 12);
    EXPECT_EQ(readPoint.h, -3);

    OSType code = 0;
    ASSERT_TRUE(IACpushstring4param(FOUR_CHAR_CODE("PDF "), keyDirectObject));
    ASSERT_TRUE(IACgetstring4param(keyDirectObject, &code));
    EXPECT_EQ(code, FOUR_CHAR_CODE("PDF "));

    // A short sent as a long is read as a short when it fits, and refused when it does not.
    int16_t small = 0;
    ASSERT_TRUE(IACpushlongparam(300, FOUR_CHAR_CODE("SIZE")));
    EXPECT_TRUE(IACgetshortparam(FOUR_CHAR_CODE("SIZE"), &small));
    EXPECT_EQ(small, 300);
    // Pushing the same key again replaces the 300. 70000 is above the 32767 a short can hold, so
    // the fetch fails and the reply gets the coercion error.
    ASSERT_TRUE(IACpushlongparam(70000, FOUR_CHAR_CODE("SIZE")));
    EXPECT_FALSE(IACgetshortparam(FOUR_CHAR_CODE("SIZE"), &small));
    EXPECT_EQ(Number(reply), errAECoercionFail);
}

TEST_F(ParameterLayer, AStringKeepsAtMost255BytesOfALongerText)
{
    const std::string long300(300, 'x');
    ASSERT_EQ(AEPutParamPtr(&event, keyDirectObject, typeChar, long300.data(), Size(long300.size())), noErr);
    Str255 out;
    ASSERT_TRUE(IACgetstringparam(keyDirectObject, out));
    // Byte 0 of a Str255 is its length, which cannot exceed 255: the last 45 of the 300 bytes are
    // dropped and the fetch still succeeds.
    EXPECT_EQ(out[0], 255);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(out + 1), 255), std::string(255, 'x'));
}

TEST_F(ParameterLayer, ItemsGoIntoListsAndComeOutByNumber)
{
    AEDescList list{typeNull, nullptr};
    ASSERT_EQ(AECreateList(nullptr, 0, false, &list), noErr);
    // Index 0 appends, so the list becomes 5, 6, 7. Reading counts from 1: item 2 is 6, and item 4
    // is past the end.
    for (int32_t v : {5, 6, 7})
        ASSERT_TRUE(IACpushlongitem(&list, v, 0));
    int32_t second = 0;
    ASSERT_TRUE(IACgetlongitem(&list, 2, &second));
    EXPECT_EQ(second, 6);
    EXPECT_FALSE(IACgetlongitem(&list, 4, &second));
    AEDisposeDesc(&list);
}

TEST_F(ParameterLayer, ErrorsAndResultsGoIntoTheReplyAndLeaveTheCurrentEventAsItWas)
{
    AppleEvent* const before = IACglobals.event;
    ASSERT_TRUE(IACreturnerror(-50, reinterpret_cast<const unsigned char*>("")));
    EXPECT_EQ(Number(reply), -50);
    EXPECT_EQ(Text(reply, keyErrorString), "<none>");   // an empty message puts only the number
    EXPECT_EQ(IACglobals.event, before);

    Handle pdf = NewHandle(4);
    std::memcpy(*pdf, "%PDF", 4);
    ASSERT_TRUE(IACpushbinaryitem(IACglobals.reply, pdf, FOUR_CHAR_CODE("PDF "), keyDirectObject));
    // Disposed of before the reply is read, so the bytes compared below have to come from the
    // reply's own copy.
    DisposeHandle(pdf);
    Handle back = nullptr;
    DescType type = 0;
    // The get calls read only the current event, so the reply takes its place for one fetch. It is
    // put back before the checks, so that a failing one cannot leave it swapped.
    IACglobals.event = &reply;
    ASSERT_TRUE(IACgetbinaryparam(keyDirectObject, &back, &type));
    IACglobals.event = before;
    EXPECT_EQ(type, FOUR_CHAR_CODE("PDF "));
    // A handle's bytes carry no terminator, hence the explicit length. The handle from
    // IACgetbinaryparam belongs to the caller, who disposes of it.
    EXPECT_EQ(std::string(*back, 4), "%PDF");
    DisposeHandle(back);
}

// ---- the asynchronous send, and suspension ----

AppleEvent gSuspended{typeNull, nullptr};
// The address the handler was given, which is what AEResumeTheCurrentEvent needs later to find the
// suspended event.
const AppleEvent* gSuspendedEvent = nullptr;
int gAnswers = 0;

// Leaves its event unanswered: the sender's callback runs only when the test resumes the event.
OSErr SuspendingHandler(const AppleEvent* event, AppleEvent* reply, SRefCon)
{
    gSuspendedEvent = event;
    IACglobals.reply = reply;
    return AESuspendTheCurrentEvent(event);
}

void CountAnswer(const AppleEvent*) { ++gAnswers; }

TEST(AsynchronousSend, AnEleventhOutstandingSendIsRefusedAndResumingAnswersTheCallback)
{
    ASSERT_EQ(AEInstallEventHandler(kSuite, FOUR_CHAR_CODE("wait"), SuspendingHandler, nullptr, false), noErr);
    gAnswers = 0;
    std::vector<const AppleEvent*> suspended;
    // Ten sends stay outstanding at once, each with its own suspended event. The sender's
    // descriptor is already disposed of on return, so the test keeps the handler's pointer and not
    // the address of its local.
    for (int i = 0; i < 10; ++i) {
        AppleEvent event{typeNull, nullptr};
        ASSERT_EQ(AECreateAppleEvent(kSuite, FOUR_CHAR_CODE("wait"), nullptr, kAutoGenerateReturnID, 0, &event), noErr);
        ASSERT_TRUE(IACsendasynch(&event, CountAnswer)) << i;
        EXPECT_EQ(event.dataHandle, Handle{});   // disposed of once sent
        suspended.push_back(gSuspendedEvent);
    }
    AppleEvent eleventh{typeNull, nullptr};
    ASSERT_EQ(AECreateAppleEvent(kSuite, FOUR_CHAR_CODE("wait"), nullptr, kAutoGenerateReturnID, 0, &eleventh), noErr);
    // Cleared so that a handler run for the eleventh send would show up as a non-null pointer.
    gSuspendedEvent = nullptr;
    EXPECT_FALSE(IACsendasynch(&eleventh, CountAnswer));
    EXPECT_EQ(gSuspendedEvent, nullptr);   // not sent
    EXPECT_EQ(gAnswers, 0);

    // With kAENoDispatch the handler does not run again; resuming only completes the event and
    // delivers its answer, which brings gAnswers from 0 to 10.
    for (const AppleEvent* event : suspended)
        ASSERT_EQ(AEResumeTheCurrentEvent(event, nullptr, kAENoDispatch, nullptr), noErr);
    EXPECT_EQ(gAnswers, 10);
    EXPECT_EQ(AESuspendedEventCount(), 0u);
    // A slot's returnID goes back to 0 once its answer has arrived.
    for (const IACReplyHandlerRec& slot : replyhandlers)
        EXPECT_EQ(slot.returnID, 0);
    AERemoveEventHandler(kSuite, FOUR_CHAR_CODE("wait"), nullptr, false);
}

// ---- the queue ----

AEDatum Datum(int32_t n) { return AEDatum(nullptr, nullptr, n); }

TEST(SuspendedQueue, PushPullPopAndInsertKeepEveryEntryInOrder)
{
    QVIACStack* queue = nullptr;
    ASSERT_EQ(InitQVIACStack(&queue), 0);
    // A block holds 32 entries, so the 33rd opens a second one.
    for (int32_t i = 1; i <= 33; ++i) {
        const AEDatum datum = Datum(i);
        ASSERT_EQ(Push(queue, &datum), 0);
    }
    EXPECT_EQ(queue->NumStacks(), 2);
    EXPECT_EQ(queue->Depth(), 33);
    AEDatum out;
    // Pop takes the newest entry and Pull the oldest: 33 comes off the far end, then 1 to 32 leave
    // in the order they went in.
    ASSERT_EQ(Pop(queue, &out), 0);
    EXPECT_EQ(out.refcon, 33);
    for (int32_t i = 1; i <= 32; ++i) {
        ASSERT_EQ(Pull(queue, &out), 0);
        EXPECT_EQ(out.refcon, i);
    }
    // A marker value no entry has, to show that a refused Pull or Pop does not write to its
    // output.
    out = Datum(-9);
    EXPECT_EQ(Pull(queue, &out), kQVStackEmpty);
    EXPECT_EQ(Pop(queue, &out), kQVStackEmpty);
    EXPECT_EQ(out.refcon, -9);   // unchanged
    // Takes the address of the pointer and nulls it, after which the same variable can be
    // initialised again.
    DisposeQVStack(&queue);
    EXPECT_EQ(queue, nullptr);

    // Insert into a full first block: the new entry comes first, then the 32 older ones in order.
    ASSERT_EQ(InitQVIACStack(&queue), 0);
    for (int32_t i = 1; i <= 32; ++i)
        queue->Push(Datum(i));
    // Insert works at the end Pull reads from. That block is full with 32 entries, so room must
    // come from another block without disturbing their order.
    ASSERT_EQ(queue->Insert(Datum(100)), 0);
    EXPECT_EQ(queue->NumStacks(), 2);
    ASSERT_EQ(queue->Pull(&out), 0);
    EXPECT_EQ(out.refcon, 100);
    for (int32_t i = 1; i <= 32; ++i) {
        ASSERT_EQ(queue->Pull(&out), 0);
        EXPECT_EQ(out.refcon, i);
    }
    DisposeQVStack(&queue);
}

TEST(SuspendedQueue, CleanKeepsEntriesOfLaterBlocksReachableAndNullPointersAreRefused)
{
    QVIACStack* queue = nullptr;
    ASSERT_EQ(InitQVIACStack(&queue), 0);
    // 40 entries fill one block and put 8 in a second.
    for (int32_t i = 1; i <= 40; ++i)
        queue->Push(Datum(i));
    AEDatum out;
    for (int i = 0; i < 32; ++i)
        queue->Pull(&out);   // the first block is empty now, the second holds 33-40
    // CurCnt counts the front block alone: it is 0 here although 8 entries remain behind it.
    ASSERT_EQ(queue->CurCnt(), 0);
    // Clean drops the emptied front block and must move on to the next; if it lost the link, 33 to
    // 40 would be gone. One block with a depth of 8 remains, and 33 is the next out.
    ASSERT_EQ(Clean(queue), 0);
    EXPECT_EQ(queue->NumStacks(), 1);
    EXPECT_EQ(queue->Depth(), 8);
    ASSERT_EQ(queue->Pull(&out), 0);
    EXPECT_EQ(out.refcon, 33);
    DisposeQVStack(&queue);

    EXPECT_TRUE(Empty(nullptr));
    // A null queue and a null entry are both refused with the same code, while Empty treats a null
    // queue as empty.
    EXPECT_EQ(Push(nullptr, nullptr), kQVStackNoPointer);
    ASSERT_EQ(InitQVIACStack(&queue), 0);
    EXPECT_EQ(Push(queue, nullptr), kQVStackNoPointer);
    EXPECT_EQ(InitQVIACStack(nullptr), kQVStackNoPointer);
    DisposeQVStack(&queue);
}

// ---- the kept event ----

AppleEvent* gKeptEvent = nullptr;
AppleEvent* gKeptReply = nullptr;
// Holds what UpdateResumeAEEvt answered, since the handler's own result does not show it.
OSErr gKeepResult = 0;

// Tries to keep its event for later and returns noErr whether or not that worked. The tests
// therefore judge by gKeepResult, by aeDatum, which is non-null while an event is kept, and by
// whether the caller has been answered.
OSErr KeepingHandler(const AppleEvent* event, AppleEvent* reply, SRefCon)
{
    gKeptEvent = const_cast<AppleEvent*>(event);
    gKeptReply = reply;
    gKeepResult = UpdateResumeAEEvt(nullptr, gKeptEvent, reply, 5);
    return noErr;
}

struct KeptEvent : ::testing::Test {
    void SetUp() override
    {
        AEInstallEventHandler(kSuite, FOUR_CHAR_CODE("keep"), KeepingHandler, nullptr, false);
        SetInFront(true);   // whatever an earlier test told the display
        // None of the tests expects 1, so a handler that never ran is noticed.
        gKeepResult = 1;
    }
    void TearDown() override
    {
        AERemoveEventHandler(kSuite, FOUR_CHAR_CODE("keep"), nullptr, false);
        SetInFront(true);
    }
    // Making the event from the display input is what changes the front state. The event itself is
    // sent nowhere, only released.
    static void SetInFront(bool active)
    {
        DisplayInputRec input;
        input.kind = DisplayInputKind::AppActivate;
        input.active = active;
        if (EventRef e = CreateEventFromDisplayInput(input))
            ReleaseEvent(e);
    }
};

TEST_F(KeptEvent, AnApplicationInFrontKeepsNothing)
{
    ExternalEventRec request{kSuite, FOUR_CHAR_CODE("keep"), {}};
    int replies = 0;
    AEPostExternalEvent(request, [&](const ExternalEventRec&, OSErr) { ++replies; });
    AEProcessExternalEvents();
    EXPECT_EQ(gKeepResult, 1718);
    EXPECT_EQ(aeDatum, nullptr);
    EXPECT_EQ(replies, 1);   // answered at once
}

TEST_F(KeptEvent, AKeptEventHoldsItsCallerUntilResumedAndASecondOneIsRefused)
{
    // An application in front keeps nothing, so it has to be put behind before the request is
    // processed.
    SetInFront(false);
    ExternalEventRec request{kSuite, FOUR_CHAR_CODE("keep"), {}};
    int replies = 0;
    // Starts at a value other than noErr, so that the final check proves the callback stored a
    // result.
    OSErr answered = 1;
    AEPostExternalEvent(request, [&](const ExternalEventRec& reply, OSErr result) {
        ++replies;
        answered = result;
        EXPECT_EQ(reply.eventID, kAEAnswer);
    });
    AEProcessExternalEvents();
    EXPECT_EQ(gKeepResult, noErr);
    ASSERT_NE(aeDatum, nullptr);
    EXPECT_EQ(gAEEvtTimer, 1000);
    // The handler has returned noErr by now, yet the caller has heard nothing: the reply is held
    // back for as long as the event is kept.
    EXPECT_EQ(replies, 0);

    // A second event while one is kept: refused, and it is answered at once.
    int secondReplies = 0;
    AEPostExternalEvent(request, [&](const ExternalEventRec&, OSErr) { ++secondReplies; });
    AEProcessExternalEvents();
    EXPECT_EQ(gKeepResult, errAEEventNotHandled);
    EXPECT_EQ(secondReplies, 1);

    // While the flag is true the check returns 1718 and leaves the kept event alone. With false it
    // answers the caller, clears aeDatum and sets the timer back to 0.
    const Boolean busy = true;
    EXPECT_EQ(CheckResumeAEEvt(&busy), 1718);
    EXPECT_EQ(replies, 0);
    const Boolean done = false;
    EXPECT_EQ(CheckResumeAEEvt(&done), noErr);
    EXPECT_EQ(replies, 1);
    EXPECT_EQ(answered, noErr);
    EXPECT_EQ(aeDatum, nullptr);
    EXPECT_EQ(gAEEvtTimer, 0);
}

// ---- other programs' events ----

TEST(ExternalEvents, APostedEventWakesTheLoopAndListsRoundTrip)
{
    ExternalEventRec request{kSuite, FOUR_CHAR_CODE("echo"), {}};
    // Builds a list holding the text "a" and an inner list with the text "b", so the conversion
    // has to recurse in both directions. Items inside a list have the keyword 0.
    ExternalParamRec list{keyDirectObject, typeAEList, {}, {}};
    list.items.push_back(ExternalParamRec{0, typeChar, "a", {}});
    ExternalParamRec inner{0, typeAEList, {}, {ExternalParamRec{0, typeChar, "b", {}}}};
    list.items.push_back(inner);
    request.params.push_back(list);
    AppleEvent event{typeNull, nullptr};
    ASSERT_EQ(AEMakeExternalEvent(request, &event), noErr);
    ExternalEventRec back;
    ASSERT_TRUE(AEReadExternalEvent(&event, &back));
    AEDisposeDesc(&event);
    ASSERT_EQ(back.params.size(), 1u);
    ASSERT_EQ(back.params[0].items.size(), 2u);
    EXPECT_EQ(back.params[0].items[0].bytes, "a");
    EXPECT_EQ(back.params[0].items[1].items.at(0).bytes, "b");

    // Posted from another thread, it is an External input for the loop's next wait.
    std::thread([&] { AEPostExternalEvent(request, nullptr); }).join();
    DisplayInputRec input;
    // No waiting is needed because the thread was joined first, so the post has already happened.
    ASSERT_TRUE(DisplayWaitForInput(kEventDurationNoWait, &input));
    EXPECT_EQ(input.kind, DisplayInputKind::External);
    // The input only announces the request, which stays queued until AEProcessExternalEvents takes
    // it. The count that call returns includes requests without a handler.
    EXPECT_EQ(AEExternalEventsWaiting(), 1u);
    EXPECT_EQ(AEProcessExternalEvents(), 1u);   // no handler: answered with -1708
}

// A handler that runs a loop of its own (a dialog, an alert) takes no other program's event meanwhile: each
// request is answered whole before the next one starts, in the order they came.
std::vector<std::string> gServed;
// Calls the processing loop from inside a request. The begin and end entries in gServed would
// interleave if the inner call took up the next request.
OSErr NestingHandler(const AppleEvent* event, AppleEvent*, SRefCon)
{
    char name[8] = {};
    // One byte less than the buffer, so the zeroed last byte still ends the string.
    AEGetParamPtr(event, keyDirectObject, typeChar, nullptr, name, sizeof name - 1, nullptr);
    gServed.push_back(std::string("begin ") + name);
    EXPECT_EQ(AEProcessExternalEvents(), 0u) << "a loop inside a request handles no other request";
    gServed.push_back(std::string("end ") + name);
    return noErr;
}

TEST(ExternalEvents, EachRequestIsServedWholeBeforeTheNext)
{
    AEInstallEventHandler(kSuite, FOUR_CHAR_CODE("nest"), NestingHandler, nullptr, false);
    gServed.clear();
    std::vector<std::string> answered;
    // Both requests are queued before either is processed; "b" is therefore waiting while the
    // handler of "a" runs its inner loop, and the 0 returned there is not just an empty queue.
    for (const char* name : {"a", "b"}) {
        ExternalEventRec request{kSuite, FOUR_CHAR_CODE("nest"), {ExternalParamRec{keyDirectObject, typeChar, name, {}}}};
        // The name is captured by value because the loop variable is gone when the callback runs;
        // the literal it points at is not.
        AEPostExternalEvent(request, [&answered, name](const ExternalEventRec&, OSErr) { answered.push_back(name); });
    }
    EXPECT_EQ(AEProcessExternalEvents(), 2u);
    EXPECT_EQ(gServed, (std::vector<std::string>{"begin a", "end a", "begin b", "end b"}));
    EXPECT_EQ(answered, (std::vector<std::string>{"a", "b"}));
    AERemoveEventHandler(kSuite, FOUR_CHAR_CODE("nest"), nullptr, false);
}

// The stop a signal posts: no event after it is handled, and it is taken once.
TEST(ExternalEvents, AStopEndsTheLoopBeforeTheNextEvent)
{
    ExternalEventRec request{kSuite, FOUR_CHAR_CODE("none"), {}};
    AEPostExternalStop();
    AEPostExternalEvent(request, nullptr);
    // The stop was posted first, so this call ends with the request still waiting. It also uses up
    // the stop, which lets the next call handle the request.
    EXPECT_EQ(AEProcessExternalEvents(), 0u);
    EXPECT_EQ(AEExternalEventsWaiting(), 1u);
    EXPECT_EQ(AEProcessExternalEvents(), 1u);
}

// Every error reply carries words: the handler's own, or the toolbox's for the number.
OSErr FailingHandler(const AppleEvent*, AppleEvent*, SRefCon) { return errAEWrongDataType; }

TEST(ExternalEvents, AnErrorReplyAlwaysCarriesWords)
{
    AEInstallEventHandler(kSuite, FOUR_CHAR_CODE("fail"), FailingHandler, nullptr, false);
    std::vector<std::pair<int16_t, std::string>> replies;
    // One id has a handler that fails without writing any text, the other has no handler at all.
    // Both replies must still arrive, in the order posted.
    for (const AEEventID id : {FOUR_CHAR_CODE("fail"), FOUR_CHAR_CODE("nope")})
        AEPostExternalEvent(ExternalEventRec{kSuite, id, {}},
                            [&](const ExternalEventRec& reply, OSErr) {
                                int16_t errn = 0;
                                std::string errs;
                                for (const ExternalParamRec& p : reply.params) {
                                    // The length is checked before two bytes are copied into the
                                    // short. A reply lacking either parameter leaves 0 or an empty
                                    // string, which the comparisons below reject.
                                    if (p.keyword == keyErrorNumber && p.bytes.size() == 2)
                                        std::memcpy(&errn, p.bytes.data(), 2);
                                    if (p.keyword == keyErrorString)
                                        errs = p.bytes;
                                }
                                replies.emplace_back(errn, errs);
                            });
    AEProcessExternalEvents();
    AERemoveEventHandler(kSuite, FOUR_CHAR_CODE("fail"), nullptr, false);
    ASSERT_EQ(replies.size(), 2u);
    // The handler gave only a number, so these words were chosen from it. For the unhandled event
    // the text names the class and the id instead.
    EXPECT_EQ(replies[0], std::make_pair(int16_t(errAEWrongDataType), std::string("a value is of the wrong type for the event")));
    EXPECT_EQ(replies[1], std::make_pair(int16_t(errAEEventNotHandled),
                                         std::string("the program has no handler for the event 'Tst2' 'nope'")));
}

// One value asked for as a list is a list of that one item, as the event manager coerces it.
TEST(ExternalEvents, OneValueAskedForAsAListIsAListOfOne)
{
    AppleEvent event{typeNull, nullptr};
    ASSERT_EQ(AECreateAppleEvent(kSuite, FOUR_CHAR_CODE("odoc"), nullptr, kAutoGenerateReturnID, 0, &event), noErr);
    const std::string path = "/tmp/a.qv7";
    AEPutParamPtr(&event, keyDirectObject, FOUR_CHAR_CODE("file"), path.data(), Size(path.size()));
    AEDescList list{typeNull, nullptr};
    // The direct object is a single 'file' value, not a list, so asking for typeAEList forces the
    // coercion.
    ASSERT_EQ(AEGetParamDesc(&event, keyDirectObject, typeAEList, &list), noErr);
    int32_t count = 0;
    ASSERT_EQ(AECountItems(&list, &count), noErr);
    EXPECT_EQ(count, 1);
    char item[32] = {};
    DescType type = 0;
    Size size = 0;
    // Items count from 1, and the wildcard asks for the item as stored: it must still be a 'file'
    // with the 10 bytes of the path, not something converted on the way into the list.
    EXPECT_EQ(AEGetNthPtr(&list, 1, typeWildCard, nullptr, &type, item, sizeof item, &size), noErr);
    EXPECT_EQ(type, FOUR_CHAR_CODE("file"));
    EXPECT_EQ(std::string(item, size_t(size)), path);
    AEDisposeDesc(&list);
    AEDisposeDesc(&event);
}

}  // namespace
