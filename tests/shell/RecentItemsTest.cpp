// RecentItemsTest.cpp - the Open Recent menu: newest first, at most eight shown while the list keeps every
// file, one entry per name, files that cannot be found hidden but kept, damaged lists skipped or removed,
// and a chosen item opening its document (or saying it is gone).
#include "shell/RecentItems.h"

#include "shell/CommandTable.h"
#include "shell/DocumentCommand.h"
#include "shell/FileCommands.h"
#include "shell/SaveCommands.h"
#include "tests/support/DataDocumentFixture.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/ScratchFiles.h"
#include "toolbox/cf/CFArray.h"
#include "toolbox/cf/CFData.h"
#include "toolbox/cf/CFDictionary.h"
#include "toolbox/cf/CFNumber.h"
#include "toolbox/cf/CFPreferences.h"
#include "toolbox/cf/CFString.h"
#include "toolbox/display/headless/HeadlessDisplay.h"
#include "toolbox/display/headless/HeadlessModalScript.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using test_support::DataDocumentFixture;
using test_support::ScopedEnv;
using test_support::ScratchFolder;

// Each test gets a menu, a scratch folder and a configuration home of its own, and
// gRecentItemsMenu points at that menu because AddRecentItem takes no menu argument. Shown and
// ItemPath read the menu while StoredCount reads the preferences, so a test can tell an entry that
// is merely hidden from one that is gone.
class RecentItems : public ::testing::Test {
protected:
    void SetUp() override
    {
        HeadlessResetInput();
        HeadlessSetFailureProc([](const std::string& message) { ADD_FAILURE() << message; });
        ASSERT_EQ(CreateNewMenu(140, 0, &menu), noErr);
        // These two items stand in the menu before any document does; Shown relies on them staying
        // the last two.
        AppendMenuItemTextWithCFString(menu, CFSTR(""), kMenuItemAttrSeparator, 0, nullptr);
        AppendMenuItemTextWithCFString(menu, CFSTR("Clear Menu"), 0, FOUR_CHAR_CODE("ORCM"), nullptr);
        gRecentItemsMenu = menu;
        RecentItems_SetMaxItems(menu, kRecentItemsShown);
    }
    void TearDown() override
    {
        // The earlier menu goes back into the global before this one is disposed, so the global
        // does not keep a disposed menu.
        gRecentItemsMenu = was;
        DisposeMenu(menu);
        HeadlessSetFailureProc(nullptr);
        HeadlessResetInput();
    }

    // A file with something in it (an alias names regular files only).
    std::string MakeFile(const std::string& path)
    {
        // An output stream creates no folders, so the parent must exist before the file is
        // written.
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path) << "x";
        return path;
    }
    // Turns a full path into a file specification by way of a Pascal string. The length sits in
    // one byte, so a path must stay within 255 bytes. A test that names a file not on disk passes
    // fnfErr as the expected result and still gets the specification back.
    static FSSpec Spec(const std::string& path, OSErr expected = noErr)
    {
        Str255 name{};
        name[0] = uint8_t(path.size());
        std::memcpy(name + 1, path.data(), path.size());
        FSSpec spec{};
        EXPECT_EQ(FSMakeFSSpec(0, 0, name, &spec), expected) << path;
        return spec;
    }
    // The document items' texts, top first.
    std::vector<std::string> Shown() const
    {
        std::vector<std::string> names;
        const UInt16 count = CountMenuItems(menu);
        // Leaves out the separator and Clear Menu: with 10 items it reads 1 to 8, with 2 it reads
        // none.
        for (MenuItemIndex item = 1; item + 2 <= count; ++item) {
            CFStringRef text = nullptr;
            CopyMenuItemTextAsCFString(menu, item, &text);
            names.push_back(text ? CFStringToUTF8(text) : "?");
            if (text)
                CFRelease(text);
        }
        return names;
    }
    // Gives an empty string when the item has no file or the file has no path, so a comparison
    // with the expected path simply fails.
    std::string ItemPath(MenuItemIndex item) const
    {
        FSRef ref{};
        UInt8 path[1024] = {};
        if (RecentItems_GetMenuItemFile(menu, item, &ref) != noErr || FSRefMakePath(&ref, path, sizeof path) != noErr)
            return "";
        return reinterpret_cast<const char*>(path);
    }
    // Returns -1 when nothing is stored or the value is not an array, which keeps a missing list
    // apart from an empty one, counted as 0. The null test comes first because CFGetTypeID needs
    // an object.
    static CFIndex StoredCount()
    {
        CFPropertyListRef value = CFPreferencesCopyAppValue(RecentDocsKey(), kCFPreferencesCurrentApplication);
        const CFIndex n = value && CFGetTypeID(value) == CFArrayGetTypeID() ? CFArrayGetCount(CFArrayRef(value)) : -1;
        if (value)
            CFRelease(value);
        return n;
    }

    // The order of these members matters: settings takes its path from folder, so folder is built
    // before it and destroyed after it. The old global menu is saved in was during construction,
    // before SetUp replaces it.
    ScratchFolder folder{"recent-items"};
    ScopedEnv settings{"XDG_CONFIG_HOME", folder.Path("config")};
    MenuRef was = gRecentItemsMenu;
    MenuRef menu = 0;
};

