// HeaderFooterDialogTest.cpp - the header and footer dialog through the File menu's command, answered by
// scripted clicks: what it writes into the document's print-header record, and that Cancel writes nothing.
#include "shell/FileCommands.h"
#include "shell/printing/Printing.h"

#include "document/notebook/DocumentState.h"
#include "document/notebook/Notebook.h"
#include "document/notebook/PageSetup.h"
#include "tests/support/DataDocumentFixture.h"
#include "toolbox/display/headless/HeadlessDisplay.h"
#include "toolbox/display/headless/HeadlessModalScript.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr uint32_t kHeaderFooterCommand = FOUR_CHAR_CODE("HDRF");

std::vector<std::string> gFailures;
// The display reports a script step that failed through this function, which has no fixture object
// to write to; hence the list at file level, which SetUp empties for each test.
void RecordFailure(const std::string& message) { gFailures.push_back(message); }

class HeaderFooterDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        HeadlessResetInput();
        gFailures.clear();
        HeadlessSetFailureProc(RecordFailure);
        // A new document's record: the page number before the title and date, on every page, bottom right.
        NoteBookRec* nb = NotebookHeader(GetCurrentNoteBook());
        ASSERT_TRUE(nb && IsValidHdl(nb->printHeader) && GetHandleSize(nb->printHeader) >= kPrintHeaderSize);
        char* p = *nb->printHeader;
        // Made up of 0x100000 for date choice 1, 0x80000 for place 9 (bottom right), 0x100 for the
        // names, 0x40 for the first page too and 0x01 for the page number.
        const uint32_t flags = 0x00180141;
        std::memcpy(p, &flags, 4);
        const uint16_t format = 0xEE00;
        std::memcpy(p + 16, &format, 2);
        p[262 + 2] = 12;
        SetShouldShowHeaderFooter(doc.window, true);
        // Comes after the writes above, so that CheckIfDirty later answers for the dialog alone.
        SetDirty(0);
    }
    void TearDown() override
    {
        HeadlessSetFailureProc(nullptr);
        HeadlessResetInput();
    }
    static uint32_t Flags()
    {
        // The record is looked up anew on each call, so the answer is right even if the dialog
        // moved or replaced the block.
        uint32_t flags = 0;
        std::memcpy(&flags, *NotebookHeader(GetCurrentNoteBook())->printHeader, 4);
        return flags;
    }
    static uint16_t Format()
    {
        uint16_t format = 0;
        std::memcpy(&format, *NotebookHeader(GetCurrentNoteBook())->printHeader + 16, 2);
        return format;
    }

    test_support::DataDocumentFixture doc;
};

TEST_F(HeaderFooterDialog, TheChoicesGoIntoTheDocumentsRecord)
{
    // Scripted before the command, since the dialog runs inside UserSignatureItemDo and takes its
    // clicks from here. The click on the centre is expected to leave the place alone: 0x80000 must
    // still be set afterwards.
    HeadlessScriptModal(HeadlessModal()
                            .ClickItem(18)              // no page number
                            .ClickItem(20)              // (it would go after the text)
                            .ChoosePopupItem(12, 1)     // no date, the time kept
                            .ClickItem(5)               // the centre of the picker: no place
                            .ClickItem(9)               // the date set here
                            .Return());
    EXPECT_EQ(UserSignatureItemDo(kHeaderFooterCommand), 1);
    // The text after the check is evaluated only when the check fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(gFailures.empty()) << gFailures.front();
    const uint32_t flags = Flags();
    EXPECT_EQ(flags & 0xFF000, 0x80000u) << "still bottom right";
    EXPECT_EQ(flags & 0x1F, 0x10u) << "no page number";
    EXPECT_EQ(flags & 0x20, 0x20u);
    EXPECT_EQ(flags & 0x40, 0x40u) << "the first page too";
    EXPECT_EQ(flags & 0x700, 0x100u) << "the names";
    EXPECT_EQ(flags & 0xF00000, 0x400000u) << "the stored date";
    EXPECT_EQ(Format(), 0xE000) << "the time style alone";
    double stored = 0;
    // Copied by bytes because offset 6 is not aligned for a double. The check is a lower bound, as
    // the moment differs from run to run.
    std::memcpy(&stored, *NotebookHeader(GetCurrentNoteBook())->printHeader + 6, 8);
    EXPECT_GT(stored, 3.0e9) << "the moment the dialog was confirmed";
    EXPECT_TRUE(CheckIfDirty());
    EXPECT_EQ(GetHeaderFooterLocation(doc.window), 9);
}

