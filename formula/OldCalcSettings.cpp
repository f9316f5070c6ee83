// OldCalcSettings.cpp - each kind of old calculation written as the tokens the compiler would write.
#include "formula/OldCalcSettings.h"

#include "core/KeywordTables.h"
#include "formula/FormulaTokens.h"

#include <cstring>
#include <vector>

namespace {

// Rewrites a fixed-layout settings record as a token stream. ConvertCalcToFormula copies the
// handle's bytes into a Record, whose reads answer 0 past the end, then picks a token sequence by
// kind and sends it through a Writer, which uses targetSheet to decide how a column is addressed.
// Two orders are interleaved in the stream: display tokens stand between the operands as in a
// written formula, while an operator or function token follows its operands. A sequence that
// completes is closed by the assign token and the end word.
struct Record {
    std::vector<uint8_t> bytes;
    int16_t I16(int32_t at) const {
        return at >= 0 && at + 2 <= static_cast<int32_t>(bytes.size()) ? FormulaReadI16(bytes.data() + at) : 0;
    }
    double F64(int32_t at) const {
        return at >= 0 && at + 8 <= static_cast<int32_t>(bytes.size()) ? FormulaReadDouble(bytes.data() + at) : 0;
    }
    // Column entries the record holds room for, at most count.
    int16_t Entries(int16_t count) const {
        // Entry i has its column word at 26 + 8 * i, so the last entry needs only the first 2 of
        // its 8 bytes; the + 6 allows for that. A record of 28 to 35 bytes holds one entry, 36
        // bytes hold two. Shorter records give 0 or a negative room, which ends as 0.
        const auto room = static_cast<int32_t>((static_cast<int32_t>(bytes.size()) - 26 + 6) / 8);
        if (count < 0) return 0;
        return static_cast<int16_t>(count < room ? count : (room > 0 ? room : 0));
    }
};

struct Writer {
    FormulaTokenWriter out;
    int16_t target;

    void Column(int16_t sheet, int16_t column) {
        if (sheet == target) out.Column(column);
        else out.SheetColumn(sheet, column);
    }
    void Display(int16_t code) { out.Short(kFormulaDisplayToken, code); }
    void Number(double v) { out.Number(kOperandNumber, v); }
    // CallStart and CallEnd enclose the arguments and need the same code: it goes out first as the
    // keyword and again as the function token, once the arguments are written.
    void CallStart(int16_t code) {
        out.Short(kFormulaKeyword, code);
        Display(16);
        out.Short(kFormulaParamList, 0);
    }
    void Comma() { Display(45); }
    // count goes into the stream as given, so it must match the arguments written since CallStart.
    void CallEnd(int16_t code, int16_t count) {
        Display(17);
        out.Short(kFormulaParamListEnd, count);
        out.Short(kFormulaFunction, code);
    }
};

// Operator and display token of a relation 1-6; 0 and 0 outside.
void Relation(int16_t relation, int16_t* op, int16_t* display) {
    // The two tables run in parallel and are indexed by relation - 1: relation 4 gives kOpLess
    // with display token 31.
    static const int16_t kOps[] = {kOpGreaterEqual, kOpGreater, kOpLessEqual, kOpLess, kOpNotEqual, kOpEqual};
    static const int16_t kDisplays[] = {36, 32, 34, 31, 42, 38};
    if (relation >= 1 && relation <= 6) {
        *op = kOps[relation - 1];
        *display = kDisplays[relation - 1];
    } else {
        *op = 0;
        *display = 0;
    }
}

}  // namespace

