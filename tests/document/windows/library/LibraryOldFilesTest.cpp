// LibraryOldFilesTest.cpp - chart libraries of the older resource-file format: a new one made by File > New
// Library with the older format chosen, its bytes; items stored, renamed, moved and deleted from the window
// and the same after reopening; libraries written on a big-endian machine, kept in a sidecar, or holding
// items of older programs; failed writes and damaged files.
#include "tests/document/windows/library/LibraryFixture.h"

#include "document/windows/library/LibraryEditing.h"
#include "document/windows/library/LibraryPlacing.h"
#include "drawing/core/FontRefs.h"
#include "framework/Alerts.h"
#include "shell/FileCommands.h"
#include "tests/support/ResourceForks.h"
#include "toolbox/display/headless/HeadlessModalScript.h"
#include "toolbox/resources/ResourceFileFormat.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace test_support::chart_page;
using namespace test_support::libraries;
using test_support::AppleDouble;
using test_support::PutBig16;
using test_support::ResourceFork;
using toolbox_resources::ResourceFileImage;
using toolbox_resources::StoredResource;
using Bytes = std::vector<uint8_t>;

constexpr OSType kDESC = FOUR_CHAR_CODE("DESC");
constexpr OSType kLNDX = FOUR_CHAR_CODE("LNDX");
constexpr uint32_t kKeyCodeA = 0x00;   // with the command key: select all

Bytes FileBytes(const std::string& path)
{
    const std::string text = ReadAll(path);
    return Bytes(text.begin(), text.end());
}

ResourceFileImage ReadImage(const std::string& path)
{
    const Bytes bytes = FileBytes(path);
    ResourceFileImage image;
    EXPECT_EQ(toolbox_resources::ReadResourceFileImage(bytes.data(), bytes.size(), &image), noErr) << path;
    return image;
}

const StoredResource* Find(const ResourceFileImage& image, OSType type, int16_t id)
{
    for (const StoredResource& r : image.resources)
        if (r.type == type && r.id == id)
            return &r;
    return nullptr;
}