TEST_F(HeaderFooterDialog, CancelChangesNothingAndSwitchingOffRemovesThePlace)
{
    HeadlessScriptModal(HeadlessModal().ClickItem(4).ClickItem(22).Escape());
    EXPECT_EQ(UserSignatureItemDo(kHeaderFooterCommand), 0);
    EXPECT_EQ(Flags(), 0x00180141u);
    EXPECT_FALSE(CheckIfDirty());

    // The cancelled dialog left the header on, so the same click on item 4 now switches it off.
    // Had the cancelled click been kept, this one would switch it on again and the checks below
    // would fail.
    HeadlessScriptModal(HeadlessModal().ClickItem(4).Return());
    EXPECT_EQ(UserSignatureItemDo(kHeaderFooterCommand), 1);
    EXPECT_TRUE(gFailures.empty()) << gFailures.front();
    EXPECT_EQ(Flags() & 0xFF000, 0u);
    EXPECT_FALSE(ShouldShowHeaderFooter(doc.window));
    EXPECT_EQ(GetHeaderFooterLocation(doc.window), -1);
    EXPECT_EQ(GetHeaderFooterHeight(doc.window), 0);

    // On again: the place comes back from the dialog's memory of it.
    HeadlessScriptModal(HeadlessModal().ClickItem(4).Return());
    EXPECT_EQ(UserSignatureItemDo(kHeaderFooterCommand), 1);
    EXPECT_EQ(GetHeaderFooterLocation(doc.window), 9);
    EXPECT_EQ(GetHeaderFooterHeight(doc.window), 12 + 5);
}

TEST(HeaderFooterRecord, ConvertsBothWaysAndKeepsAPlaceWhenTheRecordHasNone)
{
    Handle header = NewHandleClear(kPrintHeaderSize);
    // Together 0x00201242. The names as 0x200 and the number as 0x02 are read as plain yes, and
    // written back as 0x100 and 0x01; with the number now after the text (0x20) the result is
    // 0x00201161.
    const uint32_t flags = 0x00200000 | 0x1000 | 0x200 | 0x40 | 0x02;   // date 2, place 1, names and number in
                                                                        // their other forms, first page
    std::memcpy(*header, &flags, 4);
    UserSignatureRec us;
    CopyPrintHeaderInfoToUserSignature(header, &us);
    EXPECT_EQ(us.position, 1);
    EXPECT_EQ(us.dateChoice, 2);
    EXPECT_EQ(+us.showNames, 1);
    EXPECT_EQ(+us.showNumber, 1);
    EXPECT_EQ(+us.numberAfter, 0);
    EXPECT_EQ(+us.allPages, 1);
    // Needed for the place to be written: the last part of this test shows that with show at 0 the
    // place bits come out empty.
    us.show = 1;
    us.numberAfter = 1;
    CopyUserSignatureToPrintHeader(&us, header);
    uint32_t back = 0;
    std::memcpy(&back, *header, 4);
    EXPECT_EQ(back, 0x00201000u | 0x01 | 0x20 | 0x40 | 0x100) << "each bit in its one form";

    // Date choice 1 and no page number (0x10), with none of the place bits in 0xFF000 set.
    const uint32_t none = 0x00100010;
    std::memcpy(*header, &none, 4);
    us.position = 7;
    CopyPrintHeaderInfoToUserSignature(header, &us);
    EXPECT_EQ(us.position, 7) << "no place in the record: the working form's stays";
    us.show = 0;
    CopyUserSignatureToPrintHeader(&us, header);
    std::memcpy(&back, *header, 4);
    EXPECT_EQ(back & 0xFF000, 0u) << "off: no place written";
    DisposeHandle(header);
}

}  // namespace
