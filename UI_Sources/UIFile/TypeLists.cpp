// TypeLists.cpp - the format lists: from the 'SRVC' resources, else from the tables below.
#include "UI_Sources/UIFile/TypeLists.h"

#include "core/ResourceStrings.h"
#include "shell/Shell.h"
#include "toolbox/resources/Resources.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

// Builds the lists of file formats and answers extension lookups from them. GetQVTypeList tries
// the resource of the wanted kind first and turns to the compiled-in table when that gives no
// list; both ways fill a QVTypeList through AddQVTypeElem, so the same length limits hold for
// both. QuickTimeAvail is read anew on a request and picks between two forms of the picture and
// export lists, for the resource id and the table alike. Nothing is cached: the extension lookups
// build a list, search it and dispose of it again.
constexpr ResType kServiceListType = FOUR_CHAR_CODE("SRVC");
constexpr int32_t kGrowBy = 16;
// The field has no room set aside for a terminator: an extension of 8 characters fills it, so
// reads must be bounded by this size.
constexpr size_t kExtensionBytes = sizeof(QVTypeElem::extension);
// One less than the field, as its first byte holds the length: 49 characters in 50 bytes.
constexpr size_t kNameChars = sizeof(QVTypeElem::name) - 1;

// One row of a compiled-in table. Both strings are zero-ended here; FromTable builds the
// length-prefixed name in a 64-byte buffer, so a name may have at most 63 characters, of which the
// list keeps 49.
struct BuiltIn {
    int32_t service;
    OSType type;
    const char* extension;
    const char* name;
};

