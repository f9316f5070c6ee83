// FitTrees.cpp - partial derivatives of a user model by the rules of differentiation, and their simplifier.
#include "chart/derived/FitTrees.h"

#include "chart/engine/FormatList.h"
#include "formula/FormulaTokens.h"
#include "formula/FormulaTrees.h"

#include <cmath>
#include <cstring>
#include <vector>

// Turns a user's fit model into stored partial-derivative formulas, one for a parameter or data
// identifier. CalcSymbolicDerivatives compiles the model to a tree, counts its nodes, refuses
// calls that have no rule, then runs DOT to differentiate and ST to simplify before converting
// back to a formula. Trees are flat byte blocks whose nodes refer to one another by offset; new
// ones grow in fit->treeBuffer, operands before operators, and -1 stands for a failed build. The
// recursive walks need a BoundedWalk in force, and gTreeTooLarge tells an oversized build from
// other failures.
int16_t LogInDerivatives = 0;
int16_t SqrtInDerivatives = 0;

namespace {

constexpr double kLn10 = 2.302585092994046;
constexpr int32_t kMostNodesVisited = 1000000;
// How deep a walk may go: a model of kFitModelMostNodes nodes is at most that deep, and each level of it adds
// at most three to its derivatives' depth (the quotient rule's). A walk deeper than this meets a tree that no
// accepted model makes (a damaged stored one, a cycle).
constexpr int32_t kMostWalkDepth = 3 * kFitModelMostNodes + 64;
static_assert(kFormulaTreeMaxDepth >= kMostWalkDepth, "the formula engine copies and prints what the walks make");

// Stores the low byte first by shifting, so the order in the tree does not depend on the machine.
void Put16(uint8_t* p, uint16_t v)
{
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}
void Put32(uint8_t* p, int32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = uint8_t(uint32_t(v) >> (8 * i));
}
// The class takes bits 8 to 14 and the sub-code the low byte: class 5 with sub-code 1 gives
// 0x0501. As the low byte is stored first, byte 0 of a node is its sub-code, which is why TreeOut
// can set the operator through node[0] after an initialiser has run.
uint16_t Header(int16_t nodeClass, int16_t subCode)
{
    return uint16_t((nodeClass & 0x7F) << 8 | (subCode & 0xFF));
}

// One node of a tree, bounds checked (the trees come from token streams that may come from documents).
struct FitNode {
    int16_t nodeClass = 0;
    int16_t subCode = 0;
    int32_t size = 0;
    // Filled for function calls alone; an operator's number of children follows from its class.
    int16_t count = 0;
    // Offsets from the start of the tree, not pointers. ReadFitNode does not check them; a bad one
    // is caught when that child is read in its turn.
    int32_t children[kFormulaTreeMaxParameters] = {};
};

bool ReadFitNode(Handle tree, int32_t at, FitNode* n)
{
    const int32_t size = tree ? int32_t(GetHandleSize(tree)) : 0;
    // Bytes 0 to 3 hold the root's offset, so no node can start there, and a header needs two
    // bytes before the end.
    if (at < 4 || at > size - 2)
        return false;
    const uint8_t* p = reinterpret_cast<const uint8_t*>(*tree) + at;
    const uint16_t header = uint16_t(FormulaReadI16(p));
    n->nodeClass = int16_t(header >> 8 & 0x7F);
    n->subCode = int16_t(header & 0xFF);
    // A short node is a bare header without a length word. An operator or call marked short fails
    // the size checks below, since 2 bytes cannot hold child offsets.
    if (header & kFormulaShortBit) {
        n->size = 2;
    } else {
        if (at > size - 4)
            return false;
        // The length word leaves out the first 4 bytes and is read unsigned, so a length of 32,768
        // or more stays positive.
        n->size = 4 + uint16_t(FormulaReadI16(p + 2));
        if (n->size > size - at)
            return false;
    }
    switch (n->nodeClass) {
    case kFormulaUnaryOp:
        if (n->size < 8)
            return false;
        n->children[0] = FormulaReadI32(p + 4);
        return true;
    case kFormulaBinaryOp:
        if (n->size < 12)
            return false;
        n->children[0] = FormulaReadI32(p + 4);
        n->children[1] = FormulaReadI32(p + 8);
        return true;
    case kFormulaFunction:
        if (n->size < 6)
            return false;
        n->count = FormulaReadI16(p + 4);
        // The count is checked before the size is worked out from it, so a bad count cannot
        // overrun children. A call of two parameters needs 6 + 4 * 2 = 14 bytes.
        if (n->count < 0 || n->count > kFormulaTreeMaxParameters || n->size < 6 + 4 * n->count)
            return false;
        for (int16_t i = 0; i < n->count; ++i)
            n->children[i] = FormulaReadI32(p + 6 + 4 * i);
        return true;
    default:
        return true;
    }
}

// Set when a tree being built would grow past kFitTreeMostBytes: the model is then too long to differentiate
// (4045) rather than a model with no rule for a node (4027). Cleared by CalcSymbolicDerivatives.
bool gTreeTooLarge = false;

// Appends a copy of the branch at at to the buffer: its offset, or -1 (also when the buffer is full).
int32_t CopyBranch(Handle tree, int32_t at, FillHandleRec* out)
{
    if (out->used + 64 > kFitTreeMostBytes) {
        gTreeTooLarge = true;
        return -1;
    }
    return CopyTreeBranch(tree, at, out);
}

// Appending nodes to the fit's tree buffer; every append answers the node's offset or -1.
struct TreeOut {
    // Operands are appended before the node that points at them, so their offsets are known. A
    // negative operand makes the builder answer -1 in turn, which lets the rules nest calls
    // without testing every step; bytes appended before a failure stay in the buffer until it is
    // destroyed.
    FillHandleRec* out;
    int32_t Move(const uint8_t* bytes, int32_t count)
    {
        if (out->used + count > kFitTreeMostBytes) {
            gTreeTooLarge = true;
            return -1;
        }
        return MoveToFiller(out, bytes, count);
    }
    int32_t Constant(double value)
    {
        // Zeroed so that the two bytes after the double are 0: 4 bytes of header words, 8 of value
        // and 2 of padding make 14.
        uint8_t node[kFitConstantBytes] = {};
        InitConstantStuff(node);
        std::memcpy(node + 4, &value, sizeof value);
        return Move(node, sizeof node);
    }
    int32_t Unary(int16_t op, int32_t operand)
    {
        if (operand < 0)
            return -1;
        uint8_t node[8];
        InitUnaryStuff(node);
        node[0] = uint8_t(op);
        Put32(node + 4, operand);
        return Move(node, sizeof node);
    }
    int32_t Binary(int16_t op, int32_t left, int32_t right)
    {
        if (left < 0 || right < 0)
            return -1;
        uint8_t node[12];
        InitBinaryStuff(node);
        node[0] = uint8_t(op);
        Put32(node + 4, left);
        Put32(node + 8, right);
        return Move(node, sizeof node);
    }
    int32_t Function1(int16_t code, int32_t operand)
    {
        if (operand < 0)
            return -1;
        uint8_t node[10];
        InitOneParamFunctionStuff(node);
        node[0] = uint8_t(code);
        Put32(node + 6, operand);
        return Move(node, sizeof node);
    }
    // A call of three parameters, stored last parameter first.
    int32_t Function3(int16_t code, int32_t first, int32_t second, int32_t third)
    {
        if (first < 0 || second < 0 || third < 0)
            return -1;
        uint8_t node[18];
        Put16(node, Header(kFormulaFunction, code));
        // 14 is the 2-byte count plus three 4-byte offsets; the two header words bring the node to
        // 18 bytes.
        Put16(node + 2, 14);
        Put16(node + 4, 3);
        Put32(node + 6, third);
        Put32(node + 10, second);
        Put32(node + 14, first);
        return Move(node, sizeof node);
    }
};

// Starts a tree in the buffer: the root offset's placeholder.
bool StartTree(FillHandleRec* buffer)
{
    if (buffer->handle)
        DestroyFillHandle(buffer);
    if (!InitFillHandle(buffer, 64))
        return false;
    // The root is known only when the walk has finished, so EndTree fills these bytes in
    // afterwards.
    const uint8_t placeholder[4] = {};
    return FillHandle(buffer, placeholder, 4) == 0;
}

// Ends the build on both outcomes: a negative root destroys the buffer, otherwise the block goes
// to the caller, who must dispose of it.
Handle EndTree(FillHandleRec* buffer, int32_t root)
{
    if (root < 0) {
        DestroyFillHandle(buffer);
        return nullptr;
    }
    Put32(reinterpret_cast<uint8_t*>(*buffer->handle), root);
    // The record is emptied next because the block now belongs to the caller; a later StartTree
    // would otherwise destroy a tree still in use.
    Handle tree = EndFillHandle(buffer);
    *buffer = FillHandleRec{};
    return tree;
}

// The walks' bounds: depth by recursion, nodes by a count over the whole walk.
struct WalkBounds {
    int32_t depth = 0;
    // Rises on repeat visits too: a shared node is walked once for each reference to it.
    int32_t visited = 0;
};
// Lets UFD, DOT and ST reach the bounds without a parameter. While it is null Enter refuses, so
// calling them outside a BoundedWalk fails at once (1 from UFD, -1 from DOT and ST).
thread_local WalkBounds* gBounds = nullptr;

// One is made at the top of each recursive step. Depth goes up even when entry is refused, because
// the destructor lowers it regardless; raising it on success alone would unbalance the count.
struct Enter {
    bool ok;
    Enter()
    {
        ok = gBounds && gBounds->depth < kMostWalkDepth && ++gBounds->visited <= kMostNodesVisited;
        if (gBounds)
            ++gBounds->depth;
    }
    ~Enter()
    {
        if (gBounds)
            --gBounds->depth;
    }
};

// Gives a walk fresh counts and puts the previous pointer back at its end, so walks may nest.
struct BoundedWalk {
    WalkBounds bounds;
    WalkBounds* saved;
    BoundedWalk() : saved(gBounds) { gBounds = &bounds; }
    ~BoundedWalk() { gBounds = saved; }
};

// Must agree with the cases in DerivativeOfCall: a code admitted here without a case there would
// get the derivative 0 even with an identifier in its argument.
bool Differentiable(int16_t code)
{
    return (code >= kFnLn && code <= kFnSqrt) || (code >= kFnTan && code <= kFnAsech);
}

// Uses memcpy because the double follows 4 header bytes at an arbitrary offset and may be
// unaligned.
double ConstantValue(const uint8_t* node)
{
    double v;
    std::memcpy(&v, node + 4, sizeof v);
    return v;
}

// Overwrites in place, so the node must have no second parent. ST meets this by appending a fresh
// copy of what it visits and passing each result to a single parent.
void SetConstantValue(FillHandleRec* buffer, int32_t at, double v)
{
    std::memcpy(*buffer->handle + at + 4, &v, sizeof v);
}

}  // namespace

