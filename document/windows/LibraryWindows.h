// LibraryWindows.h - what the File menu's library commands ask of the chart-library windows: the filing
// information of a new library file, whether a library of a name is open, and a new empty library file.
//
// | function            | status                                                  | built by          |
// |---------------------|---------------------------------------------------------|-------------------|
// | LibraryFilingInfo   | built (LibClass's kMsgGetFilingInfo)                    |                   |
// | IsLibraryOpen       | built                                                   |                   |
// | MakeNewV7Library    | built                                                   |                   |
// | MakeNewLibrary      | not made: old-format libraries are read, never written; | chart libraries   |
// |                     | a new library is always a version-7 one                 |                   |
//
// A new library file is written beside the chosen place under a temporary name and takes the chosen name
// only when it is complete, so a failed write never costs the library that was there.
#pragma once

#include "UI_Sources/UIFile/File7Class.h"

#include <cstdint>

// The data of LibClass's kMsgNew: the library to show in a new window, its file open already.
struct LibOpenRec {
    int16_t hidden = 0;        // non-zero: never shown
    int16_t standard = 0;      // non-zero: the standard library
    FSSpec spec{};             // the library file
    int16_t refNum = 0;        // its open data fork, or its open resource file (oldFormat)
    Str255 title{};            // the window's title: the file name, length-prefixed UTF-8
    uint8_t oldFormat = 0;     // 1: a resource-file library
    uint8_t readOnly = 0;      // 1: opened read-only
};

// Fills a file record for a library file: creator 'VAZ7', type 'LBR7', signature 'TCHT', the openable
// types 'LBR2', 'LBR6' and 'LBR7', and the untitled name "Untitled Library #n" (n counts from 1 and grows
// with every record filled). 1.
int16_t LibraryFilingInfo(FileParamRec* record);

// True when a chart-library window's title is name's last path component (after its last colon),
// compared without regard to case and with regard to diacritical marks; false for an empty name.
// name: length-prefixed UTF-8.
bool IsLibraryOpen(const unsigned char* name);

// Creates an empty version-7 library file where record's spec, parentRef and names say (a file there is
// replaced only once the new one is written): true on success, false with the old file untouched.
bool MakeNewV7Library(FileParamRec* record);