// The row order becomes the index order that GetQVTypeElem sees.
constexpr BuiltIn kImportList[] = {
    {12, FOUR_CHAR_CODE("PICT"), "pic", "PICT"},
    {12, FOUR_CHAR_CODE("BMP "), "bmp", "Microsoft Windows Bitmap"},
    {12, FOUR_CHAR_CODE("8BPS"), "psd", "Photoshop 4"},
    {12, FOUR_CHAR_CODE("PNG "), "png", "PNG"},
    {12, FOUR_CHAR_CODE("GIFf"), "gif", "GIF"},
    {12, FOUR_CHAR_CODE("TIFF"), "tif", "TIFF"},
    {12, FOUR_CHAR_CODE("TPIC"), "tga", "Targa"},
    {12, FOUR_CHAR_CODE("JPEG"), "jpg", "JPEG"},
    {12, FOUR_CHAR_CODE("JFIF"), "jpg", "JFIF"},
    {12, FOUR_CHAR_CODE("jp2 "), "jp2", "JPEG 2000"},
    {12, FOUR_CHAR_CODE("WEBP"), "webp", "WebP"},
    {12, FOUR_CHAR_CODE("ICO "), "ico", "Windows Icon"},
    {12, FOUR_CHAR_CODE("XPM "), "xpm", "X Pixmap"},
    {12, FOUR_CHAR_CODE("XBM "), "xbm", "X Bitmap"},
    {13, FOUR_CHAR_CODE("TEXT"), "eps", "Encapsulated Postscript"},
    {30, FOUR_CHAR_CODE("PDF "), "pdf", "Adobe PDF"},
};
// The graphics importers need no movie toolbox: every picture they read is offered without it too.
constexpr BuiltIn kImportListOld[] = {
    {12, FOUR_CHAR_CODE("PICT"), "pic", "PICT"},
    {15, FOUR_CHAR_CODE("JPEG"), "jpg", "JPEG"},
    {16, FOUR_CHAR_CODE("TIFF"), "tif", "TIFF"},
    {13, FOUR_CHAR_CODE("TEXT"), "eps", "Encapsulated Postscript"},
    {12, FOUR_CHAR_CODE("PNG "), "png", "PNG"},
    {12, FOUR_CHAR_CODE("BMP "), "bmp", "Microsoft Windows Bitmap"},
    {12, FOUR_CHAR_CODE("8BPS"), "psd", "Photoshop 4"},
    {12, FOUR_CHAR_CODE("GIFf"), "gif", "GIF"},
    {12, FOUR_CHAR_CODE("TPIC"), "tga", "Targa"},
    {12, FOUR_CHAR_CODE("jp2 "), "jp2", "JPEG 2000"},
    {12, FOUR_CHAR_CODE("WEBP"), "webp", "WebP"},
    {12, FOUR_CHAR_CODE("ICO "), "ico", "Windows Icon"},
    {12, FOUR_CHAR_CODE("XPM "), "xpm", "X Pixmap"},
    {12, FOUR_CHAR_CODE("XBM "), "xbm", "X Bitmap"},
};
constexpr BuiltIn kExportList[] = {
    {1, FOUR_CHAR_CODE("JPEG"), "jpg", "JPEG"},
    {1, FOUR_CHAR_CODE("PICT"), "pic", "PICT"},
    {1, FOUR_CHAR_CODE("BMP "), "bmp", "Microsoft Windows Bitmap"},
    {1, FOUR_CHAR_CODE("8BPS"), "psd", "Photoshop 4"},
    {1, FOUR_CHAR_CODE("qtif"), "qti", "QuickTime Image File"},
    {6, FOUR_CHAR_CODE("TEXT"), "eps", "EPSF"},
    {14, FOUR_CHAR_CODE("PDF "), "pdf", "Adobe PDF"},
};
constexpr BuiltIn kExportListOld[] = {
    {1, FOUR_CHAR_CODE("PICT"), "pic", "PICT"},
    {6, FOUR_CHAR_CODE("TEXT"), "eps", "EPSF"},
};
constexpr BuiltIn kMovieList[] = {
    {14, FOUR_CHAR_CODE("MooV"), "mov", "Movie"},
};
// Six of these rows share the type 'TEXT', so the service number, not the file type, tells them
// apart.
constexpr BuiltIn kDataList[] = {
    {1, FOUR_CHAR_CODE("TEXT"), "txt", "Tab-delimited Text"},
    {2, FOUR_CHAR_CODE("TEXT"), "txt", "Comma-delimited Text"},
    {3, FOUR_CHAR_CODE("LWKS"), "wks", "WKS"},
    {4, FOUR_CHAR_CODE("TEXT"), "txt", "SYLK"},
    {5, FOUR_CHAR_CODE("XLS "), "xls", "Excel"},
    {6, FOUR_CHAR_CODE("TEXT"), "txt", "Space Delimited Text"},
    {7, FOUR_CHAR_CODE("TEXT"), "txt", "Custom Delimited Text"},
    {8, FOUR_CHAR_CODE("TEXT"), "txt", "Multi-space Delimited Text"},
};
// Service 8 means text export here but multi-space text in the import list above; a number has
// meaning only together with the direction of its list.
constexpr BuiltIn kExDataList[] = {
    {8, FOUR_CHAR_CODE("TEXT"), "txt", "Tab-delimited Text"},
};

int16_t ResourceIdOf(int16_t kind)
{
    const bool movies = QuickTimeAvail != 0;
    switch (kind) {
    case kTypeListPictures: return movies ? 238 : 234;
    case kTypeListExport: return movies ? 241 : 235;
    case kTypeListMovies: return 229;
    case kTypeListData: return 230;
    case kTypeListDataExport: return 233;
    case kTypeListDocuments: return 255;
    default: return 0;
    }
}