// ---- Node initialisers and accessors ----------------------------------------------------------------------

uint8_t* InitBinaryStuff(uint8_t* node)
{
    // The sub-code is taken from byte 0 before the header overwrites it, so a caller may set it
    // before or after this call.
    Put16(node, Header(kFormulaBinaryOp, node[0]));
    Put16(node + 2, 8);
    return node;
}

uint8_t* InitUnaryStuff(uint8_t* node)
{
    Put16(node, Header(kFormulaUnaryOp, node[0]));
    Put16(node + 2, 4);
    return node;
}

uint8_t* InitConstantStuff(uint8_t* node)
{
    Put16(node, Header(kFormulaOperand, kOperandNumber));
    Put16(node + 2, 10);
    return node;
}

uint8_t* InitOneParamFunctionStuff(uint8_t* node)
{
    Put16(node, Header(kFormulaFunction, node[0]));
    Put16(node + 2, 6);
    Put16(node + 4, 1);
    return node;
}

int FuncLen(const uint8_t* node)
{
    return uint16_t(FormulaReadI16(node + 2)) + 4;
}

int16_t IsConstant(const uint8_t* node)
{
    const uint16_t header = uint16_t(FormulaReadI16(node));
    // The short bit is tested before FuncLen, which would otherwise read a length word that a
    // short node lacks. 12 bytes are the least that hold the header words and the double.
    return (header >> 8 & 0x7F) == kFormulaOperand && (header & 0xFF) == kOperandNumber &&
                   !(header & kFormulaShortBit) && FuncLen(node) >= 12
               ? 1
               : 0;
}