void WriteFile(const std::string& path, const Bytes& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// An item descriptor as an older program wrote it on a big-endian machine: 290 bytes, its short name in
// Mac Roman ("Café"), no long name.
Bytes OldDescriptor(int16_t id, size_t size = 290, uint8_t formatCode = 38)
{
    Bytes d(size, 0);
    d[0] = 0x20;   // fonts
    d[2] = kLibItemDrawing;
    const uint8_t shortName[] = {4, 'C', 'a', 'f', 0x8E};
    std::memcpy(d.data() + 4, shortName, sizeof shortName);
    PutBig16(d, 36, uint16_t(id));
    d[40] = 0;   // written big-endian
    d[41] = formatCode;
    return d;
}

// One font reference, big-endian: "Geneva", stored number 3.
Bytes OldFonts()
{
    Bytes f(68, 0);
    const char name[] = "Geneva";
    f[0] = uint8_t(sizeof name - 1);
    std::memcpy(f.data() + 1, name, sizeof name - 1);
    PutBig16(f, 64, 3);
    PutBig16(f, 66, 3);
    return f;
}

// An index listing ids, big-endian.
Bytes Index(std::initializer_list<int16_t> ids)
{
    Bytes index;
    for (int16_t id : ids)
        index.insert(index.end(), {uint8_t(uint16_t(id) >> 8), uint8_t(id)});
    return index;
}

// A big-endian library of one item, 1078 "Café", with a font part.
Bytes BigEndianLibrary(size_t descSize = 290, uint8_t formatCode = 38)
{
    return ResourceFork({
        {kLNDX, 128, 0, false, "", Index({1078})},
        {kDESC, 1078, 0, false, "", OldDescriptor(1078, descSize, formatCode)},
        {kDESC, 200, 0, false, "", OldDescriptor(200)},   // not indexed: not shown
        {FOUR_CHAR_CODE("LFNT"), 1078, 0, false, "", OldFonts()},
    });
}

struct OldLibraries : LibraryDrags {
    // File > New Library, the older format chosen in the save dialog: the library's window.
    DocWindow NewOldLibraryFromTheMenu(const std::string& name)
    {
        HeadlessResetInput();
        HeadlessScriptModal(HeadlessModal().ClickControl(FOUR_CHAR_CODE("cmpd"), 100).Reply({dir.Path(name)}));
        const size_t before = LibraryWindows().size();
        EXPECT_EQ(OpenLibraryDo(FOUR_CHAR_CODE("NWLB")), 1);
        const auto now = LibraryWindows();
        return now.size() == before + 1 ? now.back() : 0;
    }
    // Runs the tiny menu with choice picked and the dialogs and alerts it opens answered by scripts.
    int16_t Menu(DocWindow library, MenuItemIndex choice, std::initializer_list<HeadlessModal> scripts = {})
    {
        HeadlessResetInput();
        HeadlessScriptPopupChoice(choice);
        for (const HeadlessModal& script : scripts)
            HeadlessScriptModal(script);
        return ClickLibMenu(library);
    }
};

// Alerts are not shown but kept (LastUnshownAlertText).
using OldLibraryFiles = Libraries;

// A library whose data fork is empty and whose resource fork is kept beside it, as copying tools leave it.
void WriteSidecarLibrary(const std::string& path, const Bytes& sidecar)
{
    WriteFile(path, {});
    const size_t slash = path.rfind('/');
    WriteFile(path.substr(0, slash + 1) + "._" + path.substr(slash + 1), sidecar);
}

TEST_F(OldLibraries, ANewLibraryOfTheOlderFormatIsAnEmptyIndexInAResourceFile)
{
    const DocWindow library = NewOldLibraryFromTheMenu("Old.lb6");
    ASSERT_TRUE(library);
    const LibHeaderRec* header = LibHeader(WindowLibrary(library));
    EXPECT_TRUE(header->oldFormat);
    EXPECT_FALSE(header->readOnly);
    EXPECT_EQ(header->count, 0);
    // The header, the reserved bytes, one empty data block and a map of one type with one resource.
    Bytes golden(256, 0);
    const uint8_t header16[] = {0, 0, 1, 0,    // data at 256
                                0, 0, 1, 4,    // map at 260
                                0, 0, 0, 4,    // 4 bytes of data
                                0, 0, 0, 50};  // 50 bytes of map
    std::copy(std::begin(header16), std::end(header16), golden.begin());
    golden.insert(golden.end(), {0, 0, 0, 0});                               // 'LNDX' 128: 0 bytes
    golden.insert(golden.end(), std::begin(header16), std::end(header16));   // the header's copy
    golden.insert(golden.end(), {0, 0, 0, 0, 0, 0, 0, 0,                     // next map, file reference, attributes
                                 0, 28, 0, 50,                               // type list at 28, names at 50
                                 0, 0, 'L', 'N', 'D', 'X', 0, 0, 0, 10,      // one type, one resource, refs at 10
                                 0, 128, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0});   // id 128, no name, data at 0
    EXPECT_EQ(FileBytes(dir.Path("Old.lb6")), golden);
    FSSpec spec{};
    ASSERT_EQ(FSPathMakeFSSpec(dir.Path("Old.lb6").c_str(), &spec), noErr);
    FInfo info{};
    ASSERT_EQ(FSpGetFInfo(&spec, &info), noErr);
    EXPECT_EQ(info.fdType, FOUR_CHAR_CODE("LBR6"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), std::filesystem::directory_iterator()), 1)
        << "no temporary file is left";
}

