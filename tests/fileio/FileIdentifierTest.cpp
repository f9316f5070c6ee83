// FileIdentifierTest.cpp - document headers, the tag list, and identification of each file kind.
#include "fileio/memory/QVIOMemManager.h"
#include "fileio/streams/CompoundFileStream.h"
#include "fileio/streams/FileIdentifier.h"
#include "fileio/streams/FileHeaders.h"
#include "fileio/streams/MemoryStreams.h"

#include "DocumentFileSupport.h"
#include "FileioTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>

using namespace QVIO;
using namespace fileio_test;

namespace {

// Checks how a document file is recognised and what is then known about it. Sample documents are
// built as bytes and either parsed straight from a memory stream by the header classes, or written
// to a scratch folder and given to a FileIdentifier. IdentifyFile has to run first: until it
// succeeds the file type is 0 and no stream can be created. After success the version, platform
// and translation parameters are available, and a stream of the matching class can be made.
struct Identified {
    int16_t status;
    int16_t type;
    VPRInfo vpr;
    TranslationParams params;
};

Identified Identify(const std::string& path)
{
    FileIdentifier id(FileRef{path});
    // Braces evaluate their items from left to right, so IdentifyFile has run by the time
    // GetFileType is asked. Constructor parentheses would not promise that order.
    Identified result{id.IdentifyFile(), id.GetFileType(), VPRInfo(), TranslationParams()};
    // GetVPRInfo throws for a file that was not identified, so a failed result keeps default
    // values here.
    if (result.status == 0) {
        result.vpr = id.GetVPRInfo();
        result.params = id.GetTranslationParams();
    }
    return result;
}

void ExpectParams(const TranslationParams& p, EEndian endian, EStructAlignment alignment)
{
    EXPECT_EQ(p.GetEndian(), endian);
    // The float format is the same for all the kinds tested; only byte order and alignment tell
    // them apart.
    EXPECT_EQ(p.GetFloatFormat(), kFloatFormatExtended80);
    EXPECT_EQ(p.GetAlignment(), alignment);
    EXPECT_TRUE(p.IsInputStream());
}

}  // namespace

TEST(FileHeaders, CommonHeaderAndTagListLayout)
{
    const std::vector<uint8_t> bytes = CommonDocumentBytes(700);
    // The sum is 44 bytes of header, 8 bytes of tag list header and 17 tags of 12 bytes: 44 + 8 +
    // 204 = 256.
    ASSERT_EQ(bytes.size(), 256u) << "17 tags written at 44 end at 256";
    EXPECT_EQ(bytes[0], 0xFF);
    EXPECT_EQ(bytes[42], 0xBB);
    EXPECT_EQ(bytes[43], 0xBB);
    // Low byte of the little-endian tag count; the first tag follows the 8-byte list header, at
    // 52.
    EXPECT_EQ(bytes[44], 17);
    EXPECT_EQ(bytes[52], 1) << "first tag type";

    const Handle h = QVIONewHandle(static_cast<int32_t>(bytes.size()));
    std::memcpy(*h, bytes.data(), bytes.size());
    QVHandleStream in(h, CommonParams(kStreamUsageInput), CommonVPR());
    CommonFileHeader header;
    EXPECT_EQ(header.InitFromStream(in), 0);
    // The header read must stop exactly at 44, because the tag list is read from wherever the
    // marker stands.
    EXPECT_EQ(in.GetMarker(), 44);
    EXPECT_EQ(header.GetFileVersion(), kVersion7);
    EXPECT_EQ(header.GetNumberOfDrawings(), 2);
    QVTagList tags(0, 0);
    tags.streamInHeader(in);
    EXPECT_EQ(tags.streamIn(in), 17);
    EXPECT_EQ(tags.getTagList()[16].type, kTagLinkData);
}

