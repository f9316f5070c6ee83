/*
 * Builds Apple events in memory, reads them back and dispatches them to handlers, then checks the
 * Gestalt selector table. The event tests go through Event, which owns one descriptor, and Missed,
 * which asks an event for a parameter nobody has read yet. Handlers, Gestalt selectors and the
 * movie engine are shared by the whole process, so the tests that install them also remove them,
 * and a later test would see whatever was left behind.
 */
#include "toolbox/appleevents/AppleEvents.h"
#include "toolbox/gestalt/Gestalt.h"
#include "toolbox/movies/ScriptedMovieEngine.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

constexpr AEEventClass kTestClass = FOUR_CHAR_CODE("Tst1");

// Ties the descriptor to a scope, so it is disposed of even when an ASSERT leaves the test early.
// The constructor uses EXPECT because a fatal assertion cannot be used in a constructor.
struct Event {
    Event(AEEventClass c, AEEventID id) { EXPECT_EQ(AECreateAppleEvent(c, id, nullptr, 0, 0, &event), noErr); }
    ~Event() { AEDisposeDesc(&event); }
    AppleEvent event{typeNull, nullptr};
};

// Returns 0 when the attribute cannot be read, which is how the tests recognise an event whose
// parameters have all been fetched.
OSType Missed(const AppleEvent& event)
{
    OSType keyword = 0;
    return AEGetAttributePtr(&event, keyMissedKeywordAttr, typeType, nullptr, &keyword, sizeof keyword, nullptr) ==
                   noErr
               ? keyword
               : 0;
}

TEST(AppleEvents, ParametersReadBackAndTheFirstUnreadOneIsMissed)
{
    Event e(kTestClass, FOUR_CHAR_CODE("doit"));
    const int32_t number = 42;
    ASSERT_EQ(AEPutParamPtr(&e.event, FOUR_CHAR_CODE("numb"), FOUR_CHAR_CODE("long"), &number, 4), noErr);
    ASSERT_EQ(AEPutParamPtr(&e.event, keyDirectObject, FOUR_CHAR_CODE("TEXT"), "abc", 3), noErr);
    // Parameters are reported in the order they were put: 'numb' first, then the direct object
    // once 'numb' has been read.
    EXPECT_EQ(Missed(e.event), FOUR_CHAR_CODE("numb"));

    int32_t read = 0;
    Size size = 0;
    DescType type = 0;
    ASSERT_EQ(AEGetParamPtr(&e.event, FOUR_CHAR_CODE("numb"), typeWildCard, &type, &read, 4, &size), noErr);
    EXPECT_EQ(read, 42);
    EXPECT_EQ(type, FOUR_CHAR_CODE("long"));
    EXPECT_EQ(Missed(e.event), keyDirectObject);
    char text[8] = {};
    // Room for 2 of the 3 bytes: "ab" is copied, and the zeroed buffer supplies the terminator. A
    // partial read still succeeds and still counts as reading the parameter.
    ASSERT_EQ(AEGetParamPtr(&e.event, keyDirectObject, FOUR_CHAR_CODE("TEXT"), nullptr, text, 2, &size), noErr);
    EXPECT_EQ(size, 3) << "the whole size, whatever was copied";
    EXPECT_EQ(std::string(text), "ab");
    EXPECT_EQ(Missed(e.event), 0u) << "every parameter read";

    // Replacing a parameter keeps one of it; an absent one is not found; a wrong type is refused.
    const int32_t other = 7;
    ASSERT_EQ(AEPutParamPtr(&e.event, FOUR_CHAR_CODE("numb"), FOUR_CHAR_CODE("long"), &other, 4), noErr);
    EXPECT_EQ(AEGetParamPtr(&e.event, FOUR_CHAR_CODE("numb"), typeWildCard, nullptr, &read, 4, nullptr), noErr);
    EXPECT_EQ(read, 7);
    EXPECT_EQ(AEGetParamPtr(&e.event, FOUR_CHAR_CODE("nope"), typeWildCard, nullptr, &read, 4, nullptr),
              errAEDescNotFound);
    // The text is there but cannot become a typeFSS, so the error differs from that of an absent
    // key.
    EXPECT_EQ(AEGetParamPtr(&e.event, keyDirectObject, typeFSS, nullptr, text, 8, nullptr), errAECoercionFail);

    AEEventID id = 0;
    ASSERT_EQ(AEGetAttributePtr(&e.event, keyEventIDAttr, typeType, nullptr, &id, 4, nullptr), noErr);
    EXPECT_EQ(id, FOUR_CHAR_CODE("doit"));
}

