// FormulaTrees.cpp - streams to trees and back, with every node offset checked against the tree's bytes.
#include "formula/FormulaTrees.h"

#include "formula/FormulaTokens.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Turns a token stream into a tree whose nodes refer to each other by byte offset, prints such a
// tree as a stream again, and copies branches or single tokens into a filler. ExpressionToTree
// runs the stream like a postfix program, but its stack holds node offsets instead of values.
// Printer and Copier go the other way, reading each node through ReadNode and keeping the
// remaining work in a vector. The first four bytes of a tree hold the root's offset, so no node
// starts below offset 4. The small functions at the end append to or pop from fillers, and Copier
// hands over its finished nodes through one of them.
void PutU16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

void PutI32(std::vector<uint8_t>& out, int32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
}

uint16_t Header(int16_t tokenClass, int16_t subCode) {
    return static_cast<uint16_t>((tokenClass & 0x7F) << 8 | (subCode & 0xFF));
}

// Works on a copy, so pointers into the bytes stay good while other handles are allocated or grow.
// A null or empty handle gives an empty vector.
std::vector<uint8_t> BytesOf(Handle h) {
    const Size size = h ? GetHandleSize(h) : 0;
    if (size <= 0) return {};
    return std::vector<uint8_t>(reinterpret_cast<uint8_t*>(*h), reinterpret_cast<uint8_t*>(*h) + size);
}

Handle HandleOf(const std::vector<uint8_t>& bytes) {
    Handle h = NewHandle(static_cast<Size>(bytes.size()));
    if (h && !bytes.empty()) std::memcpy(*h, bytes.data(), bytes.size());
    return h;
}

// One node read from a tree, bounds checked.
struct Node {
    int16_t nodeClass = 0;
    int16_t subCode = 0;
    int32_t size = 0;                 // bytes of the whole node
    int16_t count = 0;                // function parameters
    int32_t children[kFormulaTreeMaxParameters] = {};   // unary: 0; binary: left, right; function: slots
};

// Checks the node itself but not where its operand offsets lead; each of those is checked when it
// is read as a node in turn. After false, *node may be partly filled and must not be used.
bool ReadNode(const std::vector<uint8_t>& tree, int32_t at, Node* node) {
    const auto size = static_cast<int32_t>(tree.size());
    // A node offset comes from the tree's own bytes: compared by subtraction, so no offset wraps.
    if (at < 4 || at > size - 2) return false;
    const uint8_t* p = tree.data() + at;
    const auto header = static_cast<uint16_t>(FormulaReadI16(p));
    node->nodeClass = static_cast<int16_t>(header >> 8 & 0x7F);
    node->subCode = static_cast<int16_t>(header & 0xFF);
    const bool isShort = (header & kFormulaShortBit) != 0;
    if (isShort) {
        node->size = 2;
    } else {
        // The length word has to lie inside the tree before it is read.
        if (at > size - 4) return false;
        node->size = 4 + static_cast<uint16_t>(FormulaReadI16(p + 2));
        if (node->size > 4 + kFormulaMaxTokenData || node->size > size - at) return false;
    }
    switch (node->nodeClass) {
    case kFormulaUnaryOp:
        // Four bytes of header and length plus one offset; a short unary token has size 2 and
        // fails here too.
        if (node->size != 8) return false;
        node->children[0] = FormulaReadI32(p + 4);
        return true;
    case kFormulaBinaryOp:
        if (node->size != 12) return false;
        node->children[0] = FormulaReadI32(p + 4);
        node->children[1] = FormulaReadI32(p + 8);
        return true;
    case kFormulaFunction:
        if (node->size < 6) return false;
        node->count = FormulaReadI16(p + 4);
        // The count is bounded before the loop fills children, which has room for
        // kFormulaTreeMaxParameters. The size must match it exactly: three parameters take 6 + 12
        // = 18 bytes.
        if (node->count < 0 || node->count > kFormulaTreeMaxParameters || node->size != 6 + 4 * node->count)
            return false;
        for (int16_t i = 0; i < node->count; ++i) node->children[i] = FormulaReadI32(p + 6 + 4 * i);
        return true;
    case kFormulaOperand:
    case kFormulaHashConstant:
    case kFormulaIdentifier:
        return true;
    default:
        return false;
    }
}

