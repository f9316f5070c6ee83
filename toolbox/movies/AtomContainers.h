// AtomContainers.h - atom containers: a tree of typed, numbered atoms, each with bytes of its own, kept in
// one handle (the settings records exporters and importers hand over).
//
// Atoms are named by QTAtom numbers that stay valid until the container is disposed of; the container itself
// is the parent kParentAtomIsContainer (0). A parent's children keep the order they were inserted in (an
// index from 1 inserts before that child). The handle's bytes are this toolbox's own working layout, never
// stored. Main thread only.
#pragma once

#include "toolbox/Types.h"
#include "toolbox/memory/Handles.h"

#include <cstdint>

using QTAtomContainer = Handle;
using QTAtom = int32_t;
using QTAtomType = OSType;
using QTAtomID = int32_t;

constexpr QTAtom kParentAtomIsContainer = 0;

// A new empty container; memFullErr when none can be had.
OSErr QTNewAtomContainer(QTAtomContainer* container);
OSErr QTDisposeAtomContainer(QTAtomContainer container);
// A new child of parent of type and id holding size bytes of data (copied; null data: zeros), at index
// among the parent's children (from 1; 0 or past the last: at the end). paramErr for a parent that is no
// atom of the container or a negative size; memFullErr.
OSErr QTInsertChild(QTAtomContainer container, QTAtom parent, QTAtomType type, QTAtomID id, int16_t index,
                    int32_t dataSize, const void* data, QTAtom* newAtom);
// How many children of parent have type (0: every type); 0 for a parent that is none.
int16_t QTCountChildrenOfType(QTAtomContainer container, QTAtom parent, QTAtomType type);
// The index-th (from 1) child of parent whose type is type, its id in *id (may be null); 0 for none.
QTAtom QTFindChildByIndex(QTAtomContainer container, QTAtom parent, QTAtomType type, int16_t index, QTAtomID* id);
// The child of parent after currentChild (0: the first), whatever its type, in *nextChild (0 after the last).
// paramErr for a parent or current child that is none.
OSErr QTNextChildAnyType(QTAtomContainer container, QTAtom parent, QTAtom currentChild, QTAtom* nextChild);
// The type and id of atom (either place may be null); paramErr for an atom that is none.
OSErr QTGetAtomTypeAndID(QTAtomContainer container, QTAtom atom, QTAtomType* type, QTAtomID* id);
