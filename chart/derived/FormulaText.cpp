// FormulaText.cpp - the formula text appenders.
#include "chart/derived/FormulaText.h"

#include "chart/derived/Curves.h"
#include "core/NumberFormat.h"
#include "core/ResourceStrings.h"

#include <algorithm>
#include <cmath>
#include <cstring>

// Builds the text shown for a fitted curve: its equation, then its goodness of fit, or a message
// where the family has no equation to give. The Calc functions chain calls on a Text, which
// appends resource words, formatted numbers and single characters to the context's buffer and
// turns into a no-op after the first failure. End must close the chain, as it adds the terminating
// zero and hands back the status.
OSErr TackOnFormulaString(FillHandleRec* buffer, const char* text)
{
    return FillHandle(buffer, text, int32_t(std::strlen(text)));
}

OSErr TackOnFormulaChar(FillHandleRec* buffer, char character)
{
    return FillHandle(buffer, &character, 1);
}

// Closes the text. TackOnFormulaString leaves out its argument's own zero so that pieces join up,
// hence this separate step.
OSErr TackOnFormulaNull(FillHandleRec* buffer)
{
    return TackOnFormulaChar(buffer, '\0');
}

void TackOnCurveValue(char* area, int16_t* length, double value, int16_t format)
{
    // area must hold 256 bytes. The position is clamped to 0..255, so from 250 at most 5
    // characters are copied and the zero lands on byte 255 at the latest.
    const int16_t at = *length < 0 ? 0 : *length > 255 ? 255 : *length;
    char text[256] = {};
    NewFormatANumber(&value, text, CellFormat(format), 0, nullptr);
    // The number's text goes in only as far as the 256-byte area holds it with its zero.
    const size_t n = std::min<size_t>(std::strlen(text), size_t(255 - at));
    std::memcpy(area + at, text, n);
    area[at + n] = '\0';
    *length = int16_t(at + n);
}

OSErr TackOnFormulaValue(FillHandleRec* buffer, double value, int16_t format, int16_t digits)
{
    // Apart from the power format, the caller's format is replaced by one chosen from digits: 0
    // gives format 0, another value gives the scientific format plus its low byte.
    if (format != kFormulaPowerFormat)
        format = digits != 0 ? int16_t(kFormulaScientificFormat + (digits & 0xFF)) : 0;
    char area[256] = {};
    int16_t length = 0;
    TackOnCurveValue(area, &length, value, format);
    return FillHandle(buffer, area, length);
}

// ---- The formula texts of the fit families ------------------------------------------------------------------

namespace {

// The items of 'STR#' 3100 the texts take; a pair gives the item for y as a function of x, then for x of y.
struct Word {
    int16_t yOfX, xOfY;
};
constexpr Word kNoEquation{1, 1};
constexpr Word kEquationStart{2, 23};
constexpr Word kBeforePower{3, 24};
constexpr Word kBetweenTerms{4, 4};
constexpr Word kFirstPower{5, 25};
constexpr Word kLogBetween{6, 26};
constexpr Word kLogImpossible{7, 27};
constexpr Word kGoodness{8, 8};
constexpr Word kLinearBetween{9, 28};
constexpr Word kExpFactor{10, 10};
constexpr Word kExpAfter{11, 29};
constexpr Word kExpImpossible{12, 30};
constexpr Word kPowerBefore{13, 31};
constexpr Word kPowerAfter{14, 14};
constexpr Word kPowerImpossible{15, 32};
constexpr Word kGoodnessPower{16, 16};
constexpr Word kGoodnessValue{17, 17};
constexpr Word kExpExponent{34, 34};
constexpr Word kPowerStart{35, 35};
constexpr Word kPowerSecond{36, 36};

// |a| from which an exponential's factor e^a is not written out: e^228 is near the largest double's
// square root, where the factor's text loses its meaning.
constexpr double kExpFactorLimit = 228;

constexpr char kLineBreak = 13;

// Appends in order, stopping at the first failure; its status is kept.
class Text {
public:
    explicit Text(CurveContextRec* context) : context_(context) {}
    Text& Add(Word word)
    {
        if (status_ == 0) {
            unsigned char s[256] = {};
            // A nonzero direction takes the item for y as a function of x. The string arrives with
            // its length in byte 0, so the text is copied from byte 1 into a zeroed array, where
            // even 255 characters stay terminated.
            QVGetIndString(s, kCurveStrings, context_->info.direction != 0 ? word.yOfX : word.xOfY);
            char c[256] = {};
            std::memcpy(c, s + 1, s[0]);
            status_ = TackOnFormulaString(&context_->text, c);
        }
        return *this;
    }
    Text& Number(double value)
    {
        if (status_ == 0)
            status_ = TackOnFormulaValue(&context_->text, value, 0, context_->info.digits);
        return *this;
    }
    Text& Power(int k)
    {
        // The power format passes through TackOnFormulaValue unchanged, so digits has no effect on
        // an exponent.
        if (status_ == 0)
            status_ = TackOnFormulaValue(&context_->text, double(k), kFormulaPowerFormat, context_->info.digits);
        return *this;
    }
    Text& Char(char c)
    {
        if (status_ == 0)
            status_ = TackOnFormulaChar(&context_->text, c);
        return *this;
    }
    OSErr End()
    {
        if (status_ == 0)
            status_ = TackOnFormulaNull(&context_->text);
        return status_;
    }

private:
    CurveContextRec* context_;
    OSErr status_ = 0;
};

// b slope, a intercept and R^2 of a line block.
double B(const double* block) { return block[0]; }
double A(const double* block) { return block[1]; }
double R2(const double* block) { return block[3]; }

}  // namespace