// The window's commands on a library of the older format: stored, renamed, moved and deleted, and every
// change in the file when it is opened again.
TEST_F(OldLibraries, ItemsStoredRenamedMovedAndDeletedAreInTheFileWhenItIsOpenedAgain)
{
    DocWindow library = NewOldLibraryFromTheMenu("Work.lb6");
    ASSERT_TRUE(library);
    for (const char* name : {"Sales", "Costs", "Gains", "Loss"})
        ASSERT_TRUE(Store(library, name, 32000)) << name;
    EXPECT_EQ(Names(library), (std::vector<std::string>{"Sales", "Costs", "Gains", "Loss"}));

    // The file: the index big-endian, every item's descriptor and parts under its id.
    ResourceFileImage image = ReadImage(dir.Path("Work.lb6"));
    const StoredResource* index = Find(image, kLNDX, 128);
    ASSERT_TRUE(index);
    EXPECT_EQ(index->data, Index({128, 129, 130, 131}));
    const StoredResource* desc = Find(image, kDESC, 128);
    ASSERT_TRUE(desc);
    Bytes golden(298, 0);
    golden[0] = kLibItemHasPicture | kLibItemHasCharts | kLibItemHasObjects | kLibItemHasData | kLibItemHasFonts;
    golden[1] = ChartClassOfType(kChartTypeColumn);
    golden[2] = kLibItemChartAndDrawing;
    golden[3] = uint8_t(kChartTypeColumn);
    golden[36] = 128;   // the item id, in the byte order of platform 1: little-endian
    golden[40] = 1;     // the platform
    golden[41] = 38;    // the format code
    golden[42] = 5;
    std::memcpy(golden.data() + 43, "Sales", 5);
    EXPECT_EQ(desc->data, golden);
    EXPECT_FALSE(desc->hasName);
    for (OSType type : {FOUR_CHAR_CODE("CHRT"), FOUR_CHAR_CODE("PICT"), FOUR_CHAR_CODE("OBJT"), FOUR_CHAR_CODE("CHDA"),
                        FOUR_CHAR_CODE("CHRN"), FOUR_CHAR_CODE("LFNT")}) {
        const StoredResource* part = Find(image, type, 128);
        ASSERT_TRUE(part) << type;
        const bool named = type == FOUR_CHAR_CODE("CHRT") || type == FOUR_CHAR_CODE("OBJT");
        EXPECT_EQ(part->hasName, named) << type;
        EXPECT_EQ(part->name, named ? "Sales" : "") << type;
    }

    // Renamed through the tiny menu: the whole descriptor is stored.
    SelectLibItem(library, 1);
    EXPECT_EQ(Menu(library, 1, {HeadlessModal().Key(kKeyCodeA, cmdKey).Type("Spending").Return()}), 1);
    EXPECT_EQ(Names(library), (std::vector<std::string>{"Sales", "Spending", "Gains", "Loss"}));
    image = ReadImage(dir.Path("Work.lb6"));
    ASSERT_TRUE(Find(image, kDESC, 129));
    EXPECT_EQ(Find(image, kDESC, 129)->data.size(), 302u);
    EXPECT_EQ(Find(image, kDESC, 129)->data[43], 'S');

    // Item 0 dragged onto item 2 lands before it; deleted through the menu after asking.
    SizeWindow(library, 200, 400, false);
    LibClass(kMsgJustChangedSize, library, nullptr);
    Rect onto{};
    GetLibItemRect(library, WindowLibrary(library), 2, &onto);
    DragItem(library, 0, 0, Point{int16_t((onto.top + onto.bottom) / 2), int16_t((onto.left + onto.right) / 2)});
    EXPECT_EQ(Names(library), (std::vector<std::string>{"Spending", "Sales", "Gains", "Loss"}));
    SelectLibItem(library, 2);
    EXPECT_EQ(Menu(library, 2, {HeadlessModal().Answer(1)}), 2);
    EXPECT_EQ(Names(library), (std::vector<std::string>{"Spending", "Sales", "Loss"}));
    image = ReadImage(dir.Path("Work.lb6"));
    EXPECT_EQ(Find(image, kLNDX, 128)->data, Index({129, 128, 131}));
    for (const StoredResource& r : image.resources)
        EXPECT_NE(r.id, 130) << "every part of the deleted item is gone";

    // Opened again: the same items in the same order, and an item placed on a page with its chart and data.
    ASSERT_TRUE(CloseALibrary(library));
    library = Open("Work.lb6");
    ASSERT_TRUE(library);
    EXPECT_EQ(Names(library), (std::vector<std::string>{"Spending", "Sales", "Loss"}));
    EXPECT_FALSE(LibHeader(WindowLibrary(library))->readOnly);
    NewPage(doc.window, doc.Notebook());
    const LibItemDescRec sales = GetLibraryItem(library, 1);
    int16_t selected = -2, first = 0;
    ASSERT_TRUE(DropTemplateIntoWindow(&sales, doc.window, 100 * kPt, 100 * kPt, &selected, &first, 0));
    const auto charts = ChartsOf(Page());
    ASSERT_EQ(charts.size(), 1u);
    EXPECT_EQ(CountTable(Page(), 0), 2) << "the chart and the rectangle";
    const int16_t sheet = GatherSheet(ElementAt(Page(), charts[0])->series);
    ASSERT_GT(sheet, 0);
    EXPECT_EQ(Number(doc.Notebook(), sheet, 2, 2), 4.0) << "the stored data came with it";
}