// A lower level binds more tightly. The levels are two apart so that Printer can pass level - 1 to
// force parentheses around an operand of equal level. 999 marks whatever never needs parentheses:
// leaves, calls and unknown operators.
int16_t Level(int16_t nodeClass, int16_t op) {
    if (nodeClass != kFormulaUnaryOp && nodeClass != kFormulaBinaryOp) return 999;
    switch (op) {
    case kOpSubscript: return 2;
    case kOpPercent: return 4;
    case kOpNegate:
    case kOpNot: return 6;
    case kOpPower: return 8;
    case kOpMultiply:
    case kOpDivide: return 10;
    case kOpAdd:
    case kOpSubtract: return 12;
    case kOpNotEqual:
    case kOpEqual:
    case kOpLessEqual:
    case kOpGreaterEqual:
    case kOpLess:
    case kOpGreater: return 14;
    case kOpAnd:
    case kOpOr: return 16;
    default: return 999;
    }
}

// The scanner token code printed for an operator. Subtraction and negation share 25; the subscript
// gets 0 here because Printer writes its two brackets itself.
int16_t DisplayOf(int16_t op) {
    switch (op) {
    case kOpAdd: return 24;
    case kOpSubtract:
    case kOpNegate: return 25;
    case kOpMultiply: return 26;
    case kOpDivide: return 29;
    case kOpPower: return 55;
    case kOpPercent: return 54;
    case kOpAnd: return 57;
    case kOpOr: return 59;
    case kOpNotEqual: return 42;
    case kOpEqual: return 38;
    case kOpLessEqual: return 34;
    case kOpGreaterEqual: return 36;
    case kOpLess: return 31;
    case kOpGreater: return 32;
    case kOpNot: return 43;
    default: return 0;
    }
}

// The walks below keep their own stacks, not the processor's: a tree may nest kFormulaTreeMaxDepth deep, and
// so many recursive calls could overrun a thread's stack (an instrumented build's frames are several times
// larger).

// Prints a tree as a stream: each node's tokens in order, its operands' between them, parentheses where a
// node binds less tightly than the one it stands in.
struct Printer {
    const std::vector<uint8_t>& tree;
    FormulaTokenWriter out;
    // Counts visits, not distinct nodes. Offsets in a damaged tree can lead back to an ancestor or
    // share a branch many times over, and this limit together with the depth limit ends such a
    // walk.
    int32_t visited = 0;

    // What is left to do, the next step last: print the node at `at` (within `parent`, at `depth`), or write
    // the short token (tokenClass, code).
    struct Step {
        bool visit;
        int16_t tokenClass, code;   // a token; for a visit, code is the parent's level
        int32_t at, depth;
    };
    std::vector<Step> todo;

    void Token(int16_t tokenClass, int16_t code) { todo.push_back({false, tokenClass, code, 0, 0}); }
    void Visit(int32_t at, int16_t parent, int32_t depth) { todo.push_back({true, 0, parent, at, depth}); }

    // After false, out holds an incomplete stream that must be discarded.
    bool Print(int32_t root, int16_t parent) {
        Visit(root, parent, 0);
        while (!todo.empty()) {
            const Step step = todo.back();
            todo.pop_back();
            if (!step.visit)
                out.Short(step.tokenClass, step.code);
            else if (!Expand(step.at, step.code, step.depth))
                return false;
        }
        return true;
    }