void SetFTreeUnionFromHandle(uint8_t* buffer, Handle tree, int32_t offset)
{
    std::memset(buffer, 0, kFitNodeBufferBytes);
    const int32_t size = tree ? int32_t(GetHandleSize(tree)) : 0;
    if (offset < 0 || offset >= size)
        return;
    // Takes up to 260 bytes whatever the node's own length, so bytes of later nodes may follow it
    // in the buffer. SimplifiedCall appends just the byte count it computes and so leaves them
    // out.
    const int32_t count = size - offset < kFitNodeBufferBytes ? size - offset : kFitNodeBufferBytes;
    std::memcpy(buffer, *tree + offset, size_t(count));
}

// ---- Differentiation ----------------------------------------------------------------------------------------

int16_t UFD(UserFitRec* fit, Handle tree, int32_t offset, int16_t inside)
{
    Enter enter;
    FitNode n;
    // A walk that cannot finish (a damaged tree) counts as dependent: the model is refused rather than half
    // checked. An accepted model's tree always finishes: its size is checked first (CalcSymbolicDerivatives).
    if (!enter.ok || !ReadFitNode(tree, offset, &n))
        return 1;
    switch (n.nodeClass) {
    case kFormulaUnaryOp:
        return UFD(fit, tree, n.children[0], inside);
    case kFormulaBinaryOp:
        if (int16_t r = UFD(fit, tree, n.children[0], inside))
            return r;
        return UFD(fit, tree, n.children[1], inside);
    case kFormulaFunction: {
        // Once set, the mark passes down through differentiable calls as well. With f a function
        // that has no rule, f(sin(x)) answers 1 and f(2) answers 0.
        const int16_t within = Differentiable(n.subCode) ? inside : int16_t(1);
        for (int16_t i = 0; i < n.count; ++i)
            if (int16_t r = UFD(fit, tree, n.children[i], within))
                return r;
        return 0;
    }
    case kFormulaIdentifier:
        // The identifier's index does not matter, because this test runs once on behalf of all the
        // derivatives.
        return inside ? 1 : 0;
    default:
        return 0;
    }
}

