// WorkbookFixtures.cpp - packages, BIFF streams and compound files made for the tests.
#include "tests/cellpump/WorkbookFixtures.h"

#include "cellpump/GsfSupport.h"
#include "cellpump/ReadWrite.h"
#include "cellpump/SheetText.h"

#include <gsf/gsf.h>
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <fstream>
#include <iterator>

namespace cellpump::test {

// Binary mode keeps each \r and \n as it stands in the file. A file that cannot be opened reads as
// an empty string, so a caller that must tell the two apart has to check that the file exists.
std::string ReadFileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Older content is dropped, so tests can write one damaged package after another to the same path.
// The stream closes on return, and the file can then be opened by the reader.
void WriteFileBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
}

// The parts go in by name order, since a map holds them, and no name can come twice; ZipPackage is
// for tests that need either. ASSERT_NE leaves only this function, which has to return void for
// it.
void WriteZip(const std::string& path, const std::map<std::string, std::string>& parts)
{
    EnsureGsf();
    GsfOutput* sink = gsf_output_stdio_new(path.c_str(), nullptr);
    ASSERT_NE(sink, nullptr);
    GsfOutfile* zip = gsf_outfile_zip_new(sink, nullptr);
    // The empty name stands for the archive itself, so a part without a slash, such as
    // "[Content_Types].xml", goes to the root like any other child.
    std::map<std::string, GsfOutfile*> folders{{"", zip}};
    std::vector<GsfOutfile*> opened;   // folders, parents first
    for (const auto& [name, content] : parts) {
        std::string parent;
        size_t start = 0;
        // Each slash closes one folder name. For "xl/worksheets/sheet1.xml" the slash at 2 makes
        // "xl" in the root, the slash at 13 makes "worksheets" inside "xl", and the rest from 14
        // is the file. Folders are keyed by their full path, so "_rels" and "xl/_rels" stay apart
        // and a folder shared by several parts is made once.
        for (size_t slash = name.find('/'); slash != std::string::npos; slash = name.find('/', start)) {
            std::string folder = name.substr(0, slash);
            if (!folders.count(folder)) {
                auto* made = GSF_OUTFILE(gsf_outfile_new_child(folders[parent], name.substr(start, slash - start).c_str(), TRUE));
                folders[folder] = made;
                opened.push_back(made);
            }
            parent = folder;
            start = slash + 1;
        }
        GsfOutput* file = gsf_outfile_new_child(folders[parent], name.substr(start).c_str(), FALSE);
        gsf_output_write(file, content.size(), reinterpret_cast<const guint8*>(content.data()));
        gsf_output_close(file);
        g_object_unref(file);
    }
    // A folder is recorded after its parent, so going backwards closes the inner folders before
    // the ones that hold them.
    for (auto it = opened.rbegin(); it != opened.rend(); ++it) {
        gsf_output_close(GSF_OUTPUT(*it));
        g_object_unref(*it);
    }
    // Closing the archive writes its directory through sink, so sink has to stay open until then.
    // Each object made here is also released here.
    gsf_output_close(GSF_OUTPUT(zip));
    g_object_unref(zip);
    gsf_output_close(sink);
    g_object_unref(sink);
}

std::string ZipPackage(const std::vector<std::pair<std::string, std::string>>& entries, ZipMethod method)
{
    const auto u16 = [](uint32_t v) { return BiffBuilder::U16(v); };
    const auto u32 = [](uint32_t v) { return BiffBuilder::U32(v); };
    const uint16_t methodId = method == ZipMethod::kStored ? 0 : 8;
    std::string file, directory;
    for (const auto& [name, content] : entries) {
        std::string data = content;
        if (method == ZipMethod::kDeflatedStoredBlocks) {
            // Window bits of -15 give raw deflate data without a zlib header, which is what a zip
            // entry holds. Level 0 copies the input into stored blocks.
            z_stream z{};
            EXPECT_EQ(deflateInit2(&z, 0, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY), Z_OK);
            // deflateBound gives room for the worst case, so one call with Z_FINISH reaches the
            // end of the stream; the string is then cut to the bytes really written.
            data.resize(deflateBound(&z, uLong(content.size())));
            z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(content.data()));
            z.avail_in = uInt(content.size());
            z.next_out = reinterpret_cast<Bytef*>(data.data());
            z.avail_out = uInt(data.size());
            EXPECT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
            data.resize(z.total_out);
            deflateEnd(&z);
        }
        // The checksum covers the content before compression, for both methods. The two sizes are
        // equal for a stored entry, while stored blocks add their own headers to the first.
        const uint32_t crc = uint32_t(crc32(0, reinterpret_cast<const Bytef*>(content.data()), uInt(content.size())));
        const std::string sizes = u32(crc) + u32(uint32_t(data.size())) + u32(uint32_t(content.size()));
        // Taken before the entry is appended, this is where its local header starts, which the
        // directory entry has to state.
        const uint32_t offset = uint32_t(file.size());
        // version, flags, method, time, date (1 January 1980)
        const std::string common = u16(20) + u16(0) + u16(methodId) + u16(0) + u16(0x21) + sizes +
                                   u16(uint32_t(name.size())) + u16(0);
        // Both headers share the same 26 bytes after their opening fields. In the local header
        // they follow the four signature bytes, so the method is at 8, the CRC-32 at 14, the
        // content size at 22 and the name at 30. LocalHeaderOf and the tests that change single
        // header bytes count on these places.
        file += "PK\3\4" + common + name + data;
        directory += "PK\1\2" + u16(20) + common + u16(0) + u16(0) + u16(0) + u32(0) + u32(offset) + name;
    }
    const std::string count = u16(uint32_t(entries.size()));
    // The directory follows the last entry directly, so its offset is the size of everything
    // before it. The count appears twice, for this disk and for the whole archive.
    return file + directory + "PK\5\6" + u16(0) + u16(0) + count + count + u32(uint32_t(directory.size())) +
           u32(uint32_t(file.size())) + u16(0);
}