    // Writes a leaf at once; the steps of any other node go onto todo, the last one first.
    bool Expand(int32_t at, int16_t parent, int32_t depth) {
        Node n;
        if (depth > kFormulaTreeMaxDepth || ++visited > kFormulaTreeMaxNodes || !ReadNode(tree, at, &n)) return false;
        const int16_t level = Level(n.nodeClass, n.subCode);
        // In a*(b+c) the sum has level 12 inside a parent of 10 and gets parentheses; in a+b*c the
        // product has level 10 inside 12 and gets none.
        const bool parens = parent < level && level != 999;
        // The closing parenthesis is pushed first so that it comes out after everything else of
        // this node.
        if (parens) Token(kFormulaDisplayToken, 17);
        switch (n.nodeClass) {
        case kFormulaUnaryOp:
            Token(kFormulaUnaryOp, n.subCode);
            // The percent sign follows its operand; the other unary symbols come before theirs.
            // The operator token itself is last in both cases, as postfix order requires.
            if (n.subCode == kOpPercent) {
                Token(kFormulaDisplayToken, 54);
                Visit(n.children[0], level, depth + 1);
            } else {
                Visit(n.children[0], level, depth + 1);
                Token(kFormulaDisplayToken, DisplayOf(n.subCode));
            }
            break;
        case kFormulaBinaryOp:
            Token(kFormulaBinaryOp, n.subCode);
            if (n.subCode == kOpSubscript) {
                Token(kFormulaDisplayToken, 19);
                Visit(n.children[1], level, depth + 1);
                Token(kFormulaDisplayToken, 18);
                Visit(n.children[0], level, depth + 1);
            } else {
                // A power as the left operand of a power is 8 against 7 and keeps its parentheses,
                // as in (a^b)^c, while a^(b^c) prints without them.
                const int16_t left = n.subCode == kOpPower ? static_cast<int16_t>(level - 1) : level;
                // In a-(b-c) the inner difference is 12 against 11, so it keeps the parentheses
                // that its value depends on. The left operand, as in (a-b)-c, needs none.
                const int16_t right = n.subCode == kOpSubtract || n.subCode == kOpDivide ? static_cast<int16_t>(level - 1) : level;
                Visit(n.children[1], right, depth + 1);
                Token(kFormulaDisplayToken, DisplayOf(n.subCode));
                Visit(n.children[0], left, depth + 1);
            }
            break;
        case kFormulaFunction:
            // Printed: keyword ( list  the slots from the last down, commas between  ) list end, call.
            Token(kFormulaFunction, n.subCode);
            Token(kFormulaParamListEnd, n.count);
            Token(kFormulaDisplayToken, 17);
            // Slot 0 is the last parameter, so pushing it first prints it last. Three slots come
            // out as slot 2, comma, slot 1, comma, slot 0.
            for (int16_t i = 0; i < n.count; ++i) {
                if (i > 0) Token(kFormulaDisplayToken, 45);
                // No level exceeds 999, so a parameter never gets parentheses of its own.
                Visit(n.children[i], 999, depth + 1);
            }
            Token(kFormulaParamList, 0);
            Token(kFormulaDisplayToken, 16);
            Token(kFormulaKeyword, n.subCode);
            break;
        default: {   // a leaf: copied unchanged
            if (parens) out.Short(kFormulaDisplayToken, 16);
            const uint8_t* bytes = tree.data() + at;
            const auto header = static_cast<uint16_t>(FormulaReadI16(bytes));
            // Size 2 can only be a short token; a long token without data has size 4 and stays
            // long.
            if (n.size == 2)
                out.Short(static_cast<int16_t>(header >> 8 & 0x7F), static_cast<int16_t>(header & 0xFF));
            else
                out.Long(static_cast<int16_t>(header >> 8 & 0x7F), static_cast<int16_t>(header & 0xFF), bytes + 4, n.size - 4);
            return true;
        }
        }
        if (parens) Token(kFormulaDisplayToken, 16);
        return true;
    }
};

// Copies a branch into a filler, each node after the copies of its operands (a function's from the last slot
// down), with their new offsets in it.
struct Copier {
    const std::vector<uint8_t>& tree;
    FillHandleRec* output;
    int32_t visited = 0;

    // A node whose operands are being copied: the next one to copy is copies[done] in the order taken.
    struct Pending {
        int32_t at;
        Node node;
        int children, done;
        // Offsets in the filler, in the order the operands were copied, which for a function is
        // the reverse of its slots.
        int32_t copies[kFormulaTreeMaxParameters];
    };