OSErr CalcLinearFormula(CurveContextRec* context, const double* block)
{
    // Unlike the exponential, logarithmic and power families, this one does not test block, which
    // must point to at least four doubles.
    return Text(context)
        .Add(kEquationStart).Number(B(block)).Add(kLinearBetween).Number(A(block)).Char(kLineBreak)
        .Add(kGoodness).Number(R2(block))
        .End();
}

OSErr CalcPolynomialFormula(CurveContextRec* context, const double* coefficients, const double* goodness)
{
    const int16_t degree = context->info.degree;
    Text text(context);
    text.Add(kEquationStart);
    // Runs from the highest power down to 2; powers 1 and 0 have their own wording and follow the
    // loop. The degree must be at least 1, because coefficients[1] is read regardless.
    for (int k = degree; k >= 2; --k)
        text.Number(coefficients[k]).Add(kBeforePower).Power(k).Add(kBetweenTerms);
    text.Number(coefficients[1]).Add(kFirstPower).Add(kBetweenTerms).Number(coefficients[0]).Char(kLineBreak);
    // goodness needs degree + 1 values, one for each power down to 0; commas separate them and
    // none follows the last.
    for (int k = degree; k >= 0; --k) {
        text.Add(kGoodnessPower).Power(k).Add(kGoodnessValue).Number(goodness[k]);
        if (k > 0)
            text.Char(',');
    }
    return text.End();
}

OSErr CalcExponentialFormula(CurveContextRec* context, const double* block)
{
    if (context->yNonPositive || !block)
        return Text(context).Add(kExpImpossible).End();
    Text text(context);
    const double a = A(block);
    // The intercept is the factor's logarithm: a = 2 is written as 7.389. From 228 up in size, a
    // is written inside the exponent instead; a NaN also takes that branch, since its comparison
    // is false.
    if (std::fabs(a) < kExpFactorLimit)
        text.Add(kEquationStart).Number(std::exp(a)).Add(kExpFactor).Number(B(block)).Add(kExpAfter);
    else
        text.Add(kEquationStart).Add(kExpExponent).Number(a).Add(kBetweenTerms).Number(B(block)).Add(kExpAfter);
    return text.Char(kLineBreak).Add(kGoodness).Number(R2(block)).End();
}

OSErr CalcLogarithmicFormula(CurveContextRec* context, const double* block)
{
    if (context->xNonPositive || !block)
        return Text(context).Add(kLogImpossible).End();
    return Text(context)
        .Add(kEquationStart).Number(B(block)).Add(kLogBetween).Number(A(block)).Char(kLineBreak)
        .Add(kGoodness).Number(R2(block))
        .End();
}

OSErr CalcPowerFormula(CurveContextRec* context, const double* block)
{
    // Both axes must be positive here, while the exponential family tests y alone and the
    // logarithmic one x alone.
    if (context->xNonPositive || context->yNonPositive || !block)
        return Text(context).Add(kPowerImpossible).End();
    return Text(context)
        .Add(kEquationStart).Add(kPowerStart).Add(kPowerBefore).Number(B(block)).Add(kPowerAfter).Char(',')
        .Char(kLineBreak)
        .Add(kPowerSecond).Number(A(block)).Add(kPowerAfter).Char(kLineBreak)
        .Add(kGoodness).Number(R2(block))
        .End();
}

// The second parameter is ignored, so null may be passed for it.
OSErr CalcSplineFormula(CurveContextRec* context, const double*)
{
    return Text(context).Add(kNoEquation).End();
}
