// OffWorld.h - off-screen worlds: an erased pixel world for a rect that drawing code makes current, copies
// to the current port or records into a picture; element images (square thumbnails of a drawing window's
// elements); pixel maps over raw pixel data; pictures imaged through an 8-bit world.
//
// An OffWorldRec is owned by its caller (usually a local). Drawing into it happens between LockOffWorld
// and UnlockOffWorld, paired with the same keepPort value. The trailing flag arguments are accepted for
// the callers' sake and have no effect.
#pragma once

#include "drawing/core/ElementTable.h"
#include "toolbox/quickdraw/QuickDraw.h"

// In memory only; zero-filled by CreateOffWorld.
struct OffWorldRec {
    int16_t pixelDepth;     // the world's actual pixel size
    int32_t scale;          // numerator << 16 | denominator, always 1:1 (0x00010001)
    Rect bounds;            // top-left at (0, 0)
    GDHandle savedDevice;   // set by LockOffWorld, used by UnlockOffWorld
    CGrafPtr savedPort;
    GWorldPtr world;
    int32_t value;          // kept for the world's maker (a bitmap world's 32-bit value); not read here
};

// A pixel buffer whose handle is locked and unlocked through SetPixLock.
struct PixBufferRec {
    Handle pixels;
    Ptr baseAddr;           // the master pointer while locked
    int16_t lockState;      // 1 locked
};

extern OffWorldRec* OffWorldGlobal;   // the world being drawn, or null
extern PixMapHandle thePixMapHDL;     // the pixel map of the last world locked by GetBitMap/CopyFromOffWorld
extern int16_t MakingImage;           // 1 while ConstructObjectImage draws

int16_t CreateOffWorld(OffWorldRec* world, const Rect* rect, int16_t depth, CTabHandle colors, int16_t flag);
Boolean LockOffWorld(OffWorldRec* world, int16_t keepPort);
void UnlockOffWorld(OffWorldRec* world, int16_t keepPort);
void FreeOffWorld(OffWorldRec* world, int16_t flag);
PixMap* GetBitMap(OffWorldRec* world, PixMap** out);
void CopyFromOffWorld(OffWorldRec* world, Point offset, int16_t mode);
PicHandle OffWorldToPICT(OffWorldRec* world, int16_t flag);

// With a world: remembers the current OffWorldGlobal and installs world. With null: restores the
// remembered value and forgets it (a second null leaves null). One level of nesting.
void SetOffWorldGlobal(OffWorldRec* world);
OffWorldRec* GetOffWorldGlobal();

// A square picture of size x size pixels showing all (or the selected) elements of the window, scaled to
// fit and centred; null when there is nothing to show or no world can be made.
PicHandle ConstructObjectImage(DocWindow window, int16_t selectedOnly, int16_t size);

// A pixel map of bounds and depth over base (or a new pixel block when base is null); 1, or 0 with
// *out null when memory runs out.
int16_t AllocatePixMap(PixMapHandle* out, const Rect* bounds, int16_t depth, CTabHandle colors,
                       int16_t* rowBytes, Ptr base);

// Draws a picture (the 'PICT' resource id, or pic at rect when id is 0) into the current port through
// an 8-bit world; 1 when drawn.
int16_t ImagePICT(int16_t id, PicHandle pic, const Rect* rect);
// Records pic, drawn through an 8-bit world of rect (or of its frame), as a new picture in *out; 1 when
// *out is set. Refused while the memory reserve is incomplete.
int16_t ImagePICTAsPICT(PicHandle pic, PicHandle* out, const Rect* rect);

int16_t SetPixLock(PixBufferRec* record, int16_t state);
