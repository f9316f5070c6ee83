// ClassMessagesTest.cpp - messages reach class procedures of the one class-procedure form, and nothing else.
#include "framework/ClassMessages.h"

#include <gtest/gtest.h>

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
    EXPECT_EQ(QVSendMessage(ProcedureID(EchoClass), kMsgDraw, 7, &payload), -kMsgDraw);
    EXPECT_EQ(gReceived.message, kMsgDraw);
    EXPECT_EQ(gReceived.window, 7u);
    EXPECT_EQ(gReceived.data, &payload);

    gReceived = {};
    EXPECT_EQ(QVSendMessage(0, kMsgDraw, 7, &payload), 0) << "no class";
    EXPECT_EQ(QVSendMessage(ProcedureID(OtherForm), kMsgDraw, 7, &payload), 0) << "not a class procedure";
    EXPECT_EQ(QVSendMessage(0x7FFFFFF0, kMsgDraw, 7, &payload), 0) << "an id never issued";
    EXPECT_EQ(gReceived.message, 0);
}

}  // namespace