int16_t IsUndiffFuncDependent(UserFitRec* fit, Handle tree)
{
    const int32_t size = tree ? int32_t(GetHandleSize(tree)) : 0;
    if (size < 4)
        return 1;
    BoundedWalk walk;
    return UFD(fit, tree, FormulaReadI32(reinterpret_cast<const uint8_t*>(*tree)), 0);
}

namespace {

// The derivative of a function call (DOT's rule for class 7), apart from DOT so that the deep walks down
// sums and products keep a small frame.
[[gnu::noinline]] int32_t DerivativeOfCall(UserFitRec* fit, Handle tree, int16_t index, const IdentEntryRec* entry,
                                           const FitNode& n)
{
    TreeOut t{&fit->treeBuffer};
    FillHandleRec* out = &fit->treeBuffer;
    auto copy = [&](int32_t at) { return CopyBranch(tree, at, out); };
    if (n.count < 1)
        return -1;
    // u is an offset in the source tree, while U and du are offsets in the output buffer. Both are
    // built once and then shared by the nodes that need them, so the result may hold several
    // references to one node.
    const int32_t u = n.children[0];
    const int32_t U = copy(u), du = DOT(fit, tree, index, entry, u);
    if (U < 0 || du < 0)
        return -1;
    auto square = [&](int32_t x) { return t.Binary(kOpPower, x, t.Constant(2.0)); };
    auto times = [&](int32_t a, int32_t b) { return t.Binary(kOpMultiply, a, b); };
    auto over = [&](int32_t a, int32_t b) { return t.Binary(kOpDivide, a, b); };
    auto negate = [&](int32_t a) { return t.Unary(kOpNegate, a); };
    auto f = [&](int16_t code) { return t.Function1(code, U); };
    auto one = [&] { return t.Constant(1.0); };
    switch (n.subCode) {
    // For ln(3 * x) by x, du is 3 * 1 + x * 0, which ST later reduces to 3, leaving 3 / (3 * x).
    case kFnLn: return over(du, U);
    case kFnLog10: return over(du, times(t.Constant(kLn10), U));
    case kFnExp: return times(f(kFnExp), du);
    case kFnSin: return times(f(kFnCos), du);
    case kFnCos: return negate(times(f(kFnSin), du));
    case kFnSqrt: return over(du, times(t.Constant(2.0), f(kFnSqrt)));
    case kFnTan: return times(square(f(kFnSec)), du);
    case kFnTanh: return times(square(f(kFnSech)), du);
    case kFnAsin:
        SqrtInDerivatives = 1;
        return times(over(one(), t.Function1(kFnSqrt, t.Binary(kOpSubtract, one(), square(U)))), du);
    case kFnAcos:
        SqrtInDerivatives = 1;
        return times(over(t.Constant(-1.0), t.Function1(kFnSqrt, t.Binary(kOpSubtract, one(), square(U)))), du);
    case kFnAtan: return times(over(one(), t.Binary(kOpAdd, one(), square(U))), du);
    case kFnAcot: return times(over(t.Constant(-1.0), t.Binary(kOpAdd, one(), square(U))), du);
    case kFnSinh: return times(f(kFnCosh), du);
    case kFnCosh: return times(f(kFnSinh), du);
    case kFnAsinh: return times(over(one(), t.Function1(kFnSqrt, t.Binary(kOpAdd, square(U), one()))), du);
    case kFnAcosh: return times(over(one(), t.Function1(kFnSqrt, t.Binary(kOpSubtract, square(U), one()))), du);
    // One formula serves both, as their domains do not overlap: atanh has |U| < 1 and a positive
    // slope, while acoth at U = 2 gives 1 / (1 - 4) = -1/3.
    case kFnAtanh:
    case kFnAcoth: return times(over(one(), t.Binary(kOpSubtract, one(), square(U))), du);
    case kFnCot: return negate(times(square(f(kFnCsc)), du));
    case kFnCoth: return negate(times(square(f(kFnCsch)), du));
    case kFnCsc: return negate(times(times(f(kFnCsc), f(kFnCot)), du));
    case kFnSech: return negate(times(times(f(kFnSech), f(kFnTanh)), du));
    case kFnSec: return times(times(f(kFnSec), f(kFnTan)), du);
    case kFnCsch: return negate(times(times(f(kFnCsch), f(kFnCoth)), du));
    case kFnAcsc:
    case kFnAsec: {
        // filter(U < 0, -E, E): c / (|U| sqrt(U^2 - 1)) du row by row.
        const double c = n.subCode == kFnAcsc ? -1.0 : 1.0;
        // Builds E anew for each arm. E multiplies by U where the rule has |U|, so the arm for
        // negative U changes the sign back: for acsc at U = -2, E is -1 / (-2 * sqrt(3)) = 0.289
        // and the result is -0.289.
        auto e = [&] {
            return times(over(t.Constant(c), times(U, t.Function1(kFnSqrt, t.Binary(kOpSubtract, square(U), one())))), du);
        };
        const int32_t condition = t.Binary(kOpLess, U, t.Constant(0.0));
        const int32_t negative = negate(e());
        return t.Function3(kFnFilter, condition, negative, e());
    }
    case kFnAcsch:
        return times(over(t.Constant(-1.0), times(U, t.Function1(kFnSqrt, t.Binary(kOpAdd, one(), square(U))))), du);
    case kFnAsech:
        return times(over(t.Constant(-1.0), times(U, t.Function1(kFnSqrt, t.Binary(kOpSubtract, one(), square(U))))), du);
    // Functions without a rule end here. UFD has already refused a model with an identifier inside
    // such a call, so the call does not vary with one and its derivative is 0.
    default:
        return t.Constant(0.0);
    }
}

}  // namespace