size_t LocalHeaderOf(const std::string& package, const std::string& name)
{
    // Directory entries begin with another signature and are not looked at. The name is compared
    // at 30, past the fixed part of the header.
    for (size_t at = package.find("PK\3\4"); at != std::string::npos; at = package.find("PK\3\4", at + 4))
        if (package.compare(at + 30, name.size(), name) == 0)
            return at;
    ADD_FAILURE() << "no local header for " << name;
    // The failure is recorded but the test goes on with offset 0, as ADD_FAILURE does not return.
    return 0;
}

std::map<std::string, std::string> XlsxParts(const std::vector<std::string>& sheetXml, const std::string& workbookPr,
                                             const std::string& styles, const std::string& sharedStrings)
{
    const std::string ns = "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                           "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"";
    const std::string relType = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
    std::map<std::string, std::string> parts;
    parts["[Content_Types].xml"] = "<?xml version=\"1.0\"?><Types/>";
    parts["_rels/.rels"] = "<?xml version=\"1.0\"?><Relationships><Relationship Id=\"rId1\" Type=\"" + relType +
                           "officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>";
    std::string sheets, rels;
    // One number, from 1, ties together the sheet's name, its sheetId, its relationship and its
    // part: entry 0 is "Sheet1", rId1 and xl/worksheets/sheet1.xml.
    for (size_t i = 0; i < sheetXml.size(); ++i) {
        std::string n = std::to_string(i + 1);
        sheets += "<sheet name=\"Sheet" + n + "\" sheetId=\"" + n + "\" r:id=\"rId" + n + "\"/>";
        rels += "<Relationship Id=\"rId" + n + "\" Type=\"" + relType + "worksheet\" Target=\"worksheets/sheet" + n + ".xml\"/>";
        // A bare body is wrapped without a dimension element, so a test that needs a claimed width
        // has to pass a whole part.
        parts["xl/worksheets/sheet" + n + ".xml"] =
            sheetXml[i].rfind("<?xml", 0) == 0 ? sheetXml[i]
                                               : "<?xml version=\"1.0\"?><worksheet " + ns + "><sheetData>" +
                                                     sheetXml[i] + "</sheetData></worksheet>";
    }
    // These two relationships are written even when the parts themselves are left out below, so a
    // plain package points at parts it does not have. One target is relative to xl/ and the other
    // starts at the package root, so a reader meets both forms.
    rels += "<Relationship Id=\"rIdS\" Type=\"" + relType + "styles\" Target=\"styles.xml\"/>";
    rels += "<Relationship Id=\"rIdT\" Type=\"" + relType + "sharedStrings\" Target=\"/xl/sharedStrings.xml\"/>";
    parts["xl/workbook.xml"] = "<?xml version=\"1.0\"?><workbook " + ns + "><workbookPr " + workbookPr +
                               "/><sheets>" + sheets + "</sheets></workbook>";
    parts["xl/_rels/workbook.xml.rels"] = "<?xml version=\"1.0\"?><Relationships>" + rels + "</Relationships>";
    if (!styles.empty())
        parts["xl/styles.xml"] = styles;
    if (!sharedStrings.empty())
        parts["xl/sharedStrings.xml"] = sharedStrings;
    return parts;
}

// Low byte first, and bits above the sixteenth are dropped: 0x0809 becomes the bytes 09 08.
std::string BiffBuilder::U16(uint32_t v)
{
    return std::string{char(v & 0xFF), char(v >> 8 & 0xFF)};
}

std::string BiffBuilder::U32(uint32_t v)
{
    return U16(v & 0xFFFF) + U16(v >> 16);
}

