// ClassMessagesTest.cpp - messages reach class procedures of the one class-procedure form and nothing else;
// subclasses see a message before their parents, and the roots of each family answer 0 to what they do
// not handle.
#include "framework/ClassMessages.h"

#include "UI_Sources/UIFile/File7Class.h"
#include "chart/objects/ChartObjects.h"
#include "drawing/elements/ElementClass.h"
#include "framework/FileClass.h"
#include "framework/WindowClasses.h"
#include "tests/support/WindowFixture.h"
#include "toolbox/display/headless/HeadlessDisplay.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Received {
    int16_t message;
    DocWindow window;
    void* data;
};
Received gReceived;

int16_t EchoClass(int16_t message, DocWindow window, void* data)
{
    gReceived = {message, window, data};
    return int16_t(-message);
}

// The same arguments in another order and width: not a class procedure.
int32_t OtherForm(DocWindow, int16_t, void*) { return 1; }

TEST(QVSendMessage, CallsTheClassWithMessageWindowAndData)
{
    int payload = 0;
    int32_t widened = QVSendMessage(ProcedureID(EchoClass), kMsgDraw, 7, &payload);
    EXPECT_EQ(widened, -kMsgDraw) << "the 16-bit answer is sign-extended";
    EXPECT_EQ(gReceived.message, kMsgDraw);
    EXPECT_EQ(gReceived.window, 7u);
    EXPECT_EQ(gReceived.data, &payload);

    gReceived = {};
    EXPECT_EQ(QVSendMessage(0, kMsgDraw, 7, &payload), 0) << "no class";
    EXPECT_EQ(QVSendMessage(ProcedureID(OtherForm), kMsgDraw, 7, &payload), 0) << "not a class procedure";
    EXPECT_EQ(QVSendMessage(0x7FFFFFF0, kMsgDraw, 7, &payload), 0) << "an id never issued";
    EXPECT_EQ(gReceived.message, 0);
}

// A two-level subclass of the scrolling window: Child handles kMsgIdle, Parent handles kMsgTrash and, while
// doing so, sends kMsgIdle through the window's current class (the state record's first field), so the
// message starts again at the most derived class.
std::vector<std::string> gCalls;

int16_t ParentClass(int16_t message, DocWindow window, void* data)
{
    gCalls.push_back("parent " + std::to_string(message));
    if (message == kMsgTrash) {
        WStateHandle state = GetWindowState(window);
        return int16_t(QVSendMessage((**state).classProc, kMsgIdle, window, data) + 40);
    }
    return ScrollWindClass(message, window, data);
}

int16_t ChildClass(int16_t message, DocWindow window, void* data)
{
    gCalls.push_back("child " + std::to_string(message));
    if (message == kMsgIdle)
        return -2;
    return ParentClass(message, window, data);
}

TEST(ClassChains, SubclassesSeeMessagesFirstAndChainThroughTheWindowsClass)
{
    test_support::WindowFixture w(ProcedureID(ChildClass));
    int payload = 0;

    gCalls.clear();
    EXPECT_EQ(QVSendMessage(w.State().classProc, kMsgIdle, w.window, &payload), -2);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"child 18"}));

    gCalls.clear();
    EXPECT_EQ(QVSendMessage(w.State().classProc, kMsgTrash, w.window, &payload), 38);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"child 61", "parent 61", "child 18"}))
        << "the parent's own send reaches the child again";

    gCalls.clear();
    EXPECT_EQ(QVSendMessage(w.State().classProc, 10, w.window, &payload), 0)
        << "a number not in the table falls through to the root";
    EXPECT_EQ(gCalls, (std::vector<std::string>{"child 10", "parent 10"}));

    EXPECT_EQ(ChangeClassIfSplit(w.window, ProcedureID(ParentClass)), ProcedureID(ParentClass))
        << "an unsplit window keeps the class given";
}

// Every family's answers, through its chain down to the root. Beeps: how many the send gives.
TEST(ClassChains, RootsAnswerWhatTheyHandleAndZeroOtherwise)
{
    struct Case {
        const char* name;
        ClassProc proc;
        int16_t message;
        int16_t answer;
        uint32_t beeps;
    };
    const Case cases[] = {
        {"no class", nullptr, kMsgNew, 0, 0},
        {"scrolling window, unused number", ScrollWindClass, 10, 0, 0},
        {"scrolling window, last unused number", ScrollWindClass, 120, 0, 0},
        {"floating window, unused number", FloatWindClass, 52, 0, 0},
        {"root window, unused number", WindClass, 111, 0, 0},
        {"dialog, drag", DialogWindClass, kMsgDragWindow, 1, 1},
        {"dialog, zoom in", DialogWindClass, kMsgZoom, 1, 1},
        {"dialog, unused number", DialogWindClass, 10, 0, 0},
        {"element, publisher update", ElementClass, kMsgUpdatePublisher, 0, 0},
        {"unlinked chart, publisher update", UnChartClass, kMsgUpdatePublisher, 0, 0},
        {"element, uses invalidation", ElementClass, kMsgUsesInvalidation, 1, 0},
        {"element, can flip", ElementClass, kMsgCanFlip, 1, 0},
        {"element, unused number", ElementClass, 115, 0, 0},
        {"file class, reserved 123", FileClass, kMsgFileReserved123, 0, 0},
        {"file class, reserved 124", FileClass, kMsgFileReserved124, 0, 0},
        {"file class, not a file message", FileClass, kMsgDraw, 0, 0},
        {"file-system class, not a file message", File7Class, kMsgCanFlip, 0, 0},
    };
    for (const Case& c : cases) {
        uint32_t beeps = HeadlessBeepCount();
        EXPECT_EQ(QVSendMessage(ProcedureID(c.proc), c.message, 0, reinterpret_cast<void*>(intptr_t(7))), c.answer)
            << c.name;
        EXPECT_EQ(HeadlessBeepCount() - beeps, c.beeps) << c.name;
    }
}

}  // namespace