// Needs a buffer begun by StartTree and an active BoundedWalk, both of which DerivativeOfTree
// provides. The recursion reads the source tree and answers offsets in the output; a source offset
// means nothing there, hence the copies of u and v.
int32_t DOT(UserFitRec* fit, Handle tree, int16_t index, const IdentEntryRec* entry, int32_t offset)
{
    Enter enter;
    FitNode n;
    if (!enter.ok || !ReadFitNode(tree, offset, &n))
        return -1;
    TreeOut t{&fit->treeBuffer};
    FillHandleRec* out = &fit->treeBuffer;
    auto copy = [&](int32_t at) { return CopyBranch(tree, at, out); };
    switch (n.nodeClass) {
    case kFormulaIdentifier:
        // An identifier node's sub-code is its index in the identifier table. The others count as
        // constants: for b * x by b, b gives 1 and x gives 0.
        return t.Constant(n.subCode == index ? 1.0 : 0.0);
    case kFormulaOperand:
    case kFormulaHashConstant:
        return t.Constant(0.0);
    case kFormulaUnaryOp: {
        // Sub-code 8 leaves its operand's value as it is (ST folds a constant under it unchanged),
        // so like negation it simply wraps the operand's derivative. Other unary operators have no
        // rule and fail the tree.
        if (n.subCode != kOpNegate && n.subCode != 8)
            return -1;
        return t.Unary(n.subCode, DOT(fit, tree, index, entry, n.children[0]));
    }
    case kFormulaBinaryOp: {
        const int32_t u = n.children[0], v = n.children[1];
        switch (n.subCode) {
        case kOpAdd:
        case kOpSubtract: {
            const int32_t du = DOT(fit, tree, index, entry, u);
            // When the left side has failed, the walk of the right side is skipped.
            return t.Binary(n.subCode, du, du < 0 ? -1 : DOT(fit, tree, index, entry, v));
        }
        case kOpMultiply: {
            const int32_t U = copy(u), dv = DOT(fit, tree, index, entry, v);
            const int32_t left = t.Binary(kOpMultiply, U, dv);
            const int32_t V = copy(v), du = DOT(fit, tree, index, entry, u);
            return t.Binary(kOpAdd, left, t.Binary(kOpMultiply, V, du));
        }
        case kOpDivide: {
            // (V du - U dv) / V^2. For x / 2 by x this builds (2 * 1 - x * 0) / 2 ^ 2, which ST
            // reduces to 2 / 4 = 0.5.
            const int32_t V = copy(v), du = DOT(fit, tree, index, entry, u);
            const int32_t left = t.Binary(kOpMultiply, V, du);
            const int32_t U = copy(u), dv = DOT(fit, tree, index, entry, v);
            const int32_t numerator = t.Binary(kOpSubtract, left, t.Binary(kOpMultiply, U, dv));
            const int32_t V2 = copy(v);
            return t.Binary(kOpDivide, numerator, t.Binary(kOpPower, V2, t.Constant(2.0)));
        }
        case kOpPower: {
            // The general rule, u^(v-1) v du + u^v ln(u) dv, is built even for a constant
            // exponent. For x ^ 2 by x, dv is 0, so ST drops the logarithm term, turns x ^ (2 - 1)
            // into x and leaves x * 2; the flag stays set all the same.
            LogInDerivatives = 1;
            const int32_t U = copy(u), V = copy(v);
            const int32_t du = DOT(fit, tree, index, entry, u), dv = DOT(fit, tree, index, entry, v);
            const int32_t first = t.Binary(kOpMultiply,
                                           t.Binary(kOpMultiply, t.Binary(kOpPower, U, t.Binary(kOpSubtract, V, t.Constant(1.0))), V),
                                           du);
            const int32_t second = t.Binary(kOpMultiply, t.Binary(kOpMultiply, t.Binary(kOpPower, U, V), t.Function1(kFnLn, U)), dv);
            return t.Binary(kOpAdd, first, second);
        }
        default:
            return -1;
        }
    }
    case kFormulaFunction:
        return DerivativeOfCall(fit, tree, index, entry, n);
    default:
        return -1;
    }
}