Handle ConvertCalcToFormula(Handle settings, int16_t targetSheet, int16_t) {
    if (!settings) return nullptr;
    Record r;
    const Size size = GetHandleSize(settings);
    // With a size of 0 or less the bytes stay empty, kind reads as 0 and the default case is
    // taken.
    if (size > 0) r.bytes.assign(reinterpret_cast<uint8_t*>(*settings), reinterpret_cast<uint8_t*>(*settings) + size);
    Writer w{{}, targetSheet};
    w.out.Short(kFormulaStart, 255);
    const int16_t flags = r.I16(0);
    const int16_t kind = r.I16(2);
    // Read before the kind is looked at. Kinds 14-17 use offset 12 as a flag and 14 as the start
    // of a number, and the fills start a number at 12, so those cases must not call source().
    const int16_t sheet = r.I16(12);
    const int16_t column = r.I16(14);
    auto source = [&] { w.Column(sheet, column); };
    auto call1 = [&](int16_t code) {
        w.CallStart(code);
        source();
        w.CallEnd(code, 1);
    };
    switch (kind) {
    case 1: {
        int16_t op1, display1, op2, display2;
        Relation(r.I16(32), &op1, &display1);
        // 0 means there is no second condition. Any other value outside 1-6 keeps the second
        // condition but reuses the first one's relation.
        const int16_t second = r.I16(42);
        if (second >= 1 && second <= 6) Relation(second, &op2, &display2);
        else op2 = op1, display2 = display1;
        w.CallStart(kFnFilter);
        source();
        w.Display(display1);
        w.Number(r.F64(34));
        w.out.Short(kFormulaBinaryOp, op1);
        if (second != 0) {
            w.Display(flags & 0x8 ? 59 : 57);
            source();
            w.Display(display2);
            w.Number(r.F64(44));
            w.out.Short(kFormulaBinaryOp, op2);
            // Both comparisons are complete by now, so this operator joins their two results. For
            // relations 2 and 4 the operators come in the order greater, less, then and/or.
            w.out.Short(kFormulaBinaryOp, flags & 0x8 ? kOpOr : kOpAnd);
        }
        w.Comma();
        source();
        int16_t count = 2;
        // A non-zero word here adds the number at 24 as a third argument, and count has to follow.
        if (r.I16(22) != 0) {
            w.Comma();
            w.Number(r.F64(24));
            count = 3;
        }
        w.CallEnd(kFnFilter, count);
        break;
    }
    case 2: call1(kFnLn); break;
    case 3: call1(kFnLog10); break;
    case 4: call1(kFnExp); break;
    case 5:
    case 6: {
        const int16_t code = kind == 5 ? kFnSin : kFnCos;
        w.CallStart(code);
        source();
        w.Display(26);
        // The multiply token precedes the 180, so the product is formed first and then divided.
        w.out.Short(kFormulaHashConstant, 66);
        w.out.Short(kFormulaBinaryOp, kOpMultiply);
        w.Display(29);
        w.Number(180);
        w.out.Short(kFormulaBinaryOp, kOpDivide);
        w.CallEnd(code, 1);
        break;
    }
    case 7: call1(kFnRunningSum); break;
    case 8:
        source();
        w.Display(54);
        w.out.Short(kFormulaUnaryOp, kOpPercent);
        break;
    case 9: call1(kFnZScore); break;
    case 10: call1(kFnFreq); break;
    case 11: call1(kFnDiff); break;
    case 12:
        source();
        w.Display(55);
        w.Number(r.F64(22));
        w.out.Short(kFormulaBinaryOp, kOpPower);
        break;
    case 13:
    case 22: {
        const int16_t code = kind == 13 ? kFnSmooth : kFnMod;
        w.CallStart(code);
        source();
        w.Comma();
        w.Number(r.F64(22));
        w.CallEnd(code, 2);
        break;
    }
    case 14:
    case 15:
    case 16:
    case 17: {
        static const int16_t kOps[] = {kOpAdd, kOpSubtract, kOpMultiply, kOpDivide};
        static const int16_t kDisplays[] = {24, 25, 26, 29};
        const int16_t op = kOps[kind - 14];
        const int16_t count = r.Entries(r.I16(22));
        w.Column(r.I16(24), r.I16(26));
        // A non-zero word at 12 makes the number at 14 the second operand, in place of further
        // columns.
        if (r.I16(12) != 0) {
            w.Display(kDisplays[kind - 14]);
            w.Number(r.F64(14));
            w.out.Short(kFormulaBinaryOp, op);
        } else {
            // count includes the column already written as entry 0, so a count of 0 or 1 leaves
            // that column alone. Three columns under kind 15 give a, b, subtract, c, subtract,
            // which is (a - b) - c.
            for (int16_t i = 1; i < count; ++i) {
                w.Display(kDisplays[kind - 14]);
                w.Column(r.I16(32), r.I16(26 + 8 * i));
                w.out.Short(kFormulaBinaryOp, op);
            }
        }
        break;
    }
    case 18:
    case 19: {
        const int16_t unit = r.I16(30);
        // This check also keeps the unit constant computed below within 24 to 36.
        if (kind == 19 && (unit < 1 || unit > 7)) return nullptr;
        w.CallStart(kFnFill);
        w.out.Number(kind == 19 ? kOperandDate : kOperandNumber, r.F64(12));
        w.Comma();
        w.Number(r.F64(20));
        w.Comma();
        w.Number(r.I16(28));
        if (kind == 19) {
            w.Comma();
            // Units 1-7 become the even constants 24 to 36; unit 3 gives 28.
            w.out.Short(kFormulaHashConstant, static_cast<int16_t>(22 + 2 * unit));
        }
        w.CallEnd(kFnFill, kind == 19 ? 4 : 3);
        break;
    }
    case 20:
        w.CallStart(kFnFreq);
        source();
        w.Comma();
        w.Column(r.I16(20), r.I16(22));
        w.Comma();
        // The frequency option as the direction number the frequency function reads (1 or 0), not the
        // placeholder constants older versions wrote, which have no value.
        w.Number(flags & 0x10 ? 1 : 0);
        w.CallEnd(kFnFreq, 3);
        break;
    case 21: call1(kFnSqrt); break;
    case 23:
    case 24:
    case 25:
    case 26:
    case 27:
    case 28: {
        // Relies on the six function codes being consecutive from kFnAvg in this order: kind 25
        // gives kFnAvg + 2.
        const int16_t code = static_cast<int16_t>(kind - 23 + kFnAvg);   // avg, tavg, med, tmed, std, tstd
        const int16_t count = r.Entries(r.I16(22));
        w.CallStart(code);
        for (int16_t i = 0; i < count; ++i) {
            if (i > 0) w.Comma();
            w.Column(r.I16(24), r.I16(26 + 8 * i));
        }
        w.CallEnd(code, count);
        break;
    }
    default: break;
    }
    // An unknown kind arrives here with nothing but the start token written.
    w.out.Short(kFormulaAssign, 0);
    w.out.EndWord(kFormulaEndWord);
    return w.out.ToHandle();
}
