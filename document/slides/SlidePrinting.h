// SlidePrinting.h - printing a presentation: the slides themselves (through the drawing page's own page
// printing), the list view as a paginated list with a footer, handouts of several slides a page with lines
// for notes, and speaker notes (each slide with the note items of its outline family), laid out by one page
// engine from the sorter record's handout settings; the handout set-up dialog that edits those settings.
//
// | function / global                                  | status | built by |
// |----------------------------------------------------|--------|----------|
// | PrintSlides, PrintSlideList, GetSlideRowInfo,      | built  |          |
// | SetActiveRect, SetPageBreaks, SetUpdateRect,       |        |          |
// | DrawFooter, PrintSorterJob                         |        |          |
// | HOPageInfo, keepFirstPage, PrintHandouts,          | built  |          |
// | PrintSpeakers, DrawAPage, FindFirstSlide,          |        |          |
// | FindNextSlide, DrawHeaderOrFooter, MakeRectForSlide|        |          |
// | DrawSlideNamesAndAdjRect, adjForTitle, adjDestRect,|        |          |
// | AdjustForMargins, MakePictureAndPrint,             |        |          |
// | DrawNoteLines, DrawSpeakerNotes, SpeakerNotes,     |        |          |
// | CheckHandoutInfo                                   |        |          |
// | handOutInfo, HandoutSetupDlg (Slides.h),           | built  |          |
// | HandoutDlgSetup, SetHandoutFlags, GetLayRect,      |        |          |
// | InWhichLayout                                      |        |          |
//
// Every print here runs inside the print record's session (shell/printing/Printing.h): POpenDocument, per page
// POpenPage ... PClosePage, PCloseDocument; the page's QuickDraw port draws straight into the job's PDF.
// Main thread only; one job at a time (the output globals IAmPrinting, Slide_Pict, PrintingOrigin).
#pragma once

#include "document/slides/Slides.h"
#include "drawing/core/LargeCoords.h"
#include "framework/dialogs/DialogData.h"
#include "shell/printing/Printing.h"
#include "toolbox/quickdraw/QuickDraw.h"

#include <cstdint>

// ---- Handout layouts -------------------------------------------------------------------------------------

// One of the ten page layouts of handouts and speaker notes. Layout bits: 0x02 the slide is the full width
// of its grid cell, 0x01 a third of it; 0x10 the full height, 0x08 half of it.
#pragma pack(push, 2)
struct HOPageInfoRec {
    int16_t columns;
    int16_t rows;
    int16_t layoutBits;
    uint8_t notesBeside;
    uint8_t notesBelow;
};
#pragma pack(pop)
static_assert(sizeof(HOPageInfoRec) == 8);

// Layouts 1 to 10 at indexes 0 to 9.
extern const HOPageInfoRec HOPageInfo[10];
// The layout a job prints with: the handout layout itself, or for speaker notes layout + 5 for layouts 1 to 4.
// A layout outside 1 to 10 counts as the default (8).
const HOPageInfoRec& HandoutLayoutRow(uint8_t layout, bool speakerNotes);

// The first page number of the current job, for numbering pages from it.
extern int16_t keepFirstPage;

// Makes handout settings read from a document fit for use: a layout outside 1 to 10 becomes the default
// (8), a title longer than 31 characters is cut to 31 (on a whole UTF-8 character), a text size of 0
// becomes the default of its style. True when nothing had to change.
bool CheckHandoutInfo(HandoutInfoRec* info);

// ---- Handouts and speaker notes --------------------------------------------------------------------------

// Prints handout pages (PrintSpeakers: speaker-note pages) of the current document's sorter through the
// record's session: pages *first to *last (from 1; *first -1: the settings' range), cut to the pages the
// slides fill. *progress becomes 1 when the progress dialog was shown for the job (the caller hides it).
// True when no error occurred; an error is shown once (alert 13 with the status).
Boolean PrintHandouts(DocWindow window, int16_t* first, int16_t* last, int16_t* progress, QVPrintInfo* record);
Boolean PrintSpeakers(DocWindow window, int16_t* first, int16_t* last, int16_t* progress, QVPrintInfo* record);

// Lays out and draws page `page` (from 1) in the current port: true when printable slides remain after it.
Boolean DrawAPage(Handle sorter, const HandoutInfoRec* info, int16_t page, const HOPageInfoRec* layout,
                  Rect* pageRect, Boolean handouts);
// The first printable slide of page index p (from 0) at n slides a page; -1 none.
int16_t FindFirstSlide(Handle sorter, int16_t p, int16_t n);
// The first printable slide at or after index: the notebook has its page and the page is not left out of
// the show; -1 none.
int16_t FindNextSlide(Handle sorter, int16_t index);
// Draws the title and page number bands of page `page` and shrinks *pageRect by them.
void DrawHeaderOrFooter(const HandoutInfoRec* info, int16_t page, Rect* pageRect);
// The slide's rect in grid cell (column, row) of the page, and its note areas.
void MakeRectForSlide(const SorterSlideRec* slide, const HandoutInfoRec* info, const HOPageInfoRec* layout,
                      int16_t column, int16_t row, const Rect* pageRect, Rect* slideRect, Rect* below, Rect* beside);