Handle DerivativeOfTree(UserFitRec* fit, Handle tree, int16_t index, const IdentEntryRec* entry)
{
    const int32_t size = tree ? int32_t(GetHandleSize(tree)) : 0;
    if (size < 4 || !StartTree(&fit->treeBuffer))
        return nullptr;
    // The counts start afresh here, so the node limit applies to one derivative at a time.
    BoundedWalk walk;
    const int32_t root = DOT(fit, tree, index, entry, FormulaReadI32(reinterpret_cast<const uint8_t*>(*tree)));
    return EndTree(&fit->treeBuffer, root);
}

// ---- Simplification -------------------------------------------------------------------------------------------

namespace {

// Whether the output node at at is a numeric constant, and its value (the node's first bytes only: a walk's
// frame holds no node buffer).
bool ConstantAt(const FillHandleRec* out, int32_t at, double* value)
{
    uint8_t node[kFitConstantBytes] = {};
    // All 14 bytes must lie below used, the written part of the block, or the copy would read
    // beyond it.
    if (at < 0 || at > out->used - kFitConstantBytes)
        return false;
    std::memcpy(node, *out->handle + at, sizeof node);
    if (!IsConstant(node))
        return false;
    *value = ConstantValue(node);
    return true;
}

// A function call simplified (ST's rule for class 7): the call's node is rewritten in a copy whose parameter
// offsets are the simplified ones. Apart from ST, whose deep walks then keep a small frame.
[[gnu::noinline]] int32_t SimplifiedCall(UserFitRec* fit, Handle tree, int16_t index, const IdentEntryRec* entry,
                                         int32_t offset, const FitNode& n)
{
    uint8_t call[kFitNodeBufferBytes];
    SetFTreeUnionFromHandle(call, tree, offset);
    const int bytes = 6 + 4 * n.count;
    // The new length covers the count and the offsets alone, so extra bytes in the source node are
    // dropped.
    Put16(call + 2, uint16_t(bytes - 4));
    for (int16_t i = 0; i < n.count; ++i) {
        // Parameters keep their stored order, and the call stays a call even when they are all
        // constants: ln(2) is not evaluated.
        const int32_t p = ST(fit, tree, index, entry, n.children[i]);
        if (p < 0)
            return -1;
        Put32(call + 6 + 4 * i, p);
    }
    return TreeOut{&fit->treeBuffer}.Move(call, bytes);
}

}  // namespace