    // Gives the offset of the root's copy in the filler, or -1. Nodes copied before a failure stay
    // in the filler.
    int32_t Copy(int32_t root) {
        std::vector<Pending> stack;
        int32_t copied = -1;   // the offset of the node copied last
        bool descend = true;   // root (or the operand taken last) is still to be read
        int32_t at = root;
        for (;;) {
            if (descend) {
                Pending pending{at, {}, 0, 0, {}};
                const auto depth = static_cast<int32_t>(stack.size());
                if (depth > kFormulaTreeMaxDepth || ++visited > kFormulaTreeMaxNodes || !ReadNode(tree, at, &pending.node))
                    return -1;
                const Node& n = pending.node;
                pending.children = n.nodeClass == kFormulaUnaryOp    ? 1
                                   : n.nodeClass == kFormulaBinaryOp ? 2
                                   : n.nodeClass == kFormulaFunction ? n.count
                                                                     : 0;
                stack.push_back(pending);
            } else {
                Pending& top = stack.back();
                top.copies[top.done++] = copied;
            }
            // Fetched again on each pass, because the push_back above may have moved the stack's
            // elements.
            Pending& top = stack.back();
            if (top.done < top.children) {
                // Operand, left then right, or the parameters from the last slot down.
                const int index = top.node.nodeClass == kFormulaFunction ? top.children - 1 - top.done : top.done;
                at = top.node.children[index];
                descend = true;
                continue;
            }
            // Reached only when all operands are copied, so each offset to be put into this node
            // is known.
            copied = Write(top);
            stack.pop_back();
            if (copied < 0 || stack.empty()) return copied;
            descend = false;
        }
    }

    // The node's bytes, its operands' offsets replaced by those of their copies, into the filler.
    int32_t Write(const Pending& p) {
        // ReadNode has already checked that the whole node lies inside the tree.
        std::vector<uint8_t> node(tree.begin() + p.at, tree.begin() + p.at + p.node.size);
        const bool function = p.node.nodeClass == kFormulaFunction;
        // A function node keeps its two-byte count between the length word and the first offset.
        const int first = function ? 6 : 4;
        for (int i = 0; i < p.children; ++i) {
            // With three parameters copies[0] belongs to slot 2, so slot 0 takes copies[2].
            const int32_t copy = p.copies[function ? p.children - 1 - i : i];
            for (int b = 0; b < 4; ++b)
                node[static_cast<size_t>(first + 4 * i + b)] = static_cast<uint8_t>(static_cast<uint32_t>(copy) >> (8 * b));
        }
        return MoveToFiller(output, node.data(), static_cast<int32_t>(node.size()));
    }
};

}  // namespace

// Null when the stream is damaged, an operator or call lacks operands, or nothing is left to be
// the root. Conversion ends at the first statement end or end token.
Handle ExpressionToTree(Handle stream) {
    const std::vector<uint8_t> bytes = BytesOf(stream);
    // Room for the root's offset, which is known only at the end.
    std::vector<uint8_t> out(4, 0);
    std::vector<int32_t> stack;
    std::vector<int32_t> pending;   // the parameters of the call whose list just ended, slot 0 the last
    // Kept apart from pending, which is also empty for a call without parameters.
    bool hasPending = false;
    auto pop = [&stack](int32_t* value) {
        if (stack.empty()) return false;
        *value = stack.back();
        stack.pop_back();
        return true;
    };
    FormulaTokenWalker walker(bytes.data(), static_cast<int32_t>(bytes.size()));
    for (;;) {
        FormulaToken t;
        if (walker.Next(&t) != 0) return nullptr;
        // The offset the next node will get, taken before any of its bytes are appended.
        const auto at = static_cast<int32_t>(out.size());
        switch (t.tokenClass) {
        case kFormulaEnd:
        case kFormulaStatementEnd: {
            int32_t root;
            if (!pop(&root)) return nullptr;
            for (int i = 0; i < 4; ++i) out[static_cast<size_t>(i)] = static_cast<uint8_t>(static_cast<uint32_t>(root) >> (8 * i));
            return HandleOf(out);
        }
        case kFormulaUnaryOp: {
            int32_t operand;
            if (!pop(&operand)) return nullptr;
            PutU16(out, Header(kFormulaUnaryOp, t.subCode));
            PutU16(out, 4);
            PutI32(out, operand);
            stack.push_back(at);
            break;
        }
        case kFormulaBinaryOp: {
            int32_t left, right;
            // The right operand was pushed last, so it comes off first.
            if (!pop(&right) || !pop(&left)) return nullptr;
            PutU16(out, Header(kFormulaBinaryOp, t.subCode));
            PutU16(out, 8);
            PutI32(out, left);
            PutI32(out, right);
            stack.push_back(at);
            break;
        }
        case kFormulaOperand:
        case kFormulaHashConstant:
        case kFormulaIdentifier: {
            const int32_t size = t.isShort ? 2 : 4 + t.length;
            out.insert(out.end(), bytes.begin() + t.offset, bytes.begin() + t.offset + size);
            stack.push_back(at);
            break;
        }
        case kFormulaParamListEnd: {
            if (t.subCode > kFormulaTreeMaxParameters) return nullptr;   // no node holds the call
            pending.assign(static_cast<size_t>(t.subCode), 0);
            // Popping fills slot 0 with the last parameter: for f(a, b) slot 0 is b and slot 1 is
            // a.
            for (auto& slot : pending)
                if (!pop(&slot)) return nullptr;
            hasPending = true;
            break;
        }
        case kFormulaFunction: {
            // The list end has to come before its call. One pending list is enough for nested
            // calls, because an inner call uses up its list before the outer list ends.
            if (!hasPending) return nullptr;
            const auto n = static_cast<int16_t>(pending.size());
            PutU16(out, Header(kFormulaFunction, t.subCode));
            PutU16(out, static_cast<uint16_t>(2 + 4 * n));
            PutU16(out, static_cast<uint16_t>(n));
            for (int32_t slot : pending) PutI32(out, slot);
            hasPending = false;
            stack.push_back(at);
            break;
        }
        // Display tokens, blanks, keywords and the start word, which reads as a short token of
        // class 127, add nothing to the tree.
        default: break;
        }
    }
}

