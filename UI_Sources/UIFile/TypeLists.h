// TypeLists.h - the lists of file formats the application imports, exports and opens: per format its
// service number, file type, name extension and display name. A list is read from the application's
// 'SRVC' resource of its kind when there is one, else from the table compiled in, so the resources may add
// or replace formats without a new build.
//
// | function / record                                  | status |
// |----------------------------------------------------|--------|
// | QVTypeList, GetQVTypeList, DisposeQVTypeList,      | built  |
// | GetQVTypeElem, GetExportFileNameExtensionFromFileType, |    |
// | GetDocumentFileNameExtensionFromFileType,          |        |
// | MakePStringHandle, GetPStringHandle                |        |
//
// List kinds and their resources ('SRVC' id with the movie toolbox / without; the built-in table when the
// resource is missing):
//   0 pictures to import   238 / 234   16 entries / 14 (the same pictures, JPEG and TIFF by services 15, 16)
//   1 formats to export    241 / 235    7 entries / 2
//   2 movies to import     229 / 229    1
//   3 data to import       230 / 230    8
//   4 data to export       233 / 233    1
//   5 document types       255 / 255    none: no list without the resource
// An 'SRVC' resource is a 32-bit count and that many QVTypeElem entries (shell/DocumentTypes.h), made
// native by its flipper when it is loaded. Lists are made on demand and belong to the caller.
#pragma once

#include "shell/DocumentTypes.h"
#include "toolbox/Types.h"
#include "toolbox/memory/Handles.h"

#include <cstdint>

// Service numbers of the import lists.
enum ImportService : int32_t {
    kImportTab = 1,
    kImportComma = 2,
    kImportWKS = 3,
    kImportSYLK = 4,
    kImportExcel = 5,
    kImportSpace = 6,
    kImportCustom = 7,
    kImportMultiSpace = 8,
    kImportExcelXML = 11,
    kImportPicture = 12,     // through the graphics importers
    kImportEPS = 13,
    kImportMovie = 14,
    kImportJPEG = 15,        // the table used without the movie toolbox
    kImportTIFF = 16,
    kImportPDF = 30,
};

// Service numbers of the export lists.
enum ExportService : int32_t {
    kExportPicture = 1,      // through the graphics exporters
    kExportEPS = 6,
    kExportText = 8,
    kExportPDF = 14,
};

enum QVTypeListKind : int16_t {
    kTypeListPictures = 0,
    kTypeListExport = 1,
    kTypeListMovies = 2,
    kTypeListData = 3,
    kTypeListDataExport = 4,
    kTypeListDocuments = 5,
};

constexpr int16_t kTypeListNoMemory = 1004;

// A list of formats: the slots it has room for, the count in use, and the array it owns.
class QVTypeList {
public:
    QVTypeList() = default;
    // capacity slots with zeroed types and names; capacity 0 when the array cannot be had.
    explicit QVTypeList(int32_t capacity);
    ~QVTypeList();
    QVTypeList(const QVTypeList&) = delete;
    QVTypeList& operator=(const QVTypeList&) = delete;

    // Adds one format: extension a zero-ended string (at most 8 characters kept), name length-prefixed (at
    // most 49 kept). 0, or 1004 when memory runs out (the list keeps what it had).
    int16_t AddQVTypeElem(int32_t service, OSType type, const char* extension, const unsigned char* name);
    // Room for slots more; 0 or 1004 (the old array and capacity stay).
    int16_t GrowQVTypeList(int32_t slots);

    int32_t capacity = 0;
    int32_t count = 0;
    QVTypeElem* elements = nullptr;
};

// A new list of kind, owned by the caller; null only for the document types without their resource.
QVTypeList* GetQVTypeList(int16_t kind);
// paramErr for a null address; else destroys *list (when there is one), nulls it and answers 0.
OSErr DisposeQVTypeList(QVTypeList** list);
// paramErr for a null list or an index outside 0 to count - 1; else 0, with the type and the 8-byte
// extension (not zero-ended when it fills them) in the places given (either may be null).
OSErr GetQVTypeElem(const QVTypeList* list, int32_t index, OSType* type, char extension[8]);

// The name extension (length-prefixed, no full stop; empty when none) of the first export entry of type,
// then of the data-export list's.
void GetExportFileNameExtensionFromFileType(OSType type, Str255 extension);
// The same from the document-types list (empty when that list is missing).
void GetDocumentFileNameExtensionFromFileType(OSType type, Str255 extension);

// A new handle holding the length-prefixed text and a zero byte; null for null or when memory runs out.
Handle MakePStringHandle(const unsigned char* text);
// Such a handle for item index of 'STR#' id; null when the string is empty.
Handle GetPStringHandle(int16_t id, int16_t index);
