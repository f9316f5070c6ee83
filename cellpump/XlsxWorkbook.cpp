// XlsxWorkbook.cpp - the package side of SpreadsheetML: relationships, workbook part and styles.
//
// The small parts (relationships, workbook, styles) are read whole, up to kMaxSmallPartBytes, and
// parsed as trees; the sheets and shared strings stream through XlsxSheetParser.cpp. Part names are
// resolved from the relationship targets: relative to the source part's folder, or from the package
// root when they start with "/". Shared strings and styles are loaded once, on the first scan that
// wants values.
#include "cellpump/XlsxWorkbook.h"

#include "cellpump/CellText.h"
#include "cellpump/GsfSupport.h"
#include "cellpump/SheetText.h"
#include "cellpump/XlsxPrivate.h"
#include "cellpump/ZipCheck.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <map>

namespace cellpump {

namespace {

// 64 MiB is far below what an int holds, so the cast of the length for xmlReadMemory in
// ReadXmlPart cannot overflow. Keep it below 2 GiB if it is ever raised.
constexpr size_t kMaxSmallPartBytes = size_t(64) << 20;

struct XmlDocFree {
    void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};
using XmlDocPtr = std::unique_ptr<xmlDoc, XmlDocFree>;

// libxml2 keeps a namespace prefix apart from the name, so "x:sheet" and "sheet" both match
// "sheet".
bool IsNamed(const xmlNode* node, const char* localName)
{
    return node->type == XML_ELEMENT_NODE && std::strcmp(reinterpret_cast<const char*>(node->name), localName) == 0;
}

// The first element of this local name below node, depth first.
const xmlNode* FindElement(const xmlNode* node, const char* localName)
{
    // The search takes in node itself and its later siblings as well as what lies below them. A
    // null node gives null, so callers may pass the children of an empty element.
    for (; node; node = node->next) {
        if (IsNamed(node, localName))
            return node;
        if (const xmlNode* inner = FindElement(node->children, localName))
            return inner;
    }
    return nullptr;
}

// An attribute by local name, whatever its namespace; empty when absent.
std::string Attribute(const xmlNode* node, const char* localName)
{
    // The whole local name must match: "id" finds a sheet's r:id but not its sheetId.
    for (const xmlAttr* a = node->properties; a; a = a->next) {
        if (std::strcmp(reinterpret_cast<const char*>(a->name), localName) != 0)
            continue;
        std::string value;
        // libxml2 holds a value as a list of nodes, so the pieces are joined.
        for (const xmlNode* t = a->children; t; t = t->next)
            if (t->content)
                value += reinterpret_cast<const char*>(t->content);
        return value;
    }
    return {};
}

// Adds to what segments already holds, so a ".." in a target can remove a folder put there by an
// earlier call. With {"xl"} in segments, "../custom/./a.xml" leaves {"custom", "a.xml"}. A ".." at
// the root is dropped, as are empty segments.
void SplitPath(const std::string& path, std::vector<std::string>& segments)
{
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        if (slash == std::string::npos)
            slash = path.size();
        std::string segment = path.substr(start, slash - start);
        if (segment == "..") {
            if (!segments.empty())
                segments.pop_back();
        } else if (!segment.empty() && segment != ".") {
            segments.push_back(segment);
        }
        start = slash + 1;
    }
}

// The part a relationship target names, from the folder of the part that holds the relationship.
std::string ResolveTarget(const std::string& sourcePart, const std::string& target)
{
    std::vector<std::string> segments;
    // From "xl/workbook.xml", the target "worksheets/sheet1.xml" gives "xl/worksheets/sheet1.xml",
    // while "/xl/styles.xml" gives "xl/styles.xml": the folder is left out and the empty segment
    // before the slash is dropped.
    if (target.empty() || target[0] != '/') {
        size_t slash = sourcePart.rfind('/');
        if (slash != std::string::npos)
            SplitPath(sourcePart.substr(0, slash), segments);
    }
    SplitPath(target, segments);
    std::string path;
    for (const std::string& s : segments)
        path += (path.empty() ? "" : "/") + s;
    return path;
}

// The relationships part of a part: "xl/workbook.xml" -> "xl/_rels/workbook.xml.rels".
std::string RelationshipsOf(const std::string& part)
{
    // The empty name stands for the package itself and gives "_rels/.rels".
    size_t slash = part.rfind('/');
    if (slash == std::string::npos)
        return "_rels/" + part + ".rels";
    return part.substr(0, slash) + "/_rels/" + part.substr(slash + 1) + ".rels";
}

// Relationship types are URIs that begin differently in the transitional and strict forms of the
// standard, so callers compare just the last segment.
bool EndsWith(const std::string& text, const char* suffix)
{
    size_t n = std::strlen(suffix);
    return text.size() >= n && text.compare(text.size() - n, n, suffix) == 0;
}

// The part is the resolved path within the package, not the target as written.
struct Relationship {
    std::string type;
    std::string part;
};

// Load must succeed before the other methods are of use: it fills the sheet list and the paths of
// the strings and styles. The constructor takes over the caller's reference to zip but adds its
// own to source, which is needed for as long as parts are opened, since CheckedPart reads their
// local headers from it.
class XlsxWorkbook final : public Workbook {
public:
    // fileBytes: the size of the workbook file, which bounds what the reader holds (HeldBytesLimit).
    XlsxWorkbook(GsfInfile* zip, GsfInput* source, ZipDirectory directory, gsf_off_t fileBytes)
        : zip_(zip), source_(GSF_INPUT(g_object_ref(source))), directory_(std::move(directory))
    {
        // A negative size means the size is unknown; cast as it is, it would turn into an enormous
        // limit.
        strings_.SetLimit(HeldBytesLimit(uint64_t(std::max<gsf_off_t>(fileBytes, 0))));
    }
    bool Load(std::string& error);