// The list of the resource, or null when it is missing or its size is not 4 + 66 x count (a resource
// its flipper refused is never read as entries).
QVTypeList* FromResource(int16_t id)
{
    // Any failure below gives null, which GetQVTypeList takes as the sign to use its table.
    Handle resource = GetResource(kServiceListType, id);
    if (!resource)
        return nullptr;
    const Size size = GetHandleSize(resource);
    if (size < 4)
        return nullptr;
    // The entries are read from a copy, which is disposed of whether or not a list results. The
    // list keeps no pointer into it, since AddQVTypeElem copies the bytes.
    Handle copy = NewHandle(size);
    if (!copy)
        return nullptr;
    std::memcpy(*copy, *resource, size_t(size));
    int32_t count = 0;
    std::memcpy(&count, *copy, 4);
    QVTypeList* list = nullptr;
    // The size must match exactly: a count of 2 needs 4 + 2 x 66 = 136 bytes. A count of 0 in 4
    // bytes passes and gives an empty list, not null, so the table is not used then.
    if (count >= 0 && Size(4) + Size(count) * Size(sizeof(QVTypeElem)) == size) {
        list = new (std::nothrow) QVTypeList(count);
        for (int32_t i = 0; list && i < count; ++i) {
            QVTypeElem entry;
            // Copied out rather than read in place, because entries of 66 bytes do not stay
            // aligned: entry 1 starts at byte 70.
            std::memcpy(&entry, *copy + 4 + size_t(i) * sizeof entry, sizeof entry);
            // One byte longer than the field and zeroed, so that a full 8-character extension is
            // still zero-ended for AddQVTypeElem.
            char extension[kExtensionBytes + 1] = {};
            std::memcpy(extension, entry.extension, kExtensionBytes);
            unsigned char name[sizeof entry.name];
            std::memcpy(name, entry.name, sizeof name);
            // A length byte above 49 is cut to 49, so it cannot claim more characters than the
            // field holds.
            name[0] = uint8_t(std::min<size_t>(name[0], kNameChars));
            // A list that could not be completed is dropped whole, so the caller never gets part
            // of the formats.
            if (list->AddQVTypeElem(int32_t(entry.service), entry.fileType, extension, name) != 0) {
                delete list;
                list = nullptr;
            }
        }
    }
    DisposeHandle(copy);
    return list;
}

// With sized the list starts with exactly N slots; without it the list starts empty and the first
// add grows it by 16, so the eight data formats end in an array of 16.
template <size_t N>
QVTypeList* FromTable(const BuiltIn (&table)[N], bool sized)
{
    QVTypeList* list = new (std::nothrow) QVTypeList(sized ? int32_t(N) : 0);
    for (const BuiltIn& entry : table) {
        if (!list)
            break;
        unsigned char name[64];
        name[0] = uint8_t(std::strlen(entry.name));
        std::memcpy(name + 1, entry.name, name[0]);
        if (list->AddQVTypeElem(entry.service, entry.type, entry.extension, name) != 0) {
            delete list;
            list = nullptr;
        }
    }
    return list;
}

// Writes nothing when the list is null or has no such type, so callers set the length byte to 0
// first. The first entry of the type wins.
void ExtensionOf(const QVTypeList* list, OSType type, Str255 extension)
{
    for (int32_t i = 0; list && i < list->count; ++i)
        if (list->elements[i].fileType == type) {
            const size_t n = strnlen(list->elements[i].extension, kExtensionBytes);
            extension[0] = uint8_t(n);
            std::memcpy(extension + 1, list->elements[i].extension, n);
            return;
        }
}

}  // namespace

QVTypeList::QVTypeList(int32_t slots)
{
    if (slots <= 0)
        return;
    // The trailing parentheses zero the slots. When memory runs out capacity stays 0, and the
    // first AddQVTypeElem tries again through GrowQVTypeList.
    elements = new (std::nothrow) QVTypeElem[size_t(slots)]();
    if (elements)
        capacity = slots;
}

QVTypeList::~QVTypeList() { delete[] elements; }

int16_t QVTypeList::GrowQVTypeList(int32_t slots)
{
    if (slots <= 0)
        return 0;
    // Added in 64 bits so the sum cannot overflow before the test. The bound keeps the array
    // within 0x7FFFFFFF bytes, which is 32,537,631 entries of 66 bytes.
    const int64_t wanted = int64_t(capacity) + slots;
    if (wanted > 0x7FFFFFFF / int64_t(sizeof(QVTypeElem)))
        return kTypeListNoMemory;
    // The new array is had before the old one is touched, so a failure leaves the list as it was.
    QVTypeElem* grown = new (std::nothrow) QVTypeElem[size_t(wanted)]();
    if (!grown)
        return kTypeListNoMemory;
    std::copy(elements, elements + count, grown);
    delete[] elements;
    elements = grown;
    capacity = int32_t(wanted);
    return 0;
}