// An item stored in the older format comes back as the same item stored in version 7: every part, in
// memory form, byte for byte, but for what the older form does not hold.
TEST_F(OldLibraryFiles, EveryPartComesBackAsAVersion7LibraryGivesIt)
{
    const DocWindow old = NewLibrary("Parts.lb6", true);
    const DocWindow v7 = NewLibrary("Parts.lb7");
    ASSERT_TRUE(old && v7);
    ASSERT_TRUE(Store(old, "Sales"));
    ASSERT_TRUE(Store(v7, "Sales"));
    LibItemParts a, b;
    ASSERT_TRUE(ReadLibItemParts(GetLibraryItem(old, 0), &a));
    ASSERT_TRUE(ReadLibItemParts(GetLibraryItem(v7, 0), &b));
    auto bytes = [](Handle h) { return h ? Bytes(*h, *h + GetHandleSize(h)) : Bytes(); };
    const struct {
        Handle old, v7;
        const char* part;
    } parts[] = {{a.charts, b.charts, "charts"},     {Handle(a.picture), Handle(b.picture), "picture"},
                 {a.objects, b.objects, "objects"},  {a.data, b.data, "data"},
                 {a.gather, b.gather, "data ranges"}, {a.fonts, b.fonts, "fonts"}};
    // The older stored form holds no element values past offset 112 of an element's slot (the trailing
    // rectangle of an arc): they are read back as the element's defining rectangle.
    auto withoutTrailing = [](Bytes table) {
        const size_t slots = 4 + 20;   // after the block's length: the table header, then 128-byte slots
        const int16_t capacity = int16_t(table[4 + 16] | table[4 + 17] << 8);
        for (int16_t i = 0; i < capacity && slots + 128 * size_t(i + 1) <= table.size(); ++i)
            std::fill_n(table.begin() + long(slots + 128 * size_t(i) + 112), 16, 0);
        return table;
    };
    for (const auto& part : parts) {
        ASSERT_TRUE(part.old && part.v7) << part.part;
        if (part.old == a.objects)
            EXPECT_EQ(withoutTrailing(bytes(part.old)), withoutTrailing(bytes(part.v7))) << part.part;
        else
            EXPECT_EQ(bytes(part.old), bytes(part.v7)) << part.part;
    }
    FreeLibItemParts(&a);
    FreeLibItemParts(&b);
}

// A store whose file cannot be written changes nothing: the window shows what the file holds, and the
// next store that can write finds the library as it was.
TEST_F(OldLibraryFiles, AStoreThatCannotBeWrittenLeavesTheLibraryAsItsFileIs)
{
    DocWindow library = NewLibrary("Shelf.lb6", true);
    ASSERT_TRUE(library);
    ASSERT_TRUE(Store(library, "Kept"));
    const Bytes written = FileBytes(dir.Path("Shelf.lb6"));

    const std::string away = dir.Path() + "-away";
    std::filesystem::rename(dir.Path(), away);   // the file's folder is not where it was
    EXPECT_FALSE(Store(library, "Lost"));
    EXPECT_EQ(Names(library), std::vector<std::string>{"Kept"});
    std::filesystem::rename(away, dir.Path());
    EXPECT_EQ(FileBytes(dir.Path("Shelf.lb6")), written);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), std::filesystem::directory_iterator()), 1)
        << "no temporary file";

    ASSERT_TRUE(Store(library, "Next", 32000));
    EXPECT_EQ(GetLibraryItem(library, 1).itemId, 129) << "the failed store's id was never used";
    ASSERT_TRUE(CloseALibrary(library));
    library = Open("Shelf.lb6");
    ASSERT_TRUE(library);
    EXPECT_EQ(Names(library), (std::vector<std::string>{"Kept", "Next"}));
    for (const StoredResource& r : ReadImage(dir.Path("Shelf.lb6")).resources)
        EXPECT_TRUE(r.id == 128 || r.id == 129) << "nothing of the failed store: " << r.id;
}

