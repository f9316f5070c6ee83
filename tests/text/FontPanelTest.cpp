// FontPanelTest.cpp - the font panel's bridge: what a selection tells it (and what it refuses), a choice
// in the panel sent to the receiver as the font-selection event, and showing and hiding.
#include "text/FontPanel.h"

#include <gtest/gtest.h>

namespace {

struct Heard {
    int count = 0;
    int16_t family = 0, style = 0, size = 0;
};

OSStatus FontEvent(EventHandlerCallRef, EventRef event, void* data)
{
    auto* heard = static_cast<Heard*>(data);
    heard->count++;
    GetEventParameter(event, FOUR_CHAR_CODE("fmfm"), FOUR_CHAR_CODE("shor"), nullptr, 2, nullptr, &heard->family);
    GetEventParameter(event, FOUR_CHAR_CODE("fmst"), FOUR_CHAR_CODE("shor"), nullptr, 2, nullptr, &heard->style);
    GetEventParameter(event, FOUR_CHAR_CODE("fmsz"), FOUR_CHAR_CODE("shor"), nullptr, 2, nullptr, &heard->size);
    return noErr;
}

TEST(FontPanel, TheSelectionAndReceiverAreKeptAndAChoiceIsSentAsTheFontSelectionEvent)
{
    Heard heard;
    const EventTypeSpec fontSelection{FOUR_CHAR_CODE("font"), 2};
    EventHandlerRef handler = nullptr;
    EventTargetRef target = GetApplicationEventTarget();
    ASSERT_EQ(InstallEventHandler(target, FontEvent, 1, &fontSelection, &heard, &handler), noErr);

    FontSelectionQDStyle style{};
    style.fontFamily = 4;
    style.size = 10;
    ASSERT_EQ(QVSetFontInfoForSelection(kFontSelectionQDType, 1, &style, target), noErr);
    FontSelectionQDStyle kept{};
    ASSERT_TRUE(QVFontPanelSelection(&kept));
    EXPECT_EQ(kept.fontFamily, 4);

    EXPECT_EQ(QVFontPanelChoose(7, 2, 13.9), noErr);
    EXPECT_EQ(heard.count, 1);
    EXPECT_EQ(heard.family, 7);
    EXPECT_EQ(heard.style, 2);
    EXPECT_EQ(heard.size, 13) << "a whole number of points";

    // Refused descriptions still change the receiver; no receiver: nothing is sent.
    EXPECT_EQ(QVSetFontInfoForSelection(kFontSelectionQDType, 2, &style, nullptr), paramErr);
    EXPECT_EQ(QVFontPanelReceiver(), nullptr);
    EXPECT_EQ(QVSetFontInfoForSelection(FOUR_CHAR_CODE("abcd"), 1, &style, target), paramErr);
    EXPECT_EQ(QVFontPanelReceiver(), target);
    EXPECT_EQ(QVSetFontInfoForSelection(kFontSelectionQDType, 0, nullptr, nullptr), noErr);
    EXPECT_FALSE(QVFontPanelSelection(nullptr));
    EXPECT_EQ(QVFontPanelChoose(7, 0, 12), eventNotHandledErr);
    EXPECT_EQ(heard.count, 1);
    RemoveEventHandler(handler);

    const Boolean was = QVIsFontPanelVisible();
    QVShowHideFontPanel();
    EXPECT_NE(QVIsFontPanelVisible(), was);
    QVShowHideFontPanel();
    EXPECT_EQ(QVIsFontPanelVisible(), was) << "twice: back as it was";
}

}  // namespace