    size_t SheetCount() const override { return sheets_.size(); }
    // The index must be below SheetCount(); it is not checked here.
    const std::string& SheetName(size_t index) const override { return sheets_[index].name; }
    bool Uses1904Dates() const override { return uses1904_; }
    bool ScanSheet(size_t index, CellSink& sink, bool wantValues, std::string& error) override;
    // Holds nothing until LoadValues has run, through a scan that wants values or a write in
    // pieces.
    const SharedStrings& Strings() const override { return strings_; }
    bool WriteSheetInPieces(size_t index, TextOutput& out) override;
    // The shared strings are parsed once, with the options in force at that moment, so set these
    // before the first scan that wants values.
    void SetPieceOptions(const PieceOptions& options) override { pieces_ = options; }

private:
    struct Sheet {
        std::string name;
        std::string part;
    };

    // The part at path, checked against the package's directory (ZipCheck.h); null when there is no such
    // part or, with a reason in damage, when it does not match its directory entry.
    GsfPtr<GsfInput> OpenPart(const std::string& path, std::string& damage);
    // Null with an empty error means an optional part is absent; null with a reason means a
    // failure. Callers rely on this difference.
    XmlDocPtr ReadXmlPart(const std::string& path, bool required, std::string& error);
    bool ReadRelationships(const std::string& part, std::map<std::string, Relationship>& rels,
                           std::string& error);
    bool LoadValues(std::string& error);
    bool LoadStyles(const std::string& part, std::string& error);

