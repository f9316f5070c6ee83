// DialogResourcesTest.cpp - every dialog description and panel list the program ships reads without
// error: each 'DLGI' of the application's resource file loads through its flipper, reads whole, opens as
// a dialog whose items all install, and finds its nib; each 'PNEL' loads and names panels whose
// descriptions are there.
#include "tests/framework/dialogs/DialogToolkitFixture.h"

#include "framework/dialogs/Panels.h"
#include "toolbox/resources/ShareFolder.h"

#include <filesystem>
#include <set>

namespace dialog_toolkit_test {
namespace {

// The ids of the application's resources of a type (its own file, not the chain).
std::vector<int16_t> ShippedIDs(ResType type)
{
    const int16_t current = CurResFile();
    const int16_t app = OpenApplicationResFile();   // already open: made current
    std::vector<int16_t> ids;
    for (int16_t i = 1; i <= Count1Resources(type); ++i) {
        Handle h = Get1IndResource(type, i);
        if (!h)
            continue;
        int16_t id = 0;
        ResType t = 0;
        Str255 name{};
        GetResInfo(h, &id, &t, name);
        ids.push_back(id);
    }
    (void)app;
    UseResFile(current);
    return ids;
}

TEST_F(DialogToolkitTest, EveryShippedDialogDescriptionReadsAndOpens)
{
    const std::vector<int16_t> ids = ShippedIDs(kDialogDescResType);
    ASSERT_FALSE(ids.empty()) << "the program ships dialogs";
    for (int16_t id : ids) {
        SCOPED_TRACE("'DLGI' " + std::to_string(id));
        Handle h = GetResource(kDialogDescResType, id);
        ASSERT_TRUE(h) << "the flipper refused it (error " << ResError() << ")";
        DialogDescription description;
        std::string error;
        EXPECT_TRUE(ReadDialogDescription(reinterpret_cast<const uint8_t*>(*h), size_t(GetHandleSize(h)), false,
                                          &description, &error))
            << error;
        for (const DialogItemDesc& item : description.items)
            EXPECT_LT(item.kind, kDialogItemKindCount);
        // A dialog of its own has a nib; panels are descriptions only.
        const bool hasNib =
            std::filesystem::exists(std::filesystem::path(ShareFolderPath()) / (std::to_string(id) + ".nib"));
        if (!hasNib)
            continue;
        WindowRef w = 0;
        ASSERT_EQ(GetADialog(id, &w, 0), 1);
        DialogDataHandle data = GetDialogData(w);
        EXPECT_EQ((**data).itemCount, int16_t(description.items.size()));
        for (int16_t i = 1; i <= (**data).itemCount; ++i) {
            const DialogItemRec* item = DialogItem(data, i);
            const bool wantsControl = item->kind != kItemPlaceholder && item->kind != kItemToggle &&
                                      item->kind != kItemGather;
            if (wantsControl) {
                EXPECT_NE(+item->control, 0u) << "item " << i << " finds no control in the nib";
            }
        }
        CloseADialog(w);
    }
    EXPECT_TRUE(Failures().empty()) << Failures().front();
}

TEST_F(DialogToolkitTest, EveryShippedPanelListNamesItsPanels)
{
    const std::set<int16_t> dialogs = [] {
        const std::vector<int16_t> v = ShippedIDs(kDialogDescResType);
        return std::set<int16_t>(v.begin(), v.end());
    }();
    for (int16_t id : ShippedIDs(kPanelListResType)) {
        SCOPED_TRACE("'PNEL' " + std::to_string(id));
        PanelListHandle panels(GetResource(kPanelListResType, id));
        ASSERT_TRUE(panels) << "the flipper refused it (error " << ResError() << ")";
        const int16_t count = PanelCount(panels);
        EXPECT_GT(count, 0);
        for (int16_t i = 0; i < count; ++i)
            EXPECT_TRUE(dialogs.count(PanelEntryOf(panels, i)->paneID)) << "panel " << i;
    }
}

}  // namespace
}  // namespace dialog_toolkit_test
