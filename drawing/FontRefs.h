// FontRefs.h - document font reference lists: the name of every font number a document, template or
// library item uses, collected when it is saved and resolved to the installed numbers when it is opened,
// and the font fix-up and font collection walks over element tables.
//
// A font reference list is a handle of consecutive 68-byte FontRefRecs (count = size / 68); it is the
// document's stored font list record.
#pragma once

#include "drawing/ElementLoop.h"
#include "drawing/FontNumbers.h"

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

// Element class messages of the font walks.
enum : int16_t {
    kMsgCollect = 64,   // the element adds its fonts to the font scan (AddFontStyle)
    kMsgSetFont = 78,   // the element replaces its fonts through MatchFont on textFontHandle
};
// Sends a class message to the walk's current element; the element classes install it.
using FontMessageProc = int16_t (*)(int16_t message, DocWindow window, ElementLoopRec* loop);
void SetFontMessageProc(FontMessageProc proc);
// Whether this is the Japanese edition; the dialog toolkit installs it (without it: not Japanese).
using KanjiVersionProc = Boolean (*)();
void SetKanjiVersionProc(KanjiVersionProc proc);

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

// The first entry whose stored number is font, or null (also for a null list); used at once.
FontRefRec* MatchFont(int16_t font, Handle list);
// The installed number of font's entry, or font itself when there is none.
int16_t FixAFont(int16_t font, Handle list);
// Every entry's installed number by name; DefaultFontNumber when the name is not installed. 1.
int16_t FixupOldFonts(Handle list);
// Every entry's installed number by name, a missing name replaced first by its substitute (templates
// and library items). list.
Handle ResolveFontReferences(Handle list);

// Sends kMsgSetFont to every text element of the table, sub-tables and groups included. 1.
int16_t FindAndFixFonts(DocWindow window, ElementTableHandle table);
// Sends kMsgCollect to every element of the table (and its groups) that has fonts. 1. window may be 0.
int16_t CollectTableFonts(DocWindow window, ElementTableHandle table, Handle list);

// The font usage of a drawing window: a handle of FontScanItemRecs (count = size / 8), null when the scan
// cannot be started. With withBackgrounds, the fonts of the background and layout drawings that the
// window's drawing defaults name are included. The caller owns the handle.
Handle CollectTextUsage(DocWindow window, int16_t withBackgrounds);

// 'a' to 'z' become 'A' to 'Z' in place; the address of the terminating NUL.
char* UpperCase(char* text);
