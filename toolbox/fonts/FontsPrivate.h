// FontsPrivate.h - the font registry's records, shared by the registry and the text layout code, and the
// current port as the drawing target of that code.
#pragma once

#include "toolbox/fonts/Fonts.h"

#include <map>
#include <string>
#include <vector>

#include <pango/pango-font.h>

// One face: an instance of a registry family, drawn with an installed face.
struct FaceRec {
    FMFontFamily family = 0;
    FMFontStyle style = 0;          // QuickDraw bits the face has by itself (bold, italic, condense, extend)
    std::string drawFamily;         // the installed (fontconfig) family that draws it
    std::string postScriptName;
    std::string fullName;           // the face's own full name ("Liberation Sans Bold"); may be empty
    int fcWeight = 0, fcSlant = 0, fcWidth = 0;   // fontconfig units
    bool japanese = false;          // covers Japanese (fontconfig language "ja")
};

struct FamilyRec {
    FMFontFamily number = 0;
    std::string name;               // QuickDraw name, UTF-8
    bool findable = true;
    std::vector<FMFont> fonts;      // ascending style, so the first is the plainest
};

struct Registry {
    std::map<FMFontFamily, FamilyRec> families;
    std::vector<FaceRec> faces;     // font id n is faces[n - 1]
};

const Registry& FontRegistry();
const FamilyRec* FindFamily(FMFontFamily number);
const FaceRec* FindFace(FMFont font);
// A new description of the face (one of the registry's) at a size in points (none when points is 0); the
// caller frees it.
PangoFontDescription* NewFaceDescription(const FaceRec& face, double points);

struct PortTextState;
// GetPortTextState's work (QuickDrawText.cpp): the current port's text state, and for drawing a cairo
// context on the port's pixels.
bool CurrentPortTextState(PortTextState* state, bool forDrawing);