// The bits of the double are copied, not converted, and the low half goes first: 1.0 gives six
// zero bytes, then F0 3F.
std::string BiffBuilder::F64(double v)
{
    uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return U32(uint32_t(bits)) + U32(uint32_t(bits >> 32));
}

// The length counts the body without the four header bytes. It has 16 bits, so a body has to stay
// below 65,536 bytes.
std::string BiffBuilder::Record(uint16_t type, const std::string& body)
{
    return U16(type) + U16(uint32_t(body.size())) + body;
}

std::string BiffBuilder::String(const std::u16string& text) const
{
    // One character above 0xFF makes the whole string wide, since a single option byte speaks for
    // all its characters. The length counts characters, not bytes.
    bool wide = false;
    for (char16_t c : text)
        wide |= c > 0xFF;
    std::string out = U16(uint32_t(text.size()));
    if (biff8_)
        out.push_back(wide ? 1 : 0);
    for (char16_t c : text)
        out += wide ? U16(c) : std::string(1, char(c));
    return out;
}

std::string BiffBuilder::Cell(uint16_t row, uint16_t col, uint16_t xf)
{
    return U16(row) + U16(col) + U16(xf);
}

std::string BiffBuilder::Build() const
{
    const uint32_t version = biff8_ ? 0x0600 : 0x0500;
    // The 0x0005 marks the globals' substream, the 0x0010 further down a sheet's. The zeros fill
    // the body to 16 bytes in BIFF8 and to 8 in BIFF5.
    std::string stream = Record(0x0809, U16(version) + U16(0x0005) + std::string(biff8_ ? 12 : 4, '\0'));
    stream += globals_;
    std::vector<size_t> offsetAt;
    for (const Sheet& sheet : sheets_) {
        // Skipping the four header bytes lands on the first field of the BOUNDSHEET body, a zero
        // that is filled in once the sheet's place is known.
        offsetAt.push_back(stream.size() + 4);
        std::string name;
        // The length has one byte, so a sheet name can have at most 255. In BIFF8 an option byte
        // of 0 follows, for 8-bit characters.
        name.push_back(char(sheet.name.size()));
        if (biff8_)
            name.push_back(0);
        name += sheet.name;
        stream += Record(0x0085, U32(0) + std::string(2, '\0') + name);
    }
    stream += Record(0x000A, "");
    for (size_t i = 0; i < sheets_.size(); ++i) {
        // The size before the BOF is appended is where the BOF will stand. Four bytes replace
        // four, so the places already noted do not move. With BIFF8, no globals and one sheet
        // "Claims", the records take 20, 18 and 4 bytes, and 42 is written at offset 24.
        std::string offset = U32(uint32_t(stream.size()));
        stream.replace(offsetAt[i], 4, offset);
        stream += Record(0x0809, U16(version) + U16(0x0010) + std::string(biff8_ ? 12 : 4, '\0'));
        stream += sheets_[i].records;
        stream += Record(0x000A, "");
    }
    return stream;
}

// The stream is closed before the compound file and the compound file before sink, as each writes
// into the next.
void WriteCompoundFile(const std::string& path, const std::string& streamName, const std::string& bytes)
{
    EnsureGsf();
    GsfOutput* sink = gsf_output_stdio_new(path.c_str(), nullptr);
    ASSERT_NE(sink, nullptr);
    GsfOutfile* ole = gsf_outfile_msole_new(sink);
    GsfOutput* stream = gsf_outfile_new_child(ole, streamName.c_str(), FALSE);
    gsf_output_write(stream, bytes.size(), reinterpret_cast<const guint8*>(bytes.data()));
    gsf_output_close(stream);
    g_object_unref(stream);
    gsf_output_close(GSF_OUTPUT(ole));
    g_object_unref(ole);
    gsf_output_close(sink);
    g_object_unref(sink);
}

// The failure is only recorded, because a function that returns a value cannot use ASSERT. The
// result may be null, so callers check it before use.
std::unique_ptr<Workbook> OpenOrFail(const std::string& path)
{
    std::string error;
    WorkbookKind kind;
    auto book = OpenWorkbook(path, kind, error);
    EXPECT_TRUE(book) << error;
    return book;
}

// All cells are gathered first and written afterwards, so this is the held way of converting, and
// tests compare what ReadWrite puts in a file with it. A failure in either step comes back as
// text, which lets a test compare errors and results alike.
std::string ConvertSheet(Workbook& book, size_t sheet)
{
    SheetCells cells;
    std::string error;
    if (!book.ScanSheet(sheet, cells, true, error))
        return "ERROR: " + error;
    StringOutput out(size_t(1) << 30);
    if (!WriteSheetText(cells, book.Strings(), book.Uses1904Dates(), out, error))
        return "ERROR: " + error;
    return out.text;
}

}  // namespace cellpump::test