// A library written on a big-endian machine: its descriptors are read converted and its names made UTF-8;
// renaming writes the descriptor back in that byte order; new items are this machine's.
TEST_F(OldLibraryFiles, ABigEndianLibraryIsReadAndWrittenInItsOwnByteOrder)
{
    WriteFile(dir.Path("Mac.lbr"), BigEndianLibrary());
    DocWindow library = Open("Mac.lbr");
    ASSERT_TRUE(library);
    const LibHeaderRec* header = LibHeader(WindowLibrary(library));
    EXPECT_TRUE(header->oldFormat);
    EXPECT_FALSE(header->readOnly) << "its items are of format code 38";
    ASSERT_EQ(Names(library), std::vector<std::string>{"Caf\xC3\xA9"}) << "only indexed items, names in UTF-8";
    LibItemDescRec desc = GetLibraryItem(library, 0);
    EXPECT_EQ(desc.itemId, 1078);
    EXPECT_EQ(desc.platform, 0) << "still names the parts' byte order";
    EXPECT_EQ(+desc.filePosition, -1);
    LibItemParts parts;
    ASSERT_TRUE(ReadLibItemParts(desc, &parts));
    ASSERT_EQ(GetHandleSize(parts.fonts), Size(sizeof(FontRefRec)));
    EXPECT_EQ(reinterpret_cast<const FontRefRec*>(*parts.fonts)->storedNumber, 3) << "converted from big-endian";
    FreeLibItemParts(&parts);

    PString("Tea", desc.name);
    ASSERT_TRUE(RenameLibItem(library, desc));
    ASSERT_TRUE(Store(library, "Here", 32000));
    const ResourceFileImage image = ReadImage(dir.Path("Mac.lbr"));
    const StoredResource* renamed = Find(image, kDESC, 1078);
    ASSERT_TRUE(renamed);
    ASSERT_EQ(renamed->data.size(), 302u);
    EXPECT_EQ(renamed->data[36], 0x04) << "1078, big-endian";
    EXPECT_EQ(renamed->data[37], 0x36);
    EXPECT_EQ(renamed->data[40], 0);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(renamed->data.data() + 43), renamed->data[42]), "Tea");
    EXPECT_EQ(Bytes(renamed->data.begin() + 298, renamed->data.end()), Bytes(4, 0xFF)) << "-1 either way";
    EXPECT_EQ(Find(image, kLNDX, 128)->data, Index({1078, 128})) << "the new item takes the lowest free id";
    EXPECT_TRUE(Find(image, kDESC, 200)) << "an item the index does not list is kept";

    ASSERT_TRUE(CloseALibrary(library));
    library = Open("Mac.lbr");
    ASSERT_TRUE(library);
    EXPECT_EQ(Names(library), (std::vector<std::string>{"Tea", "Here"}));
    EXPECT_EQ(GetLibraryItem(library, 0).platform, 0);
    EXPECT_EQ(GetLibraryItem(library, 1).platform, gl_Platform);
}