    GsfPtr<GsfInfile> zip_;
    GsfPtr<GsfInput> source_;
    ZipDirectory directory_;
    std::vector<Sheet> sheets_;
    bool uses1904_ = false;
    std::string stringsPart_;
    std::string stylesPart_;
    // Set once both styles and strings have loaded, so a failed load is not taken for a finished
    // one.
    bool valuesLoaded_ = false;
    SharedStrings strings_;
    // One entry for each xf of cellXfs, in file order, because a cell names its format by that
    // position.
    std::vector<uint8_t> dateStyles_;
    PieceOptions pieces_;
};

GsfPtr<GsfInput> XlsxWorkbook::OpenPart(const std::string& path, std::string& damage)
{
    // Callers tell an absent part from a damaged one by whether this is empty, so text left from
    // an earlier call must go.
    damage.clear();
    std::vector<std::string> segments;
    SplitPath(path, segments);
    if (segments.empty())
        return nullptr;
    // These pointers lead into segments, which must stay unchanged until libgsf has used the
    // null-terminated list.
    std::vector<const char*> names;
    std::string name;
    for (const std::string& s : segments) {
        names.push_back(s.c_str());
        name += (name.empty() ? "" : "/") + s;
    }
    names.push_back(nullptr);
    GsfPtr<GsfInput> part(gsf_infile_child_by_aname(zip_.get(), names.data()));
    if (!part)
        return nullptr;
    // libgsf finds a part by the segments of its name: the directory entry is the one of that name.
    const ZipEntry* entry = directory_.Find(name);
    if (!entry) {
        damage = "the workbook part \"" + name + "\" has no entry in the zip directory";
        return nullptr;
    }
    return CheckedPart(std::move(part), name, *entry, source_.get(), damage);
}

XmlDocPtr XlsxWorkbook::ReadXmlPart(const std::string& path, bool required, std::string& error)
{
    GsfPtr<GsfInput> part = OpenPart(path, error);
    if (!part) {
        if (required && error.empty())
            error = "the workbook has no part " + path;
        return nullptr;
    }
    std::string bytes;
    if (!ReadWhole(part.get(), kMaxSmallPartBytes, bytes, error)) {
        // When the checking input found the damage, its reason names the part and what is wrong
        // with it; otherwise the error from ReadWhole stands.
        if (std::string damage = PartDamage(part.get()); !damage.empty())
            error = damage;
        return nullptr;
    }
    XmlDocPtr doc(xmlReadMemory(bytes.data(), int(bytes.size()), "part.xml", nullptr,
                                XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
    if (!doc)
        error = "bad XML in the workbook part " + path;
    return doc;
}

bool XlsxWorkbook::ReadRelationships(const std::string& part, std::map<std::string, Relationship>& rels,
                                     std::string& error)
{
    std::string relsPart = RelationshipsOf(part);
    XmlDocPtr doc = ReadXmlPart(relsPart, false, error);
    if (!doc)
        return error.empty();   // no relationships at all is no error
    for (const xmlNode* n = FindElement(xmlDocGetRootElement(doc.get()), "Relationship"); n; n = n->next) {
        // An external target is an address outside the package, and resolving it as a part path
        // would make a false name.
        if (!IsNamed(n, "Relationship") || Attribute(n, "TargetMode") == "External")
            continue;
        // When an Id occurs twice, the later relationship replaces the earlier.
        rels[Attribute(n, "Id")] = Relationship{Attribute(n, "Type"), ResolveTarget(part, Attribute(n, "Target"))};
    }
    return true;
}

bool XlsxWorkbook::Load(std::string& error)
{
    std::map<std::string, Relationship> packageRels;
    if (!ReadRelationships("", packageRels, error))
        return false;
    // The usual place, used when the package has no relationship that says otherwise.
    std::string workbookPart = "xl/workbook.xml";
    for (const auto& [id, rel] : packageRels)
        if (EndsWith(rel.type, "/officeDocument"))
            workbookPart = rel.part;
    XmlDocPtr doc = ReadXmlPart(workbookPart, true, error);
    if (!doc)
        return false;
    std::map<std::string, Relationship> rels;
    if (!ReadRelationships(workbookPart, rels, error))
        return false;

    const xmlNode* root = xmlDocGetRootElement(doc.get());
    if (!root || !IsNamed(root, "workbook")) {
        error = "the package holds no workbook";
        return false;
    }
    if (const xmlNode* pr = FindElement(root->children, "workbookPr")) {
        std::string flag = Attribute(pr, "date1904");
        uses1904_ = flag == "1" || flag == "true";
    }
    const xmlNode* list = FindElement(root->children, "sheets");
    for (const xmlNode* n = list ? list->children : nullptr; n; n = n->next) {
        if (!IsNamed(n, "sheet"))
            continue;
        // A sheet whose relationship is absent or external fails the whole load, as leaving it out
        // would shift the index of those after it.
        auto rel = rels.find(Attribute(n, "id"));
        if (rel == rels.end()) {
            error = "the workbook names a sheet it does not hold";
            return false;
        }
        // The part is not opened here; if it is missing, ScanSheet reports that.
        sheets_.push_back(Sheet{Attribute(n, "name"), rel->second.part});
    }
    // Defaults beside the workbook part, for a workbook without these relationships. Neither file
    // has to exist: LoadValues accepts their absence.
    stringsPart_ = ResolveTarget(workbookPart, "sharedStrings.xml");
    stylesPart_ = ResolveTarget(workbookPart, "styles.xml");
    for (const auto& [id, rel] : rels) {
        if (EndsWith(rel.type, "/sharedStrings"))
            stringsPart_ = rel.part;
        else if (EndsWith(rel.type, "/styles"))
            stylesPart_ = rel.part;
    }
    return true;
}

bool XlsxWorkbook::LoadStyles(const std::string& part, std::string& error)
{
    XmlDocPtr doc = ReadXmlPart(part, false, error);
    if (!doc)
        return error.empty();   // no styles: no cell is a date
    const xmlNode* root = xmlDocGetRootElement(doc.get());
    // Custom formats are gathered first because each xf refers to one by id. If numFmt 164 has a
    // code that IsDateFormatCode accepts, customDates[164] is true, and a third xf with numFmtId
    // 164 makes dateStyles_[2] 1.
    std::map<uint32_t, bool> customDates;
    const xmlNode* formats = FindElement(root, "numFmts");
    for (const xmlNode* n = formats ? formats->children : nullptr; n; n = n->next) {
        uint32_t id;
        std::string idText = Attribute(n, "numFmtId");
        if (IsNamed(n, "numFmt") && std::from_chars(idText.data(), idText.data() + idText.size(), id).ec == std::errc())
            customDates[id] = IsDateFormatCode(Attribute(n, "formatCode"));
    }
    const xmlNode* cellFormats = FindElement(root, "cellXfs");
    for (const xmlNode* n = cellFormats ? cellFormats->children : nullptr; n; n = n->next) {
        if (!IsNamed(n, "xf"))
            continue;
        // from_chars leaves id alone when it fails, so an xf with no readable numFmtId counts as
        // format 0. It still gets its entry; skipping it would move the later styles out of place.
        uint32_t id = 0;
        std::string idText = Attribute(n, "numFmtId");
        std::from_chars(idText.data(), idText.data() + idText.size(), id);
        auto custom = customDates.find(id);
        dateStyles_.push_back(custom != customDates.end() ? custom->second : IsBuiltInDateFormat(id));
    }
    return true;
}

bool XlsxWorkbook::LoadValues(std::string& error)
{
    if (valuesLoaded_)
        return true;
    if (!LoadStyles(stylesPart_, error))
        return false;
    if (GsfPtr<GsfInput> part = OpenPart(stringsPart_, error)) {
        if (!ParseSharedStringsPart(part.get(), strings_, pieces_, error)) {
            // Drops the strings read before the failure, so another attempt does not add to them.
            strings_.Clear();
            return false;
        }
    } else if (!error.empty()) {
        return false;
    }
    valuesLoaded_ = true;
    return true;
}

bool XlsxWorkbook::ScanSheet(size_t index, CellSink& sink, bool wantValues, std::string& error)
{
    if (index >= sheets_.size()) {
        error = "no such sheet";
        return false;
    }
    // Without wantValues neither strings nor styles are loaded, which spares a scan that needs no
    // values their cost.
    if (wantValues && !LoadValues(error))
        return false;
    GsfPtr<GsfInput> part = OpenPart(sheets_[index].part, error);
    if (!part) {
        if (error.empty())
            error = "the workbook has no part " + sheets_[index].part;
        return false;
    }
    return ParseSheetPart(part.get(), dateStyles_, strings_, wantValues, sink, error);
}

bool XlsxWorkbook::WriteSheetInPieces(size_t index, TextOutput& out)
{
    std::string error;   // any failure is found again, and told, by ScanSheet
    if (!pieces_.enabled || index >= sheets_.size() || !LoadValues(error))
        return false;
    GsfPtr<GsfInput> part = OpenPart(sheets_[index].part, error);
    if (!part)
        return false;
    // The width is the dimension's claim, or the widest of the first rows: once in a while the sheet
    // turns out otherwise, and its text is written again for the width now known.
    uint32_t width = 0;
    for (int attempt = 0; attempt < 2; ++attempt) {
        switch (WriteSheetPartInPieces(part.get(), dateStyles_, strings_, uses1904_, out, pieces_, width)) {
        case PieceOutcome::kWritten:
            return true;
        case PieceOutcome::kDeclined:
            return false;
        case PieceOutcome::kWrongWidth:
            // Both ends must go back to the start, and gsf_input_seek answers TRUE on error.
            // Rereading does not upset the CRC-32: if the first pass stopped after 4,096 bytes,
            // the checking input passes those through again and resumes its sum at 4,096.
            if (!out.Rewind() || gsf_input_seek(part.get(), 0, G_SEEK_SET))
                return false;
            break;
        }
    }
    return false;
}

}  // namespace

std::unique_ptr<Workbook> OpenXlsx(GsfInput* source, std::string& error)
{
    EnsureGsf();
    GError* gerror = nullptr;
    GsfInfile* zip = gsf_infile_zip_new(source, &gerror);
    if (!zip) {
        error = "not an XML workbook (" + TakeGsfError(gerror, "no zip package") + ")";
        return nullptr;
    }
    if (gerror)
        g_error_free(gerror);
    ZipDirectory directory;
    if (!directory.Read(source, error)) {
        // Until the XlsxWorkbook exists, nothing else owns zip. From then on the workbook releases
        // it, also when Load fails.
        g_object_unref(zip);
        return nullptr;
    }
    auto book = std::make_unique<XlsxWorkbook>(zip, source, std::move(directory), gsf_input_size(source));
    if (!book->Load(error))
        return nullptr;
    return book;
}

}  // namespace cellpump
