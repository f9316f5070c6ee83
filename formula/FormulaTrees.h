// FormulaTrees.h - a formula as an expression tree, for the symbolic work of user-defined curve fits: a token
// stream becomes a tree (display tokens dropped), a tree becomes a stream again (parentheses placed by
// precedence), and branches are copied between trees.
//
// Tree layout: one handle; bytes 0-3 the offset of the root node; nodes follow, each addressed by its byte
// offset, each starting with a token-style header word, little-endian like streams:
//   unary    header (class 1, operator), length 4, operand offset                        8 bytes
//   binary   header (class 2, operator), length 8, left offset, right offset              12 bytes
//   function header (class 7, code), length 2 + 4n, count n, n offsets (last parameter first), n <= 20
//   leaf     a copy of a class-5, class-11 or class-12 token
// Operator and function nodes carry a length word although they are short tokens in a stream.
//
// Trees are read with bounds: a node offset outside the handle, a length that does not fit, or nesting
// deeper than kFormulaTreeMaxDepth makes the reader fail rather than read outside the handle.
#pragma once

#include "core/FillHandle.h"
#include "toolbox/Types.h"
#include "toolbox/memory/Handles.h"

#include <cstdint>

constexpr int16_t kFormulaTreeMaxParameters = 20;
// How deep the walks (printing, copying; each on a stack of its own) may go: room for the derivatives of the longest model a
// user fit takes (5,000 nodes, chart/derived/FitTrees.h, each level adding at most three), far past any
// nesting the compiler writes (kFormulaMaxNesting); a deeper tree is damaged or cyclic.
constexpr int32_t kFormulaTreeMaxDepth = 16000;
constexpr int32_t kFormulaTreeMaxNodes = 1000000;   // nodes printed or copied from one tree

enum : OSErr {
    kFormulaErrStackEmpty = 2880,   // an operator or a call finds too few operands
};

// The tree of a token stream, or null on any failure (no message): a damaged stream, a call of more than
// 20 parameters, too few operands, no memory. An assignment list converts up to the end of its first statement.
Handle ExpressionToTree(Handle stream);
// The token stream of a tree (no start marker, no blanks, a return token, the end word 0x8000), or null.
Handle TreeToExpression(Handle tree);
// Appends a copy of the node at node and everything below it; the offset of the copy, -1 on failure.
int32_t CopyTreeBranch(Handle tree, int32_t node, FillHandleRec* output);
// Appends a copy of the token or node header (with its data) at offset; its offset in the output, -1 on failure.
int32_t CopyStuff(Handle handle, int32_t offset, FillHandleRec* output);
int32_t MoveToFiller(FillHandleRec* output, const void* bytes, int32_t count);   // offset, -1 on failure
OSErr ETPushLong(FillHandleRec* stack, int32_t value);
int32_t ETPopLong(FillHandleRec* stack);   // -1 when empty
OSErr ShortHeadToFiller(FillHandleRec* output, int16_t tokenClass, int16_t subCode);