// Applies the margin, draws the name and number label and frames the slide.
void DrawSlideNamesAndAdjRect(const SorterSlideRec* slide, int16_t number, const HandoutInfoRec* info,
                              const HOPageInfoRec* layout, Rect* slideRect, Rect* below, Rect* beside);
// Height kept for the slide label: positive above the slide, negative below, 0 without labels.
int16_t adjForTitle(const HandoutInfoRec* info);
// A positive height moves the rect's top down by it, a negative one its bottom up.
void adjDestRect(Rect* rect, int16_t height);
// The 5 % margin inside the slide rect, and the note areas fitted to it.
void AdjustForMargins(Rect* slideRect, const HandoutInfoRec* info, const HOPageInfoRec* layout, Rect* below,
                      Rect* beside);
// Draws slide index of the sorter record (its page, the page tile it names) into slideRect of the current
// port.
void MakePictureAndPrint(Handle sorter, const Rect* slideRect, int16_t index);
// Ruled lines for handwritten notes: every 18 points from 9 points below the top.
void DrawNoteLines(const HOPageInfoRec* layout, const Rect* below, const Rect* beside);
// The note items of the slide's outline family, in the notes-beside rect (else the notes-below rect).
void DrawSpeakerNotes(int16_t sheetId, const HOPageInfoRec* layout, const Rect* below, const Rect* beside);
void SpeakerNotes(int16_t sheetId, const Rect* rect);

// ---- Slides and the slide list ---------------------------------------------------------------------------

// Prints every printable page of the current notebook (not left out of the show, not a background, a layout
// or a page never shown), one page each, through the drawing page's printing; first and last (from 1; -1
// all) count drawing records. A paper whose orientation differs from the slides' asks question 1008 once per
// document; any answer but yes prints nothing and cancels the job (the session's error becomes kPMCancel).
// A job without a printable page gets kPMNoPages. True, also when the user declined.
Boolean PrintSlides(int16_t first, int16_t last, int16_t progress, QVPrintInfo* record);
// Prints the list view of window: numbers and names of the slides, rows per page less one for the footer.
// True when no error occurred.
Boolean PrintSlideList(DocWindow window, int16_t* first, int16_t* last, int16_t* progress, QVPrintInfo* record);
// The sorter's slide count and list row height (large units): 1.
int16_t GetSlideRowInfo(DocWindow window, int16_t* count, int32_t* rowHeight);
// The window's active rect: rect moved down by the heading and right by the label column.
void SetActiveRect(DocWindow window, const Rect* rect);
// Rows per page of pageRect below the heading; the page count.
int16_t SetPageBreaks(DocWindow window, const Rect* pageRect, int16_t* rowsPerPage);
// The part of the list (large units) page p shows at n rows a page; sets PrintingOrigin and updateRect.
void SetUpdateRect(DocWindow window, LargeRectRec* rect, int16_t p, int16_t n, int16_t pageWidth);
// The list page's footer: the title, the page number (numbered) and the short date.
void DrawFooter(DocWindow window, Handle sorter, const Rect* pageRect, int16_t p, Boolean numbered);

// What a print job of a sorter or slide window prints, by the sorter record's print choice: 0x1 the
// slides, 0x2 handouts, 0x4 speaker notes, 0x8 the slide list, each in that order as its own document of
// the job; a choice of none of them prints the slides. To a file, the first kind chosen goes to the file and
// each other kind to one of its own, named with the kind's name before the extension ("Talk Handouts.pdf").
// The sorter first follows the outline, as a sorter view that becomes current does, when it lacks a page.
constexpr int16_t kPrintChoiceSlides = 0x1;
constexpr int16_t kPrintChoiceHandouts = 0x2;
constexpr int16_t kPrintChoiceNotes = 0x4;
constexpr int16_t kPrintChoiceList = 0x8;
// Prints what the print choice of the current sorter asks (the print procedure of the sorter views): 1
// when everything printed.
int16_t PrintSorterJob(DocWindow window, QVPrintInfo* record);

// ---- The handout set-up dialog (1611) --------------------------------------------------------------------

constexpr int16_t kHandoutDialogID = 1611;
// The working copy the dialog edits.
extern HandoutInfoRec handOutInfo;
// The cell of layout (1 to 10) in the picker whose top-left is at topLeft.
void GetLayRect(Point topLeft, int16_t layout, Rect* rect);
// The layout whose cell holds the point, 0 none.
int16_t InWhichLayout(Point topLeft, Point where);
// Loads handOutInfo from the current sorter (checked) and sets the dialog's items from it.
void HandoutDlgSetup(DialogDataHandle data);
// The options byte the dialog's items say.
void SetHandoutFlags(DialogDataHandle data, uint8_t* options);