TEST(FileHeaders, CommonHeaderIdentifierDecides)
{
    auto read = [](const std::vector<uint8_t>& bytes, CommonFileHeader& header) {
        const Handle h = QVIONewHandle(static_cast<int32_t>(bytes.size()));
        std::memcpy(*h, bytes.data(), bytes.size());
        QVHandleStream in(h, CommonParams(kStreamUsageInput), CommonVPR());
        return header.InitFromStream(in);
    };
    std::vector<uint8_t> mixed = CommonDocumentBytes(700);
    // The version number is stored low byte first at offset 8: 600 is 0x0258, so 0x58 goes to byte
    // 8 and 0x02 to byte 9. The rest of the document still comes from a version 700 file.
    mixed[8] = 600 & 0xFF;
    mixed[9] = 600 >> 8;
    CommonFileHeader a;
    EXPECT_EQ(read(mixed, a), 0);
    EXPECT_EQ(a.GetFileVersion(), kVersion6) << "the version number decides the version";
    CommonFileHeader b;
    EXPECT_EQ(read(CommonDocumentBytes(700, true), b), kQVErrFileNotIdentified);
    // A refused header must not look half read: it stays invalid and its version unknown.
    EXPECT_FALSE(b.IsHeaderValid());
    EXPECT_EQ(b.GetFileVersion(), kVersionUnknown);
    CommonFileHeader c;
    // The number itself is checked: 650 is refused although a known version is passed next to it.
    EXPECT_EQ(c.InitFromData(650, kVersion7, kPlatformMac, kEndianLittle, kAlignNone, 0, 0), -1);
}

TEST(FileHeaders, OldVersionCodes)
{
    EXPECT_EQ(EVersionNoFromOldVersionNo(0x20, kPlatformMac), kVersion0);
    // The same code means different versions on the two platforms: 0x22 is version 0 on Windows
    // but 2 on the Mac, and 0x24 is 4 or 5. The platform must therefore be settled before the code
    // is translated.
    EXPECT_EQ(EVersionNoFromOldVersionNo(0x22, kPlatformWin), kVersion0);
    EXPECT_EQ(EVersionNoFromOldVersionNo(0x22, kPlatformMac), kVersion2);
    EXPECT_EQ(EVersionNoFromOldVersionNo(0x24, kPlatformWin), kVersion4);
    EXPECT_EQ(EVersionNoFromOldVersionNo(0x24, kPlatformMac), kVersion5);
    EXPECT_EQ(EVersionNoFromOldVersionNo(0x26, kPlatformMac), kVersionUnknown);
}

TEST(FileHeaders, WindowsMarkerIsSearchedInTheFirst1024Bytes)
{
    for (auto [lead, found] : {std::pair{size_t{1015}, true}, std::pair{size_t{1016}, false}}) {
        // The marker lies 4 bytes into the header: at 1019 it is found, at 1020 it is not.
        const std::vector<uint8_t> bytes = Windows5DocumentBytes(lead);
        const Handle h = QVIONewHandle(static_cast<int32_t>(bytes.size()));
        std::memcpy(*h, bytes.data(), bytes.size());
        QVHandleStream in(h, CommonParams(kStreamUsageInput), VPRInfo(kVersion5, kPlatformWin, kRepresentationFile));
        PFileHeader header;
        // Stays -1 when the read throws, so an exception and an error status both count as not
        // found.
        int32_t status = -1;
        try {
            status = header.InitFromStream(in);
        } catch (const LException&) {   // no marker: the header read runs off the end
        }
        EXPECT_EQ(status == 0, found) << lead;
        if (found) {
            EXPECT_EQ(header.GetNumberOfSheets(), 3);
        }
    }
}

TEST(FileHeaders, TagCountBeyondTheStreamIsRefused)
{
    QVHandleStream w(CommonParams(kStreamUsageOutput), CommonVPR());
    // A tag list header that claims 0x7FFFFFFF tags with none behind it. At 12 bytes a tag that is
    // about 25 GB, more than a 32-bit size can express, so the count has to be checked against the
    // stream before room is made for the tags.
    w << int32_t{0x7FFFFFFF} << int32_t{0};
    QVHandleStream r(w.DetachDataHandle(), CommonParams(kStreamUsageInput), CommonVPR());
    CommonFileHeader header;
    std::vector<QVTagItem> items;
    EXPECT_THROW(header.ReadTagList(r, items), LException);
    EXPECT_TRUE(items.empty());
}