TEST_F(RecentItems, NewestFirstEightShownAndTheListKeepsEveryFile)
{
    std::vector<std::string> expected;
    for (int i = 1; i <= 9; ++i) {
        // The last file added has characters that AppendMenu would read as metacharacters; being
        // newest, it lands at item 1, where its text and path are checked.
        const std::string name = i == 9 ? "a;b(c)<d>.qv7" : "doc" + std::to_string(i) + ".qv7";
        const FSSpec spec = Spec(MakeFile(folder.Path("docs/" + name)));
        EXPECT_EQ(AddRecentItem(&spec), noErr);
        expected.insert(expected.begin(), name);
    }
    // Nine names cut to eight drops doc1, the oldest; doc2 becomes the last one shown.
    expected.resize(8);
    EXPECT_EQ(Shown(), expected) << "the ninth pushes the oldest out; metacharacters show as they are";
    EXPECT_EQ(StoredCount(), 9);
    EXPECT_EQ(ItemPath(1), folder.Path("docs/a;b(c)<d>.qv7"));
    EXPECT_TRUE(IsMenuItemEnabled(menu, 1));
    // Starts at 1 so that the 0 expected below must have been written by the call.
    MenuCommand command = 1;
    GetMenuItemCommandID(menu, 1, &command);
    EXPECT_EQ(command, 0u) << "document items are dispatched by their menu";
    EXPECT_EQ(CountMenuItems(menu), 10) << "the separator and Clear Menu stay last";
    GetMenuItemCommandID(menu, 10, &command);
    EXPECT_EQ(command, FOUR_CHAR_CODE("ORCM"));

    // Adding a file that is listed already moves it to the top without a second entry.
    const FSSpec third = Spec(folder.Path("docs/doc3.qv7"));
    // doc3 stood seventh, below the ninth file and doc8 to doc4.
    AddRecentItem(&third);
    EXPECT_EQ(Shown().front(), "doc3.qv7");
    EXPECT_EQ(StoredCount(), 9);

    // The list survives the menu: a new menu filled from the preferences shows the same items.
    DeleteMenuItems(menu, 1, 8);
    RecentItems_PopulateMenu(menu, RecentDocsKey(), 0);
    EXPECT_EQ(Shown().size(), 8u);

    // Clear Menu through the command table.
    HICommand clear{kHICommandFromMenu, FOUR_CHAR_CODE("ORCM"), {menu, 10}};
    HandleCommandFromMenu(clear);
    EXPECT_TRUE(Shown().empty());
    // Clearing removes the stored value itself; an empty array would count 0.
    EXPECT_EQ(StoredCount(), -1);
    EXPECT_EQ(CountMenuItems(menu), 2);
}

// Entries are matched by name, not by folder: three additions leave two entries, and the path of
// item 1 shows that the later file won.
TEST_F(RecentItems, ANameSavedInAnotherFolderReplacesItsEntry)
{
    const FSSpec first = Spec(MakeFile(folder.Path("one/report.qv7")));
    const FSSpec other = Spec(MakeFile(folder.Path("one/other.qv7")));
    const FSSpec second = Spec(MakeFile(folder.Path("two/report.qv7")));
    AddRecentItem(&first);
    AddRecentItem(&other);
    AddRecentItem(&second);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"report.qv7", "other.qv7"}));
    EXPECT_EQ(ItemPath(1), folder.Path("two/report.qv7"));
    EXPECT_EQ(StoredCount(), 2);
}

