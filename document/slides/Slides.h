// Slides.h - the slide windows' classes and the sorter record, as the registry and the drawing core ask
// for them.
//
// | function / global        | status      | built by                                                   |
// |--------------------------|-------------|------------------------------------------------------------|
// | SorterClass              | built       | (SorterWindow.h: the list view)                            |
// | SlideClass               | built       | (SlideView.h: the slide view)                              |
// | GetSorterHandle          | built       | (SlideManagement.h: the rest of slide management)          |
// | InitNewSorter, GetASorter| built       |                                                            |
// | InitDefaultHandoutInfo   | built       |                                                            |
// | gSorterList, gCharWidth, | built       |                                                            |
// | gTransInfo               |             |                                                            |
// | SorterRec, SorterSlideRec| built       |                                                            |
// | FixUpSorters             | built       |                                                            |
// | UpdateSlideBounds        | built       |                                                            |
// | HandoutSetupDlg          | built       | HandoutDialog.cpp (SlidePrinting.h)                        |
//
// The record's creation and defaults are SorterRecord.cpp's.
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
// The list view's text style (20 bytes): font, size, face, colour index (document colour list), the font's
// metrics once a list view is set up, and the row height in LCS.
struct ListViewDataRec {
    int16_t font;
    uint8_t size;
    uint8_t style;
    uint8_t color;
    uint8_t pad5;
    int16_t ascent;
    int16_t descent;
    int16_t widMax;
    int16_t leading;
    int16_t reserved14;
    int32_t rowHeight;
};
static_assert(sizeof(ListViewDataRec) == 20 && offsetof(ListViewDataRec, rowHeight) == 16);

// Style and placement of one text of a handout (6 bytes). Placement: 0x01 left, 0x02 centred, 0x04 right;
// 0x08 top or above, 0x20 bottom or below.
struct HOTxInfoRec {
    int16_t font;
    uint8_t size;
    uint8_t style;
    uint8_t placement;
    uint8_t color;
};
static_assert(sizeof(HOTxInfoRec) == 6);

// Handout settings (54 bytes). Options: 0x01 page numbers, 0x02 slide names, 0x04 slide numbers, 0x08 the
// handout title, 0x10 number the first page too, 0x20 the title on every page.
struct HandoutInfoRec {
    uint8_t layout;       // 1 to 10
    uint8_t options;
    uint8_t title[34];    // length-prefixed, at most 31 characters
    HOTxInfoRec label;
    HOTxInfoRec titleStyle;
    HOTxInfoRec pageNumber;
};
static_assert(sizeof(HandoutInfoRec) == 54);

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
    ListViewDataRec listStyle;
    HandoutInfoRec handout;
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
// Width of "n" in the list view's font, pixels: the unit of the list view's columns.
extern int16_t gCharWidth;
// The current sorter sheet's transition list (its content handle): a 4-byte head whose second 16-bit
// word counts the 100-byte transition records after it.
extern Handle gTransInfo;

// The sorter record's flags after initialisation; 0x200 is the slide view showing, 0x2 slide commands off.
constexpr uint16_t kSorterInitialFlags = 8600;
constexpr uint16_t kSorterSlideViewShown = 0x200;
constexpr uint16_t kSorterSlidesLocked = 0x2;
constexpr Size kTransitionRecordSize = 100;

int16_t SorterClass(int16_t message, DocWindow window, void* data);
int16_t SlideClass(int16_t message, DocWindow window, void* data);

// The current notebook's sorter record: the second handle of its sorter sheet (the sheet of `sorterId`).
// A notebook without a recorded sorter sheet gets one (GetASorter with initialisation) and is asked once
// more. Null when there is no notebook, no sheet could be made or the handle is not valid. gSorterList is
// left alone.
Handle GetSorterHandle();
// The handout set-up dialog (1611) for the current document's sorter: true when confirmed (the settings
// are then stored in the sorter record and the document marked changed); Cancel changes nothing.
Boolean HandoutSetupDlg();

// Initialises the sorter record (the sheet's `extra` handle, which becomes gSorterList) of the sorter sheet
// of id; with clear, its head is zeroed first (the slide entries stay). View scale 1/8, current slide 0, one
// slide a row, print choice 2, the initial flags, the list style in the small interface font (measured in
// window's port when a window is given: metrics, gCharWidth, and the row height of the record and the
// sheet), the default handout settings. The sheet's transition list (gTransInfo) gets the default
// transition when it holds none. Nothing happens when the notebook has no sheet of id or its record handle
// is not a whole sorter record. Answers 0.
int16_t InitNewSorter(DocWindow window, Handle notebook, int16_t id, int16_t clear);
// The default handout settings: layout 8, options 0x2B, no title, labels 9 points, title 18 points, page
// numbers 12 points (font 21, or the system font on a Japanese system).
void InitDefaultHandoutInfo(HandoutInfoRec* info);
// The id of the current notebook's sorter sheet, recorded as its sorterId; when it has none, a sorter
// sheet is added (and, with initialise, its record initialised for the current document window). 0 when
// there is no notebook or no sheet could be added.
int16_t GetASorter(int16_t initialise);

// Lays gSorterList's slides out as the slide view's grid: each slide's page (a page read lazily gets its
// window state now) scaled by the view scale, the cell rect the largest scaled page plus 25 points a side,
// and slide i's frame that cell at column i % slides-per-row, row i / slides-per-row. The page rects take
// the pages' sizes in points. Slides without a page window state keep their page rects.
void UpdateSlideBounds();

// After a document is read: every slide entry of the notebook's sorter record loses its show picture and
// thumbnail (handles do not survive a file; thumbnails are made again when drawn). A view size that is not a fraction up to 1 with a denominator up to 64 becomes 1/8; a grid cell not at the
// origin or over 4096 points a side is cleared (laid out again when shown); slides per row of at least 1;
// the transition list counts at most the records it holds. A
// sorter handle that is not a valid handle is replaced by null. Answers the entries cleared: 0 for no sorter
// sheet, an invalid handle, a record without slides or one too small to hold an entry.
int16_t FixUpSorters(Handle notebook);

// The window state slide links to, when it is its page's (the drawing record of its sheet id holds that
// state); null for no link, a page read lazily or gone, or a link its page does not hold (one read from a
// file names a handle of the session that wrote it).
Handle SlidePageState(Handle notebook, const SorterSlideRec* slide);