// Works from the leaves up in a single pass, so an operator's rules see operands that are already
// simplified. A shared input node is written out once per reference, so the output can be larger
// than the input. Like DOT, it needs a begun buffer and an active BoundedWalk.
int32_t ST(UserFitRec* fit, Handle tree, int16_t index, const IdentEntryRec* entry, int32_t offset)
{
    Enter enter;
    FitNode n;
    if (!enter.ok || !ReadFitNode(tree, offset, &n))
        return -1;
    FillHandleRec* out = &fit->treeBuffer;
    TreeOut t{out};
    auto constantAt = [&](int32_t at, double* value) { return ConstantAt(out, at, value); };
    switch (n.nodeClass) {
    case kFormulaOperand:
    case kFormulaHashConstant:
    case kFormulaIdentifier:
        if (out->used + n.size > kFitTreeMostBytes) {
            gTreeTooLarge = true;
            return -1;
        }
        // A hash constant is copied like the other leaves, but IsConstant does not accept its
        // class, so it takes no part in folding.
        return CopyStuff(tree, offset, out);
    case kFormulaUnaryOp: {
        if (n.subCode != kOpNegate && n.subCode != 8)
            return -1;
        const int32_t operand = ST(fit, tree, index, entry, n.children[0]);
        if (operand < 0)
            return -1;
        double c;
        if (constantAt(operand, &c))
            return t.Constant(n.subCode == kOpNegate ? -c : c);
        return t.Unary(n.subCode, operand);
    }
    case kFormulaBinaryOp: {
        const int32_t L = ST(fit, tree, index, entry, n.children[0]);
        if (L < 0)
            return -1;
        const int32_t R = ST(fit, tree, index, entry, n.children[1]);
        if (R < 0)
            return -1;
        double a = 0, b = 0;
        const bool lc = constantAt(L, &a), rc = constantAt(R, &b);
        // Reuses the left constant's node for the result and leaves the right one unreferenced in
        // the buffer: for 2 * 3, L's value becomes 6.
        auto fold = [&](double v) {
            SetConstantValue(out, L, v);
            return L;
        };
        auto node2 = [&] { return t.Binary(n.subCode, L, R); };
        switch (n.subCode) {
        case kOpAdd:
            if (lc && rc) return fold(a + b);
            if (lc && a == 0) return R;
            if (rc && b == 0) return L;
            return node2();
        case kOpSubtract:
            if (lc && rc) return fold(a - b);
            if (lc && a == 0) return t.Unary(kOpNegate, R);
            if (rc && b == 0) return L;
            return node2();
        case kOpMultiply:
            if (lc && rc) return fold(a * b);
            // A constant 0 discards the whole other factor, which is how the ln(U) term of a power
            // with a constant exponent disappears.
            if (lc) return a == 0 ? L : a == 1 ? R : node2();
            if (rc) return b == 0 ? R : b == 1 ? L : node2();
            return node2();
        case kOpDivide:
            // A division by a constant zero has no derivative to show: the simplification fails (4030).
            if (rc && b == 0) return -1;
            // A constant zero divisor has failed by now, 0 / 0 included, so b is not 0 here.
            if (lc && rc) return fold(a / b);
            if (lc && a == 0) return L;
            if (rc && b == 1) return L;
            return node2();
        case kOpPower:
            // Two constants fold before the rules for a single one, so 0 ^ 0 becomes pow's 1 and
            // not 0.
            if (lc && rc) return fold(std::pow(a, b));
            if (lc && a == 0) return L;
            if (rc) {
                if (b == 1) return L;
                if (b == 0) {
                    SetConstantValue(out, R, 1.0);
                    return R;
                }
                // A negative constant exponent becomes a reciprocal: for x ^ -2, R is overwritten
                // with 2 and the result is 1 / (x ^ 2).
                if (b < 0) {
                    SetConstantValue(out, R, -b);
                    const int32_t power = t.Binary(kOpPower, L, R);
                    return t.Binary(kOpDivide, t.Constant(1.0), power);
                }
            }
            return node2();
        // Operators without a rule keep their simplified operands; the < built for acsc and asec
        // arrives here.
        default:
            return node2();
        }
    }
    case kFormulaFunction:
        return SimplifiedCall(fit, tree, index, entry, offset, n);
    default:
        return -1;
    }
}