Handle TreeToExpression(Handle tree) {
    const std::vector<uint8_t> bytes = BytesOf(tree);
    if (bytes.size() < 4) return nullptr;
    Printer printer{bytes, {}, 0, {}};
    if (!printer.Print(FormulaReadI32(bytes.data()), 999)) return nullptr;
    // The walker reads the tree end word 0x8000 as class 0, so the result can be walked like any
    // other stream.
    printer.out.Short(kFormulaReturn, 0);
    printer.out.EndWord(kFormulaTreeEndWord);
    return printer.out.ToHandle();
}

int32_t CopyTreeBranch(Handle tree, int32_t node, FillHandleRec* output) {
    if (!output) return -1;
    const std::vector<uint8_t> bytes = BytesOf(tree);
    Copier copier{bytes, output, 0};
    return copier.Copy(node);
}

// Copies one token byte for byte, without its operands; any offsets in it still refer to the
// source handle.
int32_t CopyStuff(Handle handle, int32_t offset, FillHandleRec* output) {
    const std::vector<uint8_t> bytes = BytesOf(handle);
    const auto size = static_cast<int32_t>(bytes.size());
    if (offset < 0 || offset > size - 2) return -1;
    const auto header = static_cast<uint16_t>(FormulaReadI16(bytes.data() + offset));
    int32_t length = 2;
    if (!(header & kFormulaShortBit)) {
        if (offset > size - 4) return -1;
        length = 4 + static_cast<uint16_t>(FormulaReadI16(bytes.data() + offset + 2));
    }
    // A length field that is over the limit or runs past the end shortens the copy instead of
    // failing.
    length = std::min({length, 4 + kFormulaMaxTokenData, size - offset});
    return MoveToFiller(output, bytes.data() + offset, length);
}

int32_t MoveToFiller(FillHandleRec* output, const void* bytes, int32_t count) {
    if (!output || !output->handle || count < 0) return -1;
    // Taken before the append, since this is where the new bytes will start.
    const int32_t at = output->used;
    return FillHandle(output, bytes, count) == 0 ? at : -1;
}

OSErr ETPushLong(FillHandleRec* stack, int32_t value) {
    uint8_t bytes[4];
    for (int i = 0; i < 4; ++i) bytes[i] = static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i));
    return FillHandle(stack, bytes, 4);
}

// -1 also stands for a failed pop, so a caller can tell the two apart only if it never pushes -1;
// offsets, which are not negative, meet that. The byte order matches ETPushLong.
int32_t ETPopLong(FillHandleRec* stack) {
    uint8_t bytes[4];
    if (!stack || EmptyHandleLifo(stack, bytes, 4) != 0) return -1;
    return FormulaReadI32(bytes);
}

OSErr ShortHeadToFiller(FillHandleRec* output, int16_t tokenClass, int16_t subCode) {
    const uint16_t word = static_cast<uint16_t>(kFormulaShortBit | Header(tokenClass, subCode));
    const uint8_t bytes[2] = {static_cast<uint8_t>(word), static_cast<uint8_t>(word >> 8)};
    return FillHandle(output, bytes, 2);
}
