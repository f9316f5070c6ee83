// Clipboard.h - the application's own clipboard beside the system scrap, and the thin layer every
// subsystem reads and writes the system scrap through.
//
// | function / global                                  | status | built by |
// |----------------------------------------------------|--------|----------|
// | ourClipBoard, SetOurClip, KillScraps, CheckScrap   | built  |          |
// | QVGetScrap, QVPutScrap, QVClearScrap,              | built  |          |
// | QVHasScrapFlavor, globalScrapRef                   |        |          |
// | ClipToScrap, ScrapToClip                           | built  |          |
//
// The internal clipboard holds what a paste inside the application must not lose (cells with their formats,
// a deep copy of drawing elements); the system scrap carries what other programs read ('utxt', 'TEXT',
// 'PICT', 'PDF '). While the application owns the clipboard (a copy or cut cleared the scrap), pastes use
// the internal clipboard; when another program writes the clipboard, the next resume drops it.
//
// Text on the scrap: the application writes cells as 'utxt' (UTF-16 in host order, no byte-order mark, no
// terminator); reading 'TEXT' prefers 'utxt' and hands the caller UTF-8.
#pragma once

#include "toolbox/memory/Handles.h"
#include "toolbox/scrap/Scrap.h"

#include <cstdint>

enum ClipKind : int16_t {
    kClipNone = 0,
    kClipCells = 1,     // a cell block, cell (0, 0) the copied rectangle's top-left
    kClipText = 2,      // never held: text on the system scrap
    kClipDrawing = 3,   // the drawing editor's deep copy (a handle of five handles), freed by its procedure
    kClipPicture = 4,   // never held: 'PICT' on the system scrap
    kClipPDF = 5,       // never held: 'PDF ' on the system scrap
};

struct ClipBoardRec;
// Frees a clipboard's contents, given the clipboard; sets its data to null.
using ClipDisposeProc = void (*)(ClipBoardRec* clip);

struct ClipBoardRec {
    int16_t kind = kClipNone;
    Handle data;                         // owned by the clipboard
    ClipDisposeProc disposeProc = nullptr;   // null: data is one plain handle
};

// The one internal clipboard; callers that paste read data in place and never free it.
extern ClipBoardRec ourClipBoard;

// The current scrap's reference after the application's own last write to the system clipboard (or the
// last look at another program's): a current scrap with another reference is new since.
extern ScrapRef globalScrapRef;

// Replaces the internal clipboard, freeing what it held (by its dispose procedure, else as one handle);
// the clipboard takes data.
void SetOurClip(int16_t kind, Handle data, ClipDisposeProc disposeProc);
// Empties both clipboards and notes the new, empty scrap as the application's own.
void KillScraps();
// Whether data of the kind can be pasted: with an internal clipboard, exactly whether it holds that kind;
// otherwise text, pictures and PDF by the flavours on the system scrap.
Boolean CheckScrap(int16_t kind);
// True when the current scrap holds the flavour; 'TEXT' is answered by 'utxt' too.
Boolean QVHasScrapFlavor(OSType flavor);
// Reads one flavour of the current scrap into handle (resized): the bytes now in it, 0 when there are
// none. 'TEXT' reads 'utxt' first and gives it as UTF-8; 'TEXT' itself comes unconverted. offset is
// accepted and not used.
int32_t QVGetScrap(Handle handle, OSType flavor, int32_t* offset);
// Adds byteCount bytes of data as one flavour of the current scrap, then notes the current scrap as the
// application's own (also when the flavour could not be put). Callers that want the scrap to hold only
// their data clear it first.
void QVPutScrap(int32_t byteCount, OSType flavor, const void* data);
// Empties the current scrap; globalScrapRef stays.
void QVClearScrap();

// Exports cells on the internal clipboard to the scrap as 'utxt' (the scrap cleared first when asked); the
// internal clipboard keeps them. Nothing for other kinds.
void ClipToScrap(int16_t clearFirst);
// On resume: when another program wrote the clipboard since, the internal clipboard is dropped and a chart
// request in the scrap's text is carried out. The scrap is noted as seen, so a request runs once, not at
// every resume.
void ScrapToClip();
