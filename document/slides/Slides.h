// Slides.h - the slide windows' classes and the sorter record, as the registry and the drawing core ask
// for them.
//
// | function / global        | status      | built by                                                   |
// |--------------------------|-------------|------------------------------------------------------------|
// | SorterClass              | least slice | slides, sorter and export (the slide-sorter window class)  |
// | SlideClass               | least slice | the same (the slide view and slide window class)           |
// | GetSorterHandle          | least slice | the same (the sorter record and slide management)          |
// | InitNewSorter            | least slice | the same (the sorter record): a zeroed record, the sorter |
// |                          |             | shown as the sorter (not the slide view)                   |
// | gSorterList              | built       |                                                            |
// | SorterRec, SorterSlideRec| built       |                                                            |
// | FixUpSorters             | built       |                                                            |
//
// The class procedures answer 0 to every message until their windows are built.
#pragma once

#include "core/DocList.h"

#include <cstddef>
#include <cstdint>

// The sorter record is one handle: the 374-byte head, then slideCount 90-byte slide entries in show order.
// Memory layout (pack 2); the document file stores it field by field, so this is no file format.
// Head:  OFFSET SIZE FIELD                  Slide: OFFSET SIZE FIELD
//           0     2  flags                            0     2  flags (0x4 selected)
//           2   256  title (Pascal)                   2    33  name (Pascal)
//         258     2  slide count                     36    10  location: sheet id, page window, tile
//         260     4  view scale num, denom           46     2  spare
//         264     2  current slide                   48     2  select order
//         266    20  list style                      50    16  frame (LCS)
//         286    54  handout settings                66     8  page rect (points)
//         340    16  cell rect (LCS)                 74     4  show picture (handle, never stored)
//         356     8  per row, print, next id, laid   78     4  thumbnail (handle, never stored)
//         364    10  reserved                        82     2  slide id (outline item id)
//                                                    84     2  level, spare
//                                                    86     4  outline position, spare
#pragma pack(push, 2)
struct SorterSlideRec {
    uint16_t flags;
    uint8_t name[33];
    uint8_t pad35;
    int16_t sheetId;
    uint32_t pageWindow;
    int16_t tileDown;
    int16_t tileAcross;
    int16_t spare46;
    int16_t selectOrder;
    int32_t frame[4];
    int16_t pageRect[4];
    uint32_t showPicture;
    uint32_t thumbnail;
    int16_t slideId;
    int8_t level;
    int8_t spare85;
    int16_t outlinePosition;
    int16_t spare88;
};
static_assert(sizeof(SorterSlideRec) == 90);
static_assert(offsetof(SorterSlideRec, showPicture) == 74 && offsetof(SorterSlideRec, slideId) == 82);

struct SorterRec {
    uint16_t flags;
    uint8_t title[256];
    int16_t slideCount;
    int16_t scaleNumerator;
    int16_t scaleDenominator;
    int16_t currentSlide;
    uint8_t listStyle[20];
    uint8_t handout[54];
    int32_t cellRect[4];
    int16_t slidesPerRow;
    int16_t printChoice;
    int16_t nextSlideId;
    int16_t laidOutCount;
    int16_t reserved[5];
};
static_assert(sizeof(SorterRec) == 374);
static_assert(offsetof(SorterRec, slideCount) == 258 && offsetof(SorterRec, listStyle) == 266);
#pragma pack(pop)

// The slide entries a sorter record's handle holds: its slide count, cut to the entries that fit; 0 for a
// null or invalid handle, one smaller than the head, or a negative count.
int16_t SorterSlideCount(Handle sorter);
// Entry index of the record; the pointer is valid while the handle is neither moved nor resized.
SorterSlideRec* SorterSlideAt(Handle sorter, int16_t index);

// The current slide-sorter record (the sorter sheet's second handle); null none.
extern Handle gSorterList;

int16_t SorterClass(int16_t message, DocWindow window, void* data);
int16_t SlideClass(int16_t message, DocWindow window, void* data);

// The current notebook's sorter record: the second handle of its sorter sheet (the sheet of `sorterId`);
// null when the notebook has no sorter sheet (the least slice makes none) or the handle is not valid.
// gSorterList is left alone.
Handle GetSorterHandle();

// Initialises the sorter record (the 374-byte `extra` handle) of the new sorter sheet of id.
void InitNewSorter(DocWindow window, Handle notebook, int16_t id, int16_t flag);

// After a document is read: every slide entry of the notebook's sorter record loses its show picture and
// thumbnail (handles do not survive a file; thumbnails are made again when drawn). A sorter handle that is
// not a valid handle is replaced by null. Answers the entries cleared: 0 for no sorter sheet, an invalid
// handle, a record without slides or one too small to hold an entry.
int16_t FixUpSorters(Handle notebook);