TEST(FileIdentifier, RecognisesEachKind)
{
    ScratchDir dir;
    // The two common versions and the Windows 5 document are wrapped in a compound file; the old
    // documents are plain bytes on disk.
    WriteCompoundFile(dir.Path("common700"), CommonDocumentBytes(700));
    WriteCompoundFile(dir.Path("common600"), CommonDocumentBytes(600));
    WriteCompoundFile(dir.Path("win5"), Windows5DocumentBytes(300));
    WriteFileBytes(dir.Path("oldBig24"), OldDocumentBytes(true, 0x24));
    WriteFileBytes(dir.Path("oldLittle24"), OldDocumentBytes(false, 0x24));
    WriteFileBytes(dir.Path("oldBig22"), OldDocumentBytes(true, 0x22));
    WriteFileBytes(dir.Path("oldLittle22"), OldDocumentBytes(false, 0x22));

    struct Case { const char* name; int16_t type; EVersion version; EPlatform platform; EEndian endian;
                  EStructAlignment alignment; };
    // Type 1 is the old plain file, 2 the Windows 5 file and 3 the common file. For the old files
    // the byte order gives the platform, and that decides the version: code 0x24 in big-endian
    // form is Mac version 5, in little-endian form Windows version 4.
    const Case cases[] = {
        {"common700", 3, kVersion7, kPlatformMac, kEndianLittle, kAlign8},
        {"common600", 3, kVersion6, kPlatformMac, kEndianLittle, kAlign8},
        {"win5", 2, kVersion5, kPlatformWin, kEndianLittle, kAlign8},
        {"oldBig24", 1, kVersion5, kPlatformMac, kEndianBig, kAlign2},
        {"oldLittle24", 1, kVersion4, kPlatformWin, kEndianLittle, kAlign2},
        {"oldBig22", 1, kVersion2, kPlatformMac, kEndianBig, kAlign2},
        {"oldLittle22", 1, kVersion0, kPlatformWin, kEndianLittle, kAlign2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Identified id = Identify(dir.Path(c.name));
        ASSERT_EQ(id.status, 0);
        EXPECT_EQ(id.type, c.type);
        EXPECT_EQ(id.vpr.GetVersion(), c.version);
        EXPECT_EQ(id.vpr.GetPlatform(), c.platform);
        EXPECT_TRUE(id.vpr.IsRepresentationFile());
        ExpectParams(id.params, c.endian, c.alignment);
    }

    FileIdentifier common(FileRef{dir.Path("common700")});
    EXPECT_EQ(common.GetFileType(), 0) << "before IdentifyFile";
    EXPECT_EQ(common.CreateAndInitializeFileStream(), nullptr);
    ASSERT_EQ(common.IdentifyFile(), 0);
    // The caller owns the stream that is returned, hence the unique_ptr.
    std::unique_ptr<QVFileStream> stream(common.CreateAndInitializeFileStream());
    ASSERT_NE(dynamic_cast<QVStructuredStorageStream*>(stream.get()), nullptr);
    // The new stream comes with its data fork closed; it is opened for reading here, and the
    // header is then parsed from its start.
    stream->OpenDataFork(1);
    CommonFileHeader header;
    EXPECT_EQ(header.InitFromStream(*stream), 0);
    stream->CloseDataFork();
    FileIdentifier old(FileRef{dir.Path("oldBig24")});
    ASSERT_EQ(old.IdentifyFile(), 0);
    std::unique_ptr<QVFileStream> oldStream(old.CreateAndInitializeFileStream());
    EXPECT_NE(dynamic_cast<QVMTypeFileStream*>(oldStream.get()), nullptr);
}

TEST(FileIdentifier, RejectsEverythingElse)
{
    ScratchDir dir;
    // A fixed seed gives the same noise on each run, so a failure can be repeated.
    std::mt19937 rng(7);
    std::vector<uint8_t> noise(4096);
    for (uint8_t& b : noise)
        b = static_cast<uint8_t>(rng());
    WriteFileBytes(dir.Path("empty"), {});
    WriteFileBytes(dir.Path("noise"), noise);
    WriteFileBytes(dir.Path("text"), std::vector<uint8_t>(300, 'a'));
    // A proper container with unknown contents: the compound format alone must not be enough to
    // identify a document.
    WriteCompoundFile(dir.Path("foreignCompound"), noise);
    std::vector<uint8_t> badCode = OldDocumentBytes(true, 0x24);
    // One wrong byte at the start of an otherwise good old document has to be enough to refuse it.
    badCode[0] = 'X';
    WriteFileBytes(dir.Path("badCreator"), badCode);
    // No file is written under the name "missing", so this also covers a path that does not exist.
    for (const char* name : {"empty", "noise", "text", "foreignCompound", "badCreator", "missing"}) {
        SCOPED_TRACE(name);
        FileIdentifier id(FileRef{dir.Path(name)});
        // Just a nonzero status is asked for, as the cases need not share one code; the exact
        // value is checked for the text file below.
        EXPECT_NE(id.IdentifyFile(), 0);
        EXPECT_EQ(id.GetFileType(), 0);
        EXPECT_EQ(id.CreateAndInitializeFileStream(), nullptr);
        try {
            id.GetVPRInfo();
            ADD_FAILURE();
        } catch (const LException& e) {
            EXPECT_EQ(e.GetErrorCode(), kQVErrFileNotIdentified);
            EXPECT_STREQ(e.what(), "File Type Not Identified");
        }
    }
    FileIdentifier text(FileRef{dir.Path("text")});
    EXPECT_EQ(text.IdentifyFile(), kQVErrFileNotIdentified) << "the last probe's code";
}

TEST(TranslationParams, VersionPlatformPredicates)
{
    const VPRInfo v7(kVersion7, kPlatformWin, kRepresentationFile);
    for (int v = 0; v <= 6; ++v)
        EXPECT_TRUE(v7.IsVersionNewerThan(static_cast<EVersion>(v)));
    EXPECT_TRUE(v7.IsVersionSameOrNewerThan(kVersion5));
    for (int v = 0; v <= 7; ++v)
        EXPECT_EQ(VPRInfo(static_cast<EVersion>(v), kPlatformMac, kRepresentationFile).IsVersionSameOrOlderThan(kVersion4),
                  v <= 4);
    EXPECT_TRUE(VPRInfo(kVersion6, kPlatformMac, kRepresentationFile).IsCommonFile());
    // Version 7 would qualify, but data laid out for memory is not a file. The same distinction
    // separates IsWin50File from IsWin5MemDump below.
    EXPECT_FALSE(VPRInfo(kVersion7, kPlatformMac, kRepresentationMemory).IsCommonFile());
    EXPECT_TRUE(VPRInfo(kVersion5, kPlatformMac, kRepresentationFile).IsMFile());
    EXPECT_FALSE(VPRInfo(kVersion5, kPlatformWin, kRepresentationFile).IsMFile());
    EXPECT_FALSE(VPRInfo(kVersion5, kPlatformWin, kRepresentationMemory).IsWin50File());
    EXPECT_TRUE(VPRInfo(kVersion5, kPlatformWin, kRepresentationMemory).IsWin5MemDump());
    QVFileInfo info;
    info.SetNumberOfSheets(70000).SetNumberOfDrawings(0xFFFF);
    // The counts are kept in 16 signed bits: 70000 - 65536 = 4464, and 0xFFFF reads back as -1.
    EXPECT_EQ(info.GetNumberOfSheets(), 4464);
    EXPECT_EQ(info.GetNumberOfDrawings(), -1);
    EXPECT_EQ(PackValueFor(static_cast<EStructAlignment>(2)), 2);
}
