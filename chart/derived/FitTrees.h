// FitTrees.h - the symbolic side of user-formula fits: the model's expression tree (formula/FormulaTrees.h)
// differentiated by every fitted parameter and by the data variable, each derivative simplified once and
// compiled back into a formula the evaluator runs on whole columns.
//
// | function                                                  | status | built by |
// |-----------------------------------------------------------|--------|----------|
// | InitBinaryStuff, InitUnaryStuff, InitConstantStuff,       | built  |          |
// | InitOneParamFunctionStuff, FuncLen, IsConstant,           |        |          |
// | SetFTreeUnionFromHandle                                   |        |          |
// | CalcSymbolicDerivatives, IsUndiffFuncDependent, UFD,      | built  |          |
// | DerivativeOfTree, DOT, SetPartial                         |        |          |
// | SimplifyTree, ST                                          | built  |          |
//
// Nodes are the formula engine's tree nodes: a header word (sub-code, class), a length word, then the data.
// Built here: unary operators 8 bytes (length 4, as the formula engine writes them), binary 12, numeric
// constants 14 (class 5, sub-code 1, the double and two zero bytes, as a number token), one-parameter calls
// 10. Trees may share nodes; every walk is bounded in depth and in nodes, and a tree that grows past
// kFitTreeMostBytes fails its step rather than exhausting memory.
#pragma once

#include "chart/derived/UserFit.h"

#include <cstdint>

constexpr int32_t kFitTreeMostBytes = 4 * 1024 * 1024;
// The most nodes a model's expression tree may have (a sum of 1,250 terms b*x): its derivatives are made by
// walks whose depth follows the tree's, and a longer model is refused as too long (4045) before any walk.
constexpr int32_t kFitModelMostNodes = 5000;
constexpr int32_t kFitNodeBufferBytes = 260;
constexpr int32_t kFitConstantBytes = 14;

// Set by the differentiation run: a power was differentiated (its derivative holds a logarithm of the
// base), an arcsine or arccosine was (a square root).
extern int16_t LogInDerivatives;
extern int16_t SqrtInDerivatives;

// Node initialisers: the header fields of each shape into node (the caller sets the rest); node returned.
uint8_t* InitBinaryStuff(uint8_t* node);
uint8_t* InitUnaryStuff(uint8_t* node);
uint8_t* InitConstantStuff(uint8_t* node);
uint8_t* InitOneParamFunctionStuff(uint8_t* node);
// The bytes of a node: its length word plus 4.
int FuncLen(const uint8_t* node);
// 1 for a numeric constant (class 5, sub-code 1), else 0.
int16_t IsConstant(const uint8_t* node);
// Clears the 260-byte buffer and copies the node at offset into it (fewer bytes where the tree ends).
void SetFTreeUnionFromHandle(uint8_t* buffer, Handle tree, int32_t offset);

// The nodes of a tree (a node reached twice counts twice), counted without recursion; -1 for a tree that
// cannot be read or holds more than a million.
int32_t FitTreeNodeCount(Handle tree);
// Makes and stores (part -212) the partial derivative of the model by every parameter and by the data
// variable: 0, 4027, 4028, 4029, 4030, 4032 or 4045 (a model of more than kFitModelMostNodes nodes).
OSErr CalcSymbolicDerivatives(UserFitRec* fit);
// 1 when an identifier occurs inside a call of a function that cannot be differentiated.
int16_t IsUndiffFuncDependent(UserFitRec* fit, Handle tree);
int16_t UFD(UserFitRec* fit, Handle tree, int32_t offset, int16_t inside);
// The derivative tree by identifier index (built in the fit's tree buffer), or none.
Handle DerivativeOfTree(UserFitRec* fit, Handle tree, int16_t index, const IdentEntryRec* entry);
int32_t DOT(UserFitRec* fit, Handle tree, int16_t index, const IdentEntryRec* entry, int32_t offset);
// Stores a compiled derivative as part -212, series -series, category index + 1: 0 or the store's status.
OSErr SetPartial(int16_t series, int16_t index, Handle formula);
// The simplified tree (a new tree; the input is not changed), or none.
Handle SimplifyTree(UserFitRec* fit, Handle tree, int16_t index, const IdentEntryRec* entry);
int32_t ST(UserFitRec* fit, Handle tree, int16_t index, const IdentEntryRec* entry, int32_t offset);