TEST_F(RecentItems, AFileThatCannotBeFoundIsHiddenButKept)
{
    const std::string gone = MakeFile(folder.Path("gone.qv7"));
    const FSSpec a = Spec(gone), b = Spec(MakeFile(folder.Path("kept.qv7")));
    AddRecentItem(&a);
    AddRecentItem(&b);
    std::filesystem::remove(gone);
    // Filling the menu looks for each file again, so the deleted one drops out of sight while its
    // entry stays stored.
    RecentItems_PopulateMenu(menu, RecentDocsKey(), 0);
    EXPECT_EQ(Shown(), std::vector<std::string>{"kept.qv7"});
    EXPECT_EQ(StoredCount(), 2);
    MakeFile(gone);
    RecentItems_PopulateMenu(menu, RecentDocsKey(), 0);
    // The file returns to its old place, below the one added after it.
    EXPECT_EQ(Shown(), (std::vector<std::string>{"kept.qv7", "gone.qv7"}));

    // A file that does not exist is not recorded.
    FSSpec missing = Spec(folder.Path("never.qv7"), fnfErr);
    EXPECT_NE(AddRecentItem(&missing), noErr);
    EXPECT_EQ(StoredCount(), 2);
}

TEST_F(RecentItems, DamagedListsAreSkippedEntryByEntryAndANonListIsRemoved)
{
    const FSSpec good = Spec(MakeFile(folder.Path("good.qv7")));
    AddRecentItem(&good);
    CFPropertyListRef stored = CFPreferencesCopyAppValue(RecentDocsKey(), kCFPreferencesCurrentApplication);
    ASSERT_TRUE(stored);
    // This entry is borrowed from stored, so stored may be released only once the new array has
    // retained it.
    CFDictionaryRef valid = CFDictionaryRef(CFArrayGetValueAtIndex(CFArrayRef(stored), 0));

    int32_t number = 42;
    CFNumberRef notAnEntry = CFNumberCreate(nullptr, kCFNumberSInt32Type, &number);
    const UInt8 junk[] = {'a', 'l', 'i', 's', 0, 1, 0x7F, 0xFF, 0, 0};
    CFDataRef badAlias = CFDataCreate(nullptr, junk, sizeof junk);
    const void* keys[] = {CFSTR("Name"), CFSTR("Alias")};
    const void* nameOnly[] = {CFSTR("x.qv7")};
    const void* wrongTypes[] = {notAnEntry, badAlias};
    const void* damaged[] = {CFSTR("damaged.qv7"), badAlias};
    // The count of 1 takes just the first key, giving an entry with a name and no alias. The next
    // has a number as its name, and the third has a proper name, so only its alias data can rule
    // it out.
    CFDictionaryRef a = CFDictionaryCreate(nullptr, keys, nameOnly, 1, &kCFTypeDictionaryKeyCallBacks,
                                           &kCFTypeDictionaryValueCallBacks);
    CFDictionaryRef b = CFDictionaryCreate(nullptr, keys, wrongTypes, 2, &kCFTypeDictionaryKeyCallBacks,
                                           &kCFTypeDictionaryValueCallBacks);
    CFDictionaryRef c = CFDictionaryCreate(nullptr, keys, damaged, 2, &kCFTypeDictionaryKeyCallBacks,
                                           &kCFTypeDictionaryValueCallBacks);
    const void* entries[] = {notAnEntry, a, b, c, valid};
    CFArrayRef list = CFArrayCreate(nullptr, entries, 5, &kCFTypeArrayCallBacks);
    CFPreferencesSetAppValue(RecentDocsKey(), list, kCFPreferencesCurrentApplication);
    for (CFTypeRef v : {CFTypeRef(list), CFTypeRef(a), CFTypeRef(b), CFTypeRef(c), CFTypeRef(notAnEntry),
                        CFTypeRef(badAlias), stored})
        CFRelease(v);

    // The maximum counts entries, not shown items: with four damaged ones first, a maximum of four shows none.
    RecentItems_SetMaxItems(menu, 4);
    RecentItems_PopulateMenu(menu, RecentDocsKey(), 0);
    EXPECT_TRUE(Shown().empty());
    RecentItems_SetMaxItems(menu, kRecentItemsShown);
    RecentItems_PopulateMenu(menu, RecentDocsKey(), 0);
    EXPECT_EQ(Shown(), std::vector<std::string>{"good.qv7"});
    EXPECT_EQ(StoredCount(), 5) << "damaged entries are not shown, and not thrown away";

    CFPreferencesSetAppValue(RecentDocsKey(), CFSTR("not a list"), kCFPreferencesCurrentApplication);
    RecentItems_PopulateMenu(menu, RecentDocsKey(), 0);
    EXPECT_TRUE(Shown().empty());
    // Read directly because StoredCount gives -1 for a string as well as for no value, and could
    // not show the removal.
    CFPropertyListRef after = CFPreferencesCopyAppValue(RecentDocsKey(), kCFPreferencesCurrentApplication);
    EXPECT_EQ(after, nullptr) << "a value that is not a list is removed";
    if (after)
        CFRelease(after);
    EXPECT_EQ(RecentItems_PopulateMenu(0, RecentDocsKey(), 0), paramErr);
}