int16_t QVTypeList::AddQVTypeElem(int32_t service, OSType type, const char* extension, const unsigned char* name)
{
    if (!elements || count >= capacity)
        if (int16_t err = GrowQVTypeList(kGrowBy))
            return err;
    QVTypeElem& entry = elements[count];
    // Clears the slot first, so the bytes after a short extension or name are zero.
    entry = QVTypeElem{};
    entry.service = uint32_t(service);
    entry.fileType = type;
    if (extension)
        std::memcpy(entry.extension, extension, strnlen(extension, kExtensionBytes));
    if (name) {
        const size_t n = std::min<size_t>(name[0], kNameChars);
        entry.name[0] = uint8_t(n);
        std::memcpy(entry.name + 1, name + 1, n);
    }
    // Raised only once the entry is complete; a failed growth returns before this and leaves count
    // alone.
    ++count;
    return 0;
}

QVTypeList* GetQVTypeList(int16_t kind)
{
    // An unknown kind gives an empty list rather than null, so it can be read and disposed of like
    // the others.
    if (kind < kTypeListPictures || kind > kTypeListDocuments)
        return new (std::nothrow) QVTypeList();
    if (QVTypeList* list = FromResource(ResourceIdOf(kind)))
        return list;
    const bool movies = QuickTimeAvail != 0;
    switch (kind) {
    case kTypeListPictures: return movies ? FromTable(kImportList, true) : FromTable(kImportListOld, true);
    case kTypeListExport: return movies ? FromTable(kExportList, true) : FromTable(kExportListOld, true);
    case kTypeListMovies: return FromTable(kMovieList, false);
    case kTypeListData: return FromTable(kDataList, false);
    case kTypeListDataExport: return FromTable(kExDataList, false);
    default: return nullptr;   // the document types exist only as a resource
    }
}

OSErr DisposeQVTypeList(QVTypeList** list)
{
    if (!list)
        return paramErr;
    delete *list;
    *list = nullptr;
    return noErr;
}

OSErr GetQVTypeElem(const QVTypeList* list, int32_t index, OSType* type, char extension[8])
{
    if (!list || index < 0 || index >= list->count)
        return paramErr;
    if (type)
        *type = list->elements[index].fileType;
    if (extension)
        std::memcpy(extension, list->elements[index].extension, kExtensionBytes);
    return noErr;
}

void GetExportFileNameExtensionFromFileType(OSType type, Str255 extension)
{
    extension[0] = 0;
    QVTypeList* list = GetQVTypeList(kTypeListExport);
    ExtensionOf(list, type, extension);
    DisposeQVTypeList(&list);
    // The data-export list is asked only when the first gave nothing. With the built-in tables
    // 'TEXT' is found in the export list and answers eps.
    if (extension[0] == 0) {
        list = GetQVTypeList(kTypeListDataExport);
        ExtensionOf(list, type, extension);
        DisposeQVTypeList(&list);
    }
}

void GetDocumentFileNameExtensionFromFileType(OSType type, Str255 extension)
{
    extension[0] = 0;
    QVTypeList* list = GetQVTypeList(kTypeListDocuments);
    // Without the resource the list is null; ExtensionOf and DisposeQVTypeList both accept that,
    // and the extension stays empty.
    ExtensionOf(list, type, extension);
    DisposeQVTypeList(&list);
}

Handle MakePStringHandle(const unsigned char* text)
{
    if (!text)
        return nullptr;
    // Two bytes more than the characters, for the length byte and the final zero: "abc" takes 5
    // bytes, with the zero at index 4.
    Handle h = NewHandle(Size(text[0]) + 2);
    if (!h)
        return nullptr;
    std::memcpy(*h, text, size_t(text[0]) + 1);
    (*h)[text[0] + 1] = 0;
    return h;
}

Handle GetPStringHandle(int16_t id, int16_t index)
{
    // Zeroed beforehand, so the length reads as 0 if the call below writes nothing.
    Str255 text{};
    QVGetIndString(text, id, index);
    return text[0] ? MakePStringHandle(text) : nullptr;
}