TEST(AppleEvents, TheHandlerOfTheClassAndIdRunsAWildcardIdServesTheRestAndNoneAnswersNotHandled)
{
    // Static, so the handlers can use them without a capture; a lambda with captures would not
    // convert to a plain function pointer. They are reset because statics outlive one run of the
    // test.
    static int exact = 0, wildcard = 0;
    exact = wildcard = 0;
    auto exactHandler = [](const AppleEvent*, AppleEvent*, SRefCon refcon) -> OSErr {
        exact += *static_cast<int*>(refcon);
        return noErr;
    };
    auto wildcardHandler = [](const AppleEvent*, AppleEvent*, SRefCon) -> OSErr {
        ++wildcard;
        return -50;
    };
    // The handler adds the value its refcon points at, so exact reaches 1 only if this pointer
    // arrives.
    static int step = 1;
    ASSERT_EQ(AEInstallEventHandler(kTestClass, FOUR_CHAR_CODE("one "), exactHandler, &step, false), noErr);
    ASSERT_EQ(AEInstallEventHandler(kTestClass, typeWildCard, wildcardHandler, nullptr, false), noErr);
    // The first event matches the exact handler and the second only the wildcard. The third has a
    // known id but another class, so neither handler may take it.
    Event one(kTestClass, FOUR_CHAR_CODE("one ")), two(kTestClass, FOUR_CHAR_CODE("two ")),
        other(FOUR_CHAR_CODE("Tst2"), FOUR_CHAR_CODE("one "));
    EXPECT_EQ(AEProcessAppleEvent(&one.event), noErr);
    AppleEvent reply{typeNull, nullptr};
    EXPECT_EQ(AESend(&two.event, &reply, kAEWaitReply, kAENormalPriority, kAEDefaultTimeout, nullptr, nullptr), -50);
    int16_t error = 0;
    EXPECT_EQ(AEGetParamPtr(&reply, keyErrorNumber, typeWildCard, nullptr, &error, 2, nullptr), noErr);
    EXPECT_EQ(error, -50) << "the reply carries the handler's error";
    AEDisposeDesc(&reply);
    EXPECT_EQ(AEProcessAppleEvent(&other.event), errAEEventNotHandled);
    EXPECT_EQ(exact, 1);
    EXPECT_EQ(wildcard, 1);
    EXPECT_TRUE(AEHasEventHandler(kTestClass, FOUR_CHAR_CODE("abcd")));

    // Removing the same handler twice fails the second time. A null handler, as in the wildcard's
    // removal, takes out whatever is installed for that class and id.
    EXPECT_EQ(AERemoveEventHandler(kTestClass, FOUR_CHAR_CODE("one "), exactHandler, false), noErr);
    EXPECT_EQ(AERemoveEventHandler(kTestClass, FOUR_CHAR_CODE("one "), exactHandler, false), errAEHandlerNotFound);
    EXPECT_EQ(AERemoveEventHandler(kTestClass, typeWildCard, nullptr, false), noErr);
    EXPECT_FALSE(AEHasEventHandler(kTestClass, FOUR_CHAR_CODE("one ")));
}

TEST(Gestalt, AnswersThisSystemAndTakesNewAndReplacedValues)
{
    int32_t answer = 0;
    ASSERT_EQ(Gestalt(FOUR_CHAR_CODE("sysv"), &answer), noErr);
    EXPECT_EQ(answer, 0x1050);
    EXPECT_EQ(Gestalt(FOUR_CHAR_CODE("zzzz"), &answer), gestaltUndefSelectorErr);
    // Replacing needs an existing selector and creating needs an unused one. The refused 6 must
    // not disturb the stored 5.
    EXPECT_EQ(ReplaceGestaltValue(FOUR_CHAR_CODE("zzzz"), 1), gestaltUndefSelectorErr);
    ASSERT_EQ(NewGestaltValue(FOUR_CHAR_CODE("zzzz"), 5), noErr);
    EXPECT_EQ(NewGestaltValue(FOUR_CHAR_CODE("zzzz"), 6), gestaltDupSelectorErr);
    EXPECT_EQ(Gestalt(FOUR_CHAR_CODE("zzzz"), &answer), noErr);
    EXPECT_EQ(answer, 5);
    EXPECT_EQ(DeleteGestaltValue(FOUR_CHAR_CODE("zzzz")), noErr);
    EXPECT_EQ(Gestalt(FOUR_CHAR_CODE("qtim"), &answer), noErr);
    EXPECT_EQ(answer, 0) << "no movie engine";

    // The movie toolbox is there exactly while an engine is.
    SetMovieEngine(&kScriptedMovieEngine);
    EXPECT_EQ(Gestalt(FOUR_CHAR_CODE("qtim"), &answer), noErr);
    EXPECT_EQ(answer, kMovieToolboxVersion);
    // Taken out again so that later tests find no engine.
    SetMovieEngine(nullptr);
    EXPECT_EQ(Gestalt(FOUR_CHAR_CODE("qtim"), &answer), noErr);
    EXPECT_EQ(answer, 0);
}

}  // namespace