// The input must be a finished tree in its own block: EndTree emptied the buffer that built it,
// and that buffer is begun again here for the output.
Handle SimplifyTree(UserFitRec* fit, Handle tree, int16_t index, const IdentEntryRec* entry)
{
    const int32_t size = tree ? int32_t(GetHandleSize(tree)) : 0;
    if (size < 4 || !StartTree(&fit->treeBuffer))
        return nullptr;
    BoundedWalk walk;
    const int32_t root = ST(fit, tree, index, entry, FormulaReadI32(reinterpret_cast<const uint8_t*>(*tree)));
    return EndTree(&fit->treeBuffer, root);
}

OSErr SetPartial(int16_t series, int16_t index, Handle formula)
{
    return SetFormatHandle(formula, int16_t(-kPartFormulaTokens212), int16_t(-series), int16_t(index + 1), 0);
}

int32_t FitTreeNodeCount(Handle tree)
{
    const int32_t size = tree ? int32_t(GetHandleSize(tree)) : 0;
    if (size < 4)
        return -1;
    // Without recursion: the count comes first so that a model too long for the walks is never walked.
    std::vector<int32_t> pending = {FormulaReadI32(reinterpret_cast<const uint8_t*>(*tree))};
    int32_t count = 0;
    while (!pending.empty()) {
        FitNode n;
        // The counter also ends the loop on a cycle, which would otherwise keep adding children.
        if (++count > kMostNodesVisited || !ReadFitNode(tree, pending.back(), &n))
            return -1;
        pending.pop_back();
        const int16_t children = n.nodeClass == kFormulaUnaryOp    ? 1
                                 : n.nodeClass == kFormulaBinaryOp ? 2
                                 : n.nodeClass == kFormulaFunction ? n.count
                                                                   : 0;
        pending.insert(pending.end(), n.children, n.children + children);
    }
    return count;
}

OSErr CalcSymbolicDerivatives(UserFitRec* fit)
{
    // Both are cleared before the model is compiled, so they read 0 after a failed compilation
    // too.
    LogInDerivatives = 0;
    SqrtInDerivatives = 0;
    Handle model = ExpressionToTree(fit->modelFormula);
    // A tree of 4 bytes is the root offset alone, with no node behind it.
    if (!model || GetHandleSize(model) <= 4) {
        if (model)
            DisposeHandle(model);
        return kCurveDefErrNoTree;
    }
    OSErr err = 0;
    gTreeTooLarge = false;
    // The iterative count must come before IsUndiffFuncDependent, whose recursion goes as deep as
    // the tree. A sum of 1,250 products has 3 * 1,250 + 1,249 = 4,999 nodes and passes.
    const int32_t nodes = FitTreeNodeCount(model);
    if (nodes < 0)
        err = kCurveDefErrNoTree;
    else if (nodes > kFitModelMostNodes)
        err = kCurveDefErrTooLong;
    else if (IsUndiffFuncDependent(fit, model))
        err = kCurveDefErrUndifferentiable;
    // The first error ends the loop; partials stored for earlier identifiers are not removed here.
    for (int16_t i = 0; err == 0 && i < fit->identCount; ++i) {
        const IdentEntryRec entry = IdentTableEntry(&fit->identTable, i);
        // Skipped kinds still use up an index, because i must equal the sub-code that DOT
        // compares.
        if (entry.kind != kIdentParameter && entry.kind != kIdentData)
            continue;
        Handle derivative = DerivativeOfTree(fit, model, i, &entry);
        if (!derivative) {
            err = gTreeTooLarge ? kCurveDefErrTooLong : kCurveDefErrNoTree;
            break;
        }
        Handle simplified = SimplifyTree(fit, derivative, i, &entry);
        // Released before the result is tested, so success and failure both free it.
        DisposeHandle(derivative);
        if (!simplified) {
            err = gTreeTooLarge ? kCurveDefErrTooLong : kCurveDefErrSimplify;
            break;
        }
        Handle formula = TreeToExpression(simplified);
        DisposeHandle(simplified);
        if (!formula) {
            err = kCurveDefErrNoFormula;
            break;
        }
        // There is no break, since the formula must still be disposed of; the loop condition then
        // sees err.
        if (SetPartial(fit->series, i, formula) != 0)
            err = kCurveDefErrStore;
        DisposeHandle(formula);
    }
    // StartTree can fail after the block has been made, and EndTree is then not reached, so the
    // block is released here.
    if (fit->treeBuffer.handle)
        DestroyFillHandle(&fit->treeBuffer);
    fit->treeBuffer = FillHandleRec{};
    DisposeHandle(model);
    return err;
}