TEST_F(RecentItems, AChosenItemOpensItsDocumentOrSaysItIsGone)
{
    const std::string path = folder.Path("chosen.qv7");
    {
        // The document lives only in this block; its end closes the window, which the checks after
        // it depend on.
        DataDocumentFixture doc;
        doc.SetCells(0, 0, {{"", "North"}, {"2001", 10.0}});
        // The command line's save is windowless: it leaves the user's list alone.
        ASSERT_EQ(SaveFrontDocumentTo(folder.Path("scripted.qv7")), "");
        EXPECT_TRUE(Shown().empty());
        EXPECT_EQ(StoredCount(), -1);
        // The reply is queued first because the save dialog runs inside the call that follows.
        HeadlessScriptModal(HeadlessModal().Reply({path}));
        ASSERT_EQ(SaveAsItemDo(kSaveAsCommand), 1);
        EXPECT_EQ(Shown(), std::vector<std::string>{"chosen.qv7"}) << "a saved document is recorded";
        RecentItems_DisableOpenItems(menu);
        EXPECT_FALSE(IsMenuItemEnabled(menu, 1)) << "its document is open";
        EXPECT_FALSE(IsMenuItemEnabled(menu, 3)) << "Clear Menu has no file";
    }
    ASSERT_EQ(GetCurrentDocumentWindow(), 0u);
    RecentItems_DisableOpenItems(menu);
    EXPECT_TRUE(IsMenuItemEnabled(menu, 1));

    // The command ID is 0, as on every document item, so the menu and the item number alone must
    // lead to the file.
    HICommand chosen{kHICommandFromMenu, 0, {menu, 1}};
    HandleCommandFromMenu(chosen);
    const DocWindow opened = GetCurrentDocumentWindow();
    ASSERT_NE(opened, 0u);
    const NoteBookRec* nb = NotebookHeader(GetCurrentNoteBook());
    ASSERT_TRUE(nb);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(nb->title + 1), nb->title[0]), "chosen.qv7");
    // Closed here so that the last check, that no document window exists, speaks only for the
    // failed opening.
    DataWindClass(kMsgClose, opened, nullptr);

    std::filesystem::remove(path);
    HeadlessScriptModal(HeadlessModal().Answer(1));
    // The item is still in the menu although its file is gone; choosing it is what brings the
    // alert and the refill.
    EXPECT_EQ(OpenRecentFile(1), 0);
    const auto log = HeadlessModalLog();
    ASSERT_FALSE(log.empty());
    EXPECT_NE(log.back().text.find("could not be found"), std::string::npos) << log.back().text;
    EXPECT_TRUE(Shown().empty()) << "the menu is filled again without it";
    EXPECT_EQ(GetCurrentDocumentWindow(), 0u);
}

}  // namespace