// What makes a library read-only: its fork kept in a sidecar, or an item older than format code 38 (told
// by alert 2007). Nothing then changes, in the window or the file.
TEST_F(OldLibraries, ALibraryInASidecarOrWithItemsOfAnOlderProgramTakesNoChange)
{
    WriteSidecarLibrary(dir.Path("Side.lbr"), AppleDouble(BigEndianLibrary()));
    WriteFile(dir.Path("Older.lbr"), BigEndianLibrary(290, 36));
    struct Case {
        const char* name;
        bool alert;
    } cases[] = {{"Side.lbr", false}, {"Older.lbr", true}};
    for (const Case& c : cases) {
        const Bytes before = FileBytes(dir.Path(c.name));
        const size_t opened = HeadlessModalLog().size();
        HeadlessResetInput();
        if (c.alert)
            HeadlessScriptModal(HeadlessModal().Return());
        const DocWindow library = Open(c.name);
        ASSERT_TRUE(library) << c.name;
        EXPECT_TRUE(LibHeader(WindowLibrary(library))->readOnly) << c.name;
        bool told = false;
        for (size_t i = opened; i < HeadlessModalLog().size(); ++i)
            told = told || HeadlessModalLog()[i].text.find("older program") != std::string::npos;
        EXPECT_EQ(told, c.alert) << c.name << ": alert 2007";
        ASSERT_EQ(Names(library), std::vector<std::string>{"Caf\xC3\xA9"}) << c.name;

        SelectLibItem(library, 0);
        EXPECT_EQ(Menu(library, 1), 0) << c.name << ": rename is disabled";
        EXPECT_EQ(Menu(library, 2), 0) << c.name << ": delete is disabled";
        LibItemDescRec renamed = GetLibraryItem(library, 0);
        PString("New", renamed.name);
        EXPECT_FALSE(RenameLibItem(library, renamed));
        EXPECT_EQ(DeleteLibItem(library, 0), 1);
        EXPECT_FALSE(Store(library, "Added"));
        EXPECT_EQ(Names(library), std::vector<std::string>{"Caf\xC3\xA9"}) << c.name;
        ASSERT_TRUE(CloseALibrary(library));
        EXPECT_EQ(FileBytes(dir.Path(c.name)), before) << c.name;
    }
}

// Item ids never fall below 128 nor in 1000 ... 1077: with 128 ... 999 taken, the next is 1078.
TEST_F(OldLibraryFiles, NewItemIdsPassOverTheReservedOnes)
{
    std::vector<StoredResource> resources = {{kLNDX, 128, 0, false, "", {}}};
    for (int16_t id = 128; id <= 999; ++id)
        resources.push_back({kDESC, id, 0, false, "", OldDescriptor(id)});
    WriteFile(dir.Path("Full.lbr"), ResourceFork(resources));
    const DocWindow library = Open("Full.lbr");
    ASSERT_TRUE(library);
    EXPECT_TRUE(Names(library).empty()) << "the index lists none of them";
    ASSERT_TRUE(Store(library, "Next"));
    EXPECT_EQ(GetLibraryItem(library, 0).itemId, 1078);
    ASSERT_TRUE(Store(library, "After", 32000));
    EXPECT_EQ(GetLibraryItem(library, 1).itemId, 1079);
}

// A damaged library, with its map in the file or beside it, opens nothing and is left as it was.
TEST_F(OldLibraryFiles, ADamagedOldLibraryOpensNothingAndStaysAsItWas)
{
    struct Case {
        const char* name;
        Bytes fork;
    } cases[] = {
        {"Short", ResourceFork({{kLNDX, 128, 0, false, "", Index({1078})},
                                {kDESC, 1078, 0, false, "", OldDescriptor(1078, 289)}})},
        {"NoIndex", ResourceFork({{kDESC, 1078, 0, false, "", OldDescriptor(1078)}})},
        {"Missing", ResourceFork({{kLNDX, 128, 0, false, "", Index({1078})},
                                  {kDESC, 7, 0, false, "", OldDescriptor(7)}})},
        {"Garbage", Bytes(40, 0xEE)},   // no resource map
    };
    for (const Case& c : cases) {
        for (bool sidecar : {false, true}) {
            const std::string name = std::string(c.name) + (sidecar ? "Side.lbr" : ".lbr");
            if (sidecar)
                WriteSidecarLibrary(dir.Path(name), AppleDouble(c.fork));
            else
                WriteFile(dir.Path(name), c.fork);
            const size_t before = LibraryWindows().size();
            EXPECT_FALSE(OpenALibraryAt(dir.Path(name).c_str())) << name;
            EXPECT_EQ(LibraryWindows().size(), before) << name;
            EXPECT_NE(LastUnshownAlertText().find("could not be opened"), std::string::npos) << name;
            EXPECT_EQ(FileBytes(dir.Path(name)), sidecar ? Bytes() : c.fork) << name;
        }
    }
}

}  // namespace
