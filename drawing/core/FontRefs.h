// FontRefs.h - document font reference lists: the name of every font number a document, template or
// library item uses, collected when it is saved and resolved to the installed numbers when it is opened,
// the rewriting of the numbers in sheets and drawings, and the font fix-up and font collection walks over
// element tables.
//
// A font reference list is a handle of consecutive 68-byte FontRefRecs (count = size / 68); it is the
// document's stored font list record. The document-level calls work on the current notebook's records
// and its document window (the document registry); the charts' fonts are the chart engine's.
#pragma once

#include "document/notebook/Notebook.h"
#include "drawing/core/ElementLoop.h"
#include "drawing/core/FontNumbers.h"
#include "framework/ClassMessages.h"
#include "shell/Shell.h"

#pragma pack(push, 2)
// 0 family name (length byte, at most 63 characters, zero-padded), 64 font number as stored with the
// document, 66 installed font number (set when the list is resolved).
struct FontRefRec {
    unsigned char name[64];
    int16_t storedNumber;
    int16_t installedNumber;
};
static_assert(sizeof(FontRefRec) == 68);
#pragma pack(pop)

// The font walks send kMsgCollect and kMsgSetFont (framework/ClassMessages.h) to the element's class
// procedure through QVSendMessage, with the walk (ElementLoopRec*) as data.

// The list applied to a loaded document while its fonts are rewritten; null otherwise.
extern Handle textFontHandle;
// The font scan's handle while a font usage collection runs; null otherwise.
extern Handle FontListCollecting;

// The list being collected (fontControl): StartFontRefs begins it (false when it cannot be started),
// AddAFont adds a font number once, EndFontRefs hands over the trimmed list (null when empty-handed).
Boolean StartFontRefs();
void AddAFont(int16_t font);
Handle EndFontRefs();
Boolean FontThere(int16_t font, const FontRefRec* list, int32_t count);

// The current document's list: the fonts of its sheets, drawings and charts; null when the list cannot be
// started (the document is then saved without one). The caller owns the handle.
Handle SaveFonts();
// The list of the current document's drawings, and of its charts with withCharts (templates and library
// items); null when the list cannot be started. window is not used.
Handle SaveTemplateFonts(DocWindow window, int16_t withCharts);
// The collection passes into the list being collected: every sheet's font; every drawing's text fonts,
// each installed drawing shown in the document window in turn (the front sheet is restored afterwards),
// a lazily loaded one read from its element table without being installed. 1.
int16_t SaveDataFonts();
int16_t SaveDrawingFonts();
// Applies the current notebook's loaded list to its sheets, drawings and charts, then disposes of it and
// clears the notebook's font-list field. A notebook without a list keeps its numbers as stored. noErr, or
// kElemTableDamaged when a drawing's table is damaged (every other drawing is still fixed).
OSErr RestoreFonts();
// Every sheet's font becomes its entry's installed number, DefaultFontNumber when the list has none. 1.
int16_t SetDataFonts(Handle list);
// Every text element of every drawing record takes the installed numbers of list. noErr, or
// kElemTableDamaged when a drawing's table is damaged; the walks of the other drawings still run.
OSErr SetDrawingFonts(Handle list);

// The first entry whose stored number is font, or null (also for a null list); used at once.
FontRefRec* MatchFont(int16_t font, Handle list);
// The installed number of font's entry, or font itself when there is none.
int16_t FixAFont(int16_t font, Handle list);
// Every entry's installed number by name; DefaultFontNumber when the name is not installed. 1.
int16_t FixupOldFonts(Handle list);
// Every entry's installed number by name, a missing name replaced first by its substitute (templates
// and library items). list.
Handle ResolveFontReferences(Handle list);

// Sends kMsgSetFont to every text element of the table, sub-tables and groups included. 1, or
// kElemTableDamaged when the table or a nested one is damaged (the walk ends there).
int16_t FindAndFixFonts(DocWindow window, ElementTableHandle table);
// Sends kMsgCollect to every element of the table (and its groups) that has fonts. 1, or kElemTableDamaged
// as FindAndFixFonts. window may be 0.
int16_t CollectTableFonts(DocWindow window, ElementTableHandle table, Handle list);

// The font usage of a drawing window: a handle of FontScanItemRecs (count = size / 8), null when the scan
// cannot be started or a table walked is damaged. With withBackgrounds, the fonts of the background and layout drawings that the
// window's drawing defaults name are included. The caller owns the handle.
Handle CollectTextUsage(DocWindow window, int16_t withBackgrounds);

// The font usage of the drawings marked for the output range (every drawing with all), each with its
// background and layout drawings, shown in window one after another; the front sheet is restored. Null
// when the scan cannot be started or a table walked is damaged. The caller owns the handle.
Handle CollectRangeTextUsage(DocWindow window, int16_t all);

// 'a' to 'z' become 'A' to 'Z' in place; the address of the terminating NUL.
char* UpperCase(char* text);
