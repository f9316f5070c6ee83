// DialogToolkitFixture.h - the dialog toolkit on the headless display: a fresh window table, headless input
// and modal scripts reset, failures and unscripted modals recorded, and a scratch resource file (current
// while the test runs, above the application's) for descriptions made in the test. Every dialog still open
// at the end is closed.
#pragma once

#include "framework/Alerts.h"
#include "framework/DialogDescription.h"
#include "framework/WindowTable.h"
#include "framework/dialogs/DialogLifeCycle.h"
#include "toolbox/display/headless/HeadlessDisplay.h"
#include "toolbox/display/headless/HeadlessModalScript.h"
#include "toolbox/resources/ResourceFileFormat.h"
#include "toolbox/resources/Resources.h"

#include "tests/support/ScratchFiles.h"
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace dialog_toolkit_test {

inline std::vector<std::string>& Failures()
{
    static std::vector<std::string> failures;
    return failures;
}

class DialogToolkitTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        HeadlessResetScreens();
        HeadlessResetInput();
        Failures().clear();
        HeadlessSetFailureProc([](const std::string& message) { Failures().push_back(message); });
        ASSERT_EQ(InitWindowStorage(), 1);
        numDialogsOpen = 0;
        gSavedDataCnt = 0;
    }
    void TearDown() override
    {
        while (windowCount > 0) {
            WindowRef w = kFreeWindowSlot;
            for (int16_t i = 0; i < WindowsAllocated && w == kFreeWindowSlot; ++i)
                w = (*Windows)[i].window;
            if (w == kFreeWindowSlot)
                break;
            if (GetDialogData(w))
                CloseADialog(w);
            else if (!DisposeOfAWindow(w))
                break;
        }
        if (scratchRef_ > 0)
            CloseResFile(scratchRef_);
        HeadlessSetFailureProc(nullptr);
        HeadlessResetInput();
    }

public:
    // Writes descriptions, in their stored form exactly as given (malformed ones too), into a scratch
    // resource file and opens it above the application's, so loading them runs the 'DLGI' flipper as for
    // the application's own file. Other resources (icons, string lists) may go with them.
    void AddDescriptions(const std::vector<std::pair<int16_t, std::vector<uint8_t>>>& descriptions,
                         const std::vector<toolbox_resources::StoredResource>& others = {})
    {
        toolbox_resources::ResourceFileImage image;
        for (const auto& [id, bytes] : descriptions) {
            toolbox_resources::StoredResource r;
            r.type = kDialogDescResType;
            r.id = id;
            r.data = bytes;
            image.resources.push_back(r);
        }
        image.resources.insert(image.resources.end(), others.begin(), others.end());
        std::vector<uint8_t> file;
        ASSERT_EQ(toolbox_resources::WriteResourceFileImage(image, &file), noErr);
        const std::string path = (std::filesystem::path(scratch_.Path()) / "dialogs.rsrc").string();
        {
            std::ofstream out(path, std::ios::binary);
            out.write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
        }
        scratchRef_ = OpenResFile(path, fsRdPerm);
        ASSERT_GT(scratchRef_, 0);
    }

    static DialogItemDesc Item(Rect r, uint8_t kind, const std::string& text = "", int32_t value = 0,
                               uint8_t flags = 0, int16_t resID = 0)
    {
        DialogItemDesc d;
        d.rect = r;
        d.kind = kind;
        d.flags = flags;
        d.resID = resID;
        d.value = value;
        if (!text.empty()) {
            d.text = text;
            d.text.push_back('\0');
        }
        return d;
    }
    static std::vector<uint8_t> Description(int16_t width, int16_t height, const std::vector<DialogItemDesc>& items)
    {
        DialogDescription d;
        d.width = width;
        d.height = height;
        d.items = items;
        return WriteDialogDescription(d);
    }

    // The number of openings of a modal window or alert logged since the test began.
    static std::vector<HeadlessModalOpening> Opened() { return HeadlessModalLog(); }

protected:
    test_support::ScratchFolder scratch_{"dialog-toolkit"};
    int16_t scratchRef_ = -1;
};

}  // namespace dialog_toolkit_test
