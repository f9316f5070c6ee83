// PDFWriter.cpp - the PDF document: objects, pages, cross-reference table; colour spaces, functions,
// shadings, patterns, images and transparency forms made from Quartz objects.
#include "toolbox/quartz/PDFWriter.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>

namespace pdf {

namespace {

// It is also the size from which Write skips the buffer. As the buffer is emptied on reaching it
// and takes only smaller pieces, it stays under twice this size.
constexpr size_t kFlushAt = 1 << 16;     // bytes buffered before they go to the consumer
constexpr int kSamples = 256;            // samples of a one-input sampled function
// Measured on outputs in 0..1, so it is far below one step of an 8-bit colour (1/255, about
// 0.004).
constexpr double kLinearTolerance = 1e-4;

// ColorSpaceRef asks for a name only when ColorSpace gave 0, so ICC and DeviceN spaces do not
// reach the default; it answers for RGB.
const char* DeviceName(SpaceKind kind)
{
    switch (kind) {
    case SpaceKind::Gray: return "/DeviceGray";
    case SpaceKind::CMYK: return "/DeviceCMYK";
    case SpaceKind::Pattern: return "/Pattern";
    default: return "/DeviceRGB";
    }
}

// Entries go through Num and so carry at most 4 decimals: {0, 0.5, 1} gives "[0 0.5 1]", and no
// values give "[]".
std::string Array(const std::vector<double>& values)
{
    std::string s = "[";
    for (size_t i = 0; i < values.size(); ++i) {
        if (i)
            s += ' ';
        Num(s, values[i]);
    }
    return s + "]";
}

// Evaluates all of f's outputs but answers only count of them from first on, which is how Shading
// splits colour from alpha. f may write at most 33 values, and first + count must stay within
// them. The clamp to 0..1 is what lets Function store results as 16-bit fractions.
std::vector<double> Sample(const CGFunction& f, const std::vector<double>& in, size_t first, size_t count)
{
    CGFloat out[33] = {};
    f.Evaluate(in.data(), out);
    std::vector<double> v(count);
    for (size_t i = 0; i < count; ++i)
        v[i] = std::clamp(out[first + i], 0.0, 1.0);
    return v;
}

// round(v) without the library's call (a page states a number for every point): exact for every finite
// double, but for the sign of a zero.
double Nearest(double v)
{
    // The negated test also catches NaN, which is returned as it is, and keeps the cast to int64_t
    // below within range.
    if (!(std::fabs(v) < 4503599627370496.0))   // 2^52 and beyond: v is a whole number
        return v;
    const double t = static_cast<double>(static_cast<int64_t>(v));   // toward zero, exact
    const double d = v - t;                                           // exact
    // Halves go away from zero: -2.5 gives t = -2 and d = -0.5, so -3.
    return d >= 0.5 ? t + 1 : d <= -0.5 ? t - 1 : t;
}

// |v| in whole ten-thousandths, correctly rounded from v's exact value with halves to even (as to_chars
// rounds to 4 decimals), for |v| x 10^4 below 10^10; false beyond. Content streams carry a number or two for
// every glyph and path point, so this is done in doubles and integers: for |v| < 1e6 the product
// |v| x 10^4 is within 1.2e-6 of its exact value, so unless its fraction lies within 1e-5 of a half,
// rounding the product gives the same 4 decimals as rounding the exact value. Near a half the product's
// rounding error is taken exactly (a fused multiply-add) and compared with the distance to the half.
bool TenThousandths(double v, uint64_t& n)
{
    const double a = std::fabs(v);
    const double scaled = a * 10000.0;
    // Written as a negation so that NaN answers false too. The limit means |v| below a million.
    if (!(scaled < 1e10))
        return false;
    const double whole = static_cast<double>(static_cast<int64_t>(scaled));   // its floor
    const double fraction = scaled - whole;   // exact: the product's bits below the units
    if (std::fabs(fraction - 0.5) > 1e-5) {
        n = static_cast<uint64_t>(static_cast<int64_t>(whole)) + (fraction > 0.5 ? 1 : 0);
        return true;
    }
    // a x 10^4 = scaled + error exactly; fraction - 0.5 is exact (the two lie within a factor of two), and
    // their sum rounded keeps the sign of the exact sum.
    const double error = std::fma(a, 10000.0, -scaled);
    // Two exact ties show the rule: 0.03125 scales to 312.5 and stays at the even 312 (0.0312),
    // while 0.09375 scales to 937.5 and goes from the odd 937 to 938 (0.0938).
    const double above = (fraction - 0.5) + error;
    n = static_cast<uint64_t>(static_cast<int64_t>(whole));
    if (above > 0 || (above == 0 && n % 2 == 1))
        ++n;
    return true;
}

}  // namespace

// Tries three ways, cheapest first: a whole number, then ten-thousandths as an integer, then the
// library for what is too large for that. 12.34567 takes the second: n is 123457, written as
// "12.3457". No terminating zero is written; the caller uses the returned end.
char* NumTo(char* to, double v)
{
    // PDF has no notation for infinity or NaN, so both are written as 0.
    if (!std::isfinite(v))
        v = 0;
    const double r = Nearest(v);
    // A value this near a whole number would round to it at 4 decimals anyway: 2.99997 gives "3".
    // Going through an integer also turns -0.00001 into "0" and not "-0". The 1e15 bound keeps the
    // cast within long long.
    if (std::fabs(v - r) < 5e-5 && std::fabs(r) < 1e15)
        return std::to_chars(to, to + kNumChars, static_cast<long long>(r)).ptr;
    uint64_t n;
    if (TenThousandths(v, n)) {
        if (v < 0)
            *to++ = '-';
        // One place less is offered because the sign may already have taken one.
        to = std::to_chars(to, to + kNumChars - 1, n / 10000).ptr;
        const uint32_t decimals = static_cast<uint32_t>(n % 10000);
        if (decimals == 0)
            return to;
        // The four decimals by pairs of digits, the trailing zeros left off (decimals is not 0).
        static constexpr struct Pairs {
            // The digits "00" to "99" end to end, built at compile time; the pair for k starts at
            // 2 * k.
            char digits[200];
            constexpr Pairs() : digits()
            {
                for (int i = 0; i < 100; ++i)
                    digits[2 * i] = char('0' + i / 10), digits[2 * i + 1] = char('0' + i % 10);
            }
        } kPairs;
        char four[4];
        // Leading zeros must survive here: for 12.05 decimals is 500, the pairs are "05" and "00",
        // and trimming "0500" leaves "05".
        std::memcpy(four, kPairs.digits + 2 * (decimals / 100), 2);
        std::memcpy(four + 2, kPairs.digits + 2 * (decimals % 100), 2);
        size_t digits = 4;
        while (four[digits - 1] == '0')
            --digits;
        *to++ = '.';
        std::memcpy(to, four, digits);
        return to + digits;
    }
    // Reached by fractions from a million up and by whole numbers from 1e15. 1234567.5 comes out
    // as "1234567.5000" and is trimmed to "1234567.5".
    char* end = std::to_chars(to, to + kNumChars, v, std::chars_format::fixed, 4).ptr;
    while (end > to && end[-1] == '0')
        --end;
    // The zero trimming stops at the point, so the zeros of a large whole number are kept and just
    // the bare point is removed here.
    if (end > to && end[-1] == '.')
        --end;
    return end;
}

// The branches must stay the same as NumTo's, in the same order, or a caller would reckon with a
// value other than the one in the file. For 0.33333 n is 3333 and the answer is 0.3333.
double NumValue(double v)
{
    // NumTo's cases. A whole number is written as such. Otherwise the common case writes n / 10^4 for a whole
    // n below 10^10: n and 10^4 are exact doubles, and their quotient rounded once is the double nearest the
    // decimal written, which is what reading it gives. The rest are read back from their characters.
    if (!std::isfinite(v))
        v = 0;
    const double r = Nearest(v);
    if (std::fabs(v - r) < 5e-5 && std::fabs(r) < 1e15)
        return static_cast<double>(static_cast<long long>(r));
    uint64_t n;
    if (TenThousandths(v, n)) {
        const double q = static_cast<double>(static_cast<int64_t>(n)) / 10000.0;
        return v < 0 ? -q : q;
    }
    char digits[kNumChars + 1];
    *NumTo(digits, v) = '\0';
    return std::strtod(digits, nullptr);
}

void Num(std::string& out, double v)
{
    // Needs no terminator and no allocation of its own: kNumChars covers the longest number NumTo
    // can write.
    char buf[kNumChars];
    out.append(buf, NumTo(buf, v));
}

std::string Num(double v)
{
    std::string s;
    Num(s, v);
    return s;
}

// Works byte by byte, so a UTF-8 character becomes several escapes. "Spot Red" gives
// "/Spot#20Red".
std::string Name(const std::string& name)
{
    std::string s = "/";
    for (unsigned char ch : name) {
        // The range test must come before strchr, which would find a zero byte as the end of its
        // string and so report a match.
        bool regular = ch > 32 && ch < 127 && !strchr("()<>[]{}/%#", ch);
        if (regular) {
            s += static_cast<char>(ch);
        } else {
            char hex[4];
            snprintf(hex, sizeof hex, "#%02X", ch);
            s += hex;
        }
    }
    return s;
}

// Reads the maps as they stand, so it belongs after the drawing that fills them. Categories with
// no entry are left out, and the maps' name order makes the output the same for the same content.
std::string Canvas::Resources() const
{
    std::string s = "<<";
    auto group = [&](const char* key, const std::map<std::string, int>& m) {
        if (m.empty())
            return;
        s += key;
        s += " <<";
        for (const auto& [name, obj] : m)
            s += " /" + name + " " + std::to_string(obj) + " 0 R";
        s += " >>";
    };
    group(" /ExtGState", extGStates);
    group(" /ColorSpace", colorSpaces);
    group(" /Pattern", patterns);
    group(" /Shading", shadings);
    group(" /XObject", xObjects);
    group(" /Font", fonts);
    return s + " >>";
}

Document::Document(CGDataConsumerRef consumer, FontEmbedding embedding)
    : consumer_(CGDataConsumerRetain(consumer)), embedding_(embedding)
{
    // These two must be the first objects made: AddPage and Close write the numbers 1 and 2
    // literally.
    NewObject();   // 1: catalog
    NewObject();   // 2: pages tree
    // The four bytes above 127 in the comment line mark the file as binary for programs that
    // transfer it. Version 1.4 is the first with the transparency used here (soft masks, /ca and
    // /CA).
    Write("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
}

Document::~Document()
{
    // Comes before the releases because closing still writes fonts, which need their faces, and
    // still calls the consumer. After an earlier Close it returns at once.
    Close();
    for (auto& [face, font] : fonts_)
        hb_face_destroy(font.face);
    for (CGColorSpaceRef s : keptSpaces_)
        CGColorSpaceRelease(s);
    for (CGImageRef i : keptImages_)
        CGImageRelease(i);
    for (CGPatternRef p : keptPatterns_)
        CGPatternRelease(p);
    CGDataConsumerRelease(consumer_);
}

void Document::Write(const void* data, size_t size)
{
    if (error_ != noErr || closed_)
        return;
    // Flushing first keeps the bytes in order; the error is then tested again because that flush
    // may itself have failed.
    if (size >= kFlushAt) {
        // A page's content stream or an image: straight to the consumer after what is buffered, not copied.
        Flush();
        if (error_ != noErr)
            return;
        if (consumer_->callbacks.putBytes(consumer_->info, data, size) != size)
            error_ = ioErr;   // the consumer took fewer bytes than given
        // written_ plus the buffer's size is the position in the file, which cross-reference
        // offsets are taken from, so bytes that bypass the buffer must be counted here too.
        written_ += size;
        return;
    }
    buffer_.append(static_cast<const char*>(data), size);
    if (buffer_.size() >= kFlushAt)
        Flush();
}

void Document::Flush()
{
    if (error_ != noErr || buffer_.empty())
        return;
    size_t n = consumer_->callbacks.putBytes(consumer_->info, buffer_.data(), buffer_.size());
    if (n != buffer_.size())
        error_ = ioErr;   // the consumer took fewer bytes than given
    // Counting the bytes and clearing the buffer go together, so the sum of written_ and the
    // buffer's size is the same before and after a flush.
    written_ += buffer_.size();
    buffer_.clear();
}

void Document::BeginObject(int number)
{
    // Taken before the header is written, since the table must point at the object's number. With
    // 65600 bytes handed on and 120 buffered the offset is 65720. Objects cannot nest, so whatever
    // an object refers to is either written before this call or only reserved by NewObject.
    offsets_[static_cast<size_t>(number - 1)] = static_cast<long>(written_ + buffer_.size());
    Write(std::to_string(number) + " 0 obj\n");
}

// dict is the inside of the dictionary, without its brackets. /Length counts the data alone, not
// the newline put before endstream.
void Document::WriteStreamObject(int number, const std::string& dict, const std::string& data)
{
    BeginObject(number);
    Write("<< " + dict + " /Length " + std::to_string(data.size()) + " >>\nstream\n");
    Write(data);
    Write("\nendstream");
    EndObject();
}

void Document::WriteStreamObject(int number, const std::string& dict, const std::vector<std::string>& parts,
                                 const std::string& data)
{
    // /Length stands before the data, so the sizes are summed first; the parts are then written
    // one by one without being joined.
    size_t length = data.size();
    for (const std::string& part : parts)
        length += part.size();
    BeginObject(number);
    Write("<< " + dict + " /Length " + std::to_string(length) + " >>\nstream\n");
    for (const std::string& part : parts)
        Write(part);
    Write(data);
    Write("\nendstream");
    EndObject();
}

void Document::AddPage(const CGRect& box, const Canvas& canvas)
{
    int contents = NewObject();
    WriteStreamObject(contents, "", canvas.parts, canvas.content);
    int page = NewObject();
    BeginObject(page);
    // The media box is given by two corners, not origin and size: origin (10, 20) with size 100 x
    // 200 gives [10 20 110 220]. The parent, object 2, is written in Close, when all pages are
    // known.
    Write("<< /Type /Page /Parent 2 0 R /MediaBox "
          + Array({box.origin.x, box.origin.y, box.origin.x + box.size.width, box.origin.y + box.size.height})
          + " /Resources " + canvas.Resources() + " /Contents " + std::to_string(contents) + " 0 R >>");
    EndObject();
    pages_.push_back(page);
}

// The order matters: every object has to be written before the table that lists its offset, and
// the table before the trailer. A second call writes nothing and answers the same status.
OSStatus Document::Close()
{
    if (closed_)
        return error_;
    WriteFonts();
    BeginObject(2);
    std::string kids;
    for (int p : pages_)
        kids += std::to_string(p) + " 0 R ";
    Write("<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pages_.size()) + " >>");
    EndObject();
    BeginObject(1);
    Write("<< /Type /Catalog /Pages 2 0 R >>");
    EndObject();
    int info = NewObject();
    BeginObject(info);
    Write("<< /Producer (Corvantine) >>");
    EndObject();
    // Kept before the table goes out, because startxref must give the table's own position.
    long xref = static_cast<long>(written_ + buffer_.size());
    // Entry 0 is the head of the free list and has no place in offsets_, hence the + 1;
    // offsets_[i] belongs to object i + 1.
    std::string table = "xref\n0 " + std::to_string(offsets_.size() + 1) + "\n0000000000 65535 f \n";
    for (long off : offsets_) {
        char line[32];
        if (off < 0)
            snprintf(line, sizeof line, "0000000000 65535 f \n");   // reserved but never written
        else
            snprintf(line, sizeof line, "%010ld 00000 n \n", off);
        table += line;
    }
    Write(table);
    Write("trailer\n<< /Size " + std::to_string(offsets_.size() + 1) + " /Root 1 0 R /Info "
          + std::to_string(info) + " 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n");
    Flush();
    // Set last, since Write drops everything once it is true.
    closed_ = true;
    return error_;
}

// ---- Colour spaces and functions ---------------------------------------------------------------------
int Document::Function(const CGFunction& f, size_t first, size_t outputs, size_t inputs)
{
    // Turns outputs first to first + outputs - 1 of f into one PDF function object, so the colour
    // and alpha of a single CGFunction can become two. A function without a domain is taken over
    // 0..1 for each input.
    std::vector<double> domain;
    for (size_t i = 0; i < inputs; ++i) {
        domain.push_back(f.domain.empty() ? 0 : f.domain[2 * i]);
        domain.push_back(f.domain.empty() ? 1 : f.domain[2 * i + 1]);
    }
    int obj = NewObject();
    if (inputs == 1) {
        // A straight line from C0 to C1 is written as an exponential function (exact and small).
        auto at = [&](double t) { return Sample(f, {domain[0] + t * (domain[1] - domain[0])}, first, outputs); };
        std::vector<double> c0 = at(0), c1 = at(1);
        bool linear = true;
        // Compares with the straight line after clamping. A ramp from 0 to 2 clamps to 1 at its
        // end, gives 0.5 where the line has 0.25, and so goes to the sampled form.
        for (double t : {0.25, 0.5, 0.75}) {
            std::vector<double> m = at(t);
            for (size_t i = 0; i < outputs; ++i)
                linear = linear && std::fabs(m[i] - (c0[i] + t * (c1[i] - c0[i]))) < kLinearTolerance;
        }
        if (linear) {
            BeginObject(obj);
            Write("<< /FunctionType 2 /Domain " + Array(domain) + " /C0 " + Array(c0) + " /C1 " + Array(c1)
                  + " /N 1 >>");
            EndObject();
            return obj;
        }
    }
    // Sampled: a grid of size^inputs points, 16 bits per output.
    size_t size = inputs == 1 ? kSamples : inputs == 2 ? 17 : inputs <= 4 ? 5 : 2;
    size_t points = 1;
    for (size_t i = 0; i < inputs; ++i)
        points *= size;
    std::string data;
    data.reserve(points * outputs * 2);
    std::vector<double> in(inputs);
    for (size_t p = 0; p < points; ++p) {
        // p is read as a number in base size, one digit per input. With two inputs p = 20 has
        // digits 3 and 1, so the first input is 3/16 and the second 1/16 along its domain.
        // Dividing by size - 1 puts the last point on the domain's end.
        size_t rest = p;   // the first input varies fastest
        for (size_t i = 0; i < inputs; ++i, rest /= size)
            in[i] = domain[2 * i] + (domain[2 * i + 1] - domain[2 * i]) * double(rest % size) / double(size - 1);
        for (double v : Sample(f, in, first, outputs)) {
            // High byte first, as PDF reads samples: 0.5 becomes 32768, the bytes 80 00 in hex.
            auto q = static_cast<uint16_t>(std::lround(v * 65535));
            data += static_cast<char>(q >> 8);
            data += static_cast<char>(q & 0xFF);
        }
    }
    std::vector<double> range;
    // Matches the clamp in Sample; with no /Decode entry, sample values 0 to 65535 map onto this
    // range.
    for (size_t i = 0; i < outputs; ++i)
        range.insert(range.end(), {0, 1});
    std::string sizes = "[";
    for (size_t i = 0; i < inputs; ++i)
        sizes += std::to_string(size) + (i + 1 < inputs ? " " : "");
    WriteStreamObject(obj, "/FunctionType 0 /Domain " + Array(domain) + " /Range " + Array(range) + " /Size "
                      + sizes + "] /BitsPerSample 16", data);
    return obj;
}

std::string Document::ColorSpaceRef(const CGColorSpace* space)
{
    int obj = ColorSpace(space);
    return obj ? std::to_string(obj) + " 0 R" : DeviceName(space->kind);
}

int Document::ColorSpace(const CGColorSpace* space)
{
    // The other kinds need no object, and 0 is free to say so because object numbers start at 1.
    if (space->kind != SpaceKind::ICC && space->kind != SpaceKind::DeviceN)
        return 0;
    if (auto it = spaces_.find(space); it != spaces_.end())
        return it->second;
    int obj = 0;
    if (space->kind == SpaceKind::ICC) {
        // The first call is made for the size alone, the second fills the string.
        std::string bytes(CMCopyProfileData(space->profile, nullptr, 0), '\0');
        CMCopyProfileData(space->profile, bytes.data(), bytes.size());
        int stream = NewObject();
        // For readers that do not use the profile; chosen by component count, with RGB for
        // anything but 1 or 4.
        const char* alt = space->components == 1 ? "/DeviceGray" : space->components == 4 ? "/DeviceCMYK"
                                                                                          : "/DeviceRGB";
        WriteStreamObject(stream, "/N " + std::to_string(space->components) + " /Alternate " + alt, bytes);
        obj = NewObject();
        BeginObject(obj);
        Write("[/ICCBased " + std::to_string(stream) + " 0 R]");
        EndObject();
    } else {
        // Both calls may write objects of their own, the first even by coming back to ColorSpace
        // for an ICC alternate, so they must finish before BeginObject(obj).
        std::string alt = ColorSpaceRef(space->alternate);
        int tint = Function(*space->tint, 0, space->alternate->components, space->components);
        obj = NewObject();
        BeginObject(obj);
        // One colorant is a Separation, which takes a single name; several need DeviceN, which
        // takes an array of names.
        if (space->components == 1) {
            Write("[/Separation " + Name(space->colorants[0]) + " " + alt + " " + std::to_string(tint) + " 0 R]");
        } else {
            std::string names;
            for (const std::string& n : space->colorants)
                names += Name(n) + " ";
            Write("[/DeviceN [" + names + "] " + alt + " " + std::to_string(tint) + " 0 R]");
        }
        EndObject();
    }
    spaces_[space] = obj;
    // The cache is keyed by address. Without this reference a freed space's address could be used
    // again for a different one, which would then get the wrong object. Images and patterns are
    // kept for the same reason.
    keptSpaces_.push_back(CGColorSpaceRetain(const_cast<CGColorSpace*>(space)));
    return obj;
}

int Document::ExtGState(double fillAlpha, double strokeAlpha)
{
    // Matched on the exact doubles, so two alphas that differ only past the fourth decimal get
    // separate objects with the same text.
    auto key = std::make_pair(fillAlpha, strokeAlpha);
    if (auto it = extGStates_.find(key); it != extGStates_.end())
        return it->second;
    int obj = NewObject();
    BeginObject(obj);
    Write("<< /Type /ExtGState /ca " + Num(fillAlpha) + " /CA " + Num(strokeAlpha) + " >>");
    EndObject();
    extGStates_[key] = obj;
    return obj;
}

// ---- Images, patterns, shadings ------------------------------------------------------------------------
int Document::Image(const CGImage& image)
{
    if (auto it = images_.find(&image); it != images_.end())
        return it->second;
    // Cairo must finish pending drawing before the pixels are read directly.
    cairo_surface_flush(image.surface);
    const uint8_t* px = cairo_image_surface_get_data(image.surface);
    int stride = cairo_image_surface_get_stride(image.surface);
    std::string rgb(image.width * image.height * 3, '\0'), alpha(image.width * image.height, '\0');
    char* out = rgb.data();
    char* outAlpha = alpha.data();
    for (size_t y = 0; y < image.height; ++y) {
        // Rows are found by stride, which may exceed width x 4; the output strings are packed
        // without padding.
        const auto* row = reinterpret_cast<const uint32_t*>(px + y * static_cast<size_t>(stride));
        for (size_t x = 0; x < image.width; ++x) {
            const uint32_t p = row[x], a = p >> 24;
            if (a == 255) {   // opaque: the colour as it stands
                *out++ = static_cast<char>((p >> 16) & 0xFF);
                *out++ = static_cast<char>((p >> 8) & 0xFF);
                *out++ = static_cast<char>(p & 0xFF);
            } else {
                for (int shift : {16, 8, 0}) {
                    // Cairo stores colour multiplied by alpha while a PDF image with a soft mask
                    // expects it plain, so it is divided out with rounding: v = 64 at a = 128
                    // gives (16320 + 64) / 128 = 128. Alpha 0 gives black and avoids the division.
                    const uint32_t v = (p >> shift) & 0xFF;
                    *out++ = static_cast<char>(a ? std::min<uint32_t>(255, (v * 255 + a / 2) / a) : 0);
                }
            }
            *outAlpha++ = static_cast<char>(a);
        }
    }
    std::string dims = "/Type /XObject /Subtype /Image /Width " + std::to_string(image.width) + " /Height "
                     + std::to_string(image.height) + " /BitsPerComponent 8";
    std::string smask;
    // The mask is a gray image of the same size, written before the image that names it.
    if (image.hasAlpha) {
        int mask = NewObject();
        WriteStreamObject(mask, dims + " /ColorSpace /DeviceGray", alpha);
        smask = " /SMask " + std::to_string(mask) + " 0 R";
    }
    int obj = NewObject();
    WriteStreamObject(obj, dims + " /ColorSpace /DeviceRGB" + smask
                      + (image.interpolate ? " /Interpolate true" : ""), rgb);
    images_[&image] = obj;
    keptImages_.push_back(CGImageRetain(const_cast<CGImage*>(&image)));
    return obj;
}

int Document::DrawIntoForm(std::string dictHead, const std::function<void(CGContextRef)>& draw, CGRect box)
{
    Canvas canvas;
    CGContextRef c = NewContext(NewPDFBackend(this, &canvas, box));
    draw(c);
    // The context draws into the local canvas, so it is released while that still exists and
    // before the content is read.
    CGContextRelease(c);
    // Numbered and begun after drawing, as draw may write images, fonts' references or colour
    // spaces into the same document.
    int obj = NewObject();
    WriteStreamObject(obj, dictHead + " /Resources " + canvas.Resources(), canvas.content);
    return obj;
}

int Document::Pattern(const CGPattern& pattern)
{
    if (auto it = patterns_.find(&pattern); it != patterns_.end())
        return it->second;
    const CGRect& b = pattern.bounds;
    const CGAffineTransform& m = pattern.matrix;
    // PaintType 1 means the cell sets its own colours, so its drawing is recorded as it stands.
    // The box is again two corners.
    std::string head = "/Type /Pattern /PatternType 1 /PaintType 1 /TilingType 1 /BBox "
        + Array({b.origin.x, b.origin.y, b.origin.x + b.size.width, b.origin.y + b.size.height}) + " /XStep "
        + Num(pattern.xStep) + " /YStep " + Num(pattern.yStep) + " /Matrix " + Array({m.a, m.b, m.c, m.d, m.tx, m.ty});
    int obj = DrawIntoForm(head, [&](CGContextRef c) { pattern.callbacks.drawPattern(pattern.info, c); },
                           pattern.bounds);
    patterns_[&pattern] = obj;
    keptPatterns_.push_back(CGPatternRetain(const_cast<CGPattern*>(&pattern)));
    return obj;
}

int Document::Shading(const CGShading& sh, int* alphaMask, double* constantAlpha)
{
    size_t n = sh.space->components;
    const CGFunction& f = *sh.function;
    // Shared by the colour shading and its alpha mask, so coordinates and extension agree and the
    // mask lines up with the colour.
    auto dict = [&](const std::string& space, int function) {
        std::string coords = sh.radial
            ? Array({sh.start.x, sh.start.y, sh.startRadius, sh.end.x, sh.end.y, sh.endRadius})
            : Array({sh.start.x, sh.start.y, sh.end.x, sh.end.y});
        return std::string("<< /ShadingType ") + (sh.radial ? "3" : "2") + " /ColorSpace " + space + " /Coords "
             + coords + " /Function " + std::to_string(function) + " 0 R /Extend [" + (sh.extendStart ? "true" : "false")
             + " " + (sh.extendEnd ? "true" : "false") + "] >>";
    };
    *alphaMask = 0;
    *constantAlpha = 1;
    // The alpha is output n, right after the n colour components: for RGB, output 3 of four.
    if (f.rangeDimension > n) {   // an alpha output after the colour
        std::vector<double> a;
        for (int i = 0; i <= 64; ++i)
            a.push_back(Sample(f, {i / 64.0}, n, 1)[0]);
        bool constant = std::all_of(a.begin(), a.end(), [&](double v) { return std::fabs(v - a[0]) < 1e-4; });
        if (constant) {
            *constantAlpha = a[0];
        } else {
            // Varying alpha: a luminosity soft mask painted with the same geometry in gray.
            int gray = NewObject();
            // Picks output n alone as a one-output function, which the gray shading then paints.
            int alphaFunction = Function(f, n, 1, 1);
            BeginObject(gray);
            Write(dict("/DeviceGray", alphaFunction));
            EndObject();
            int form = NewObject();
            // In a luminosity mask the painted brightness becomes the opacity, so gray 0.3 lets
            // 30% of the colour through. The form carries its own resources, where /A names the
            // gray shading.
            WriteStreamObject(form, "/Type /XObject /Subtype /Form /BBox [-100000 -100000 100000 100000] /Group << /S "
                              "/Transparency /CS /DeviceGray >> /Resources << /Shading << /A "
                              + std::to_string(gray) + " 0 R >> >>", "/A sh");
            *alphaMask = NewObject();
            BeginObject(*alphaMask);
            Write("<< /Type /ExtGState /SMask << /Type /Mask /S /Luminosity /G " + std::to_string(form) + " 0 R >> >>");
            EndObject();
        }
    }
    // The space and function are written out here, before the shading's object is begun. Shadings
    // are not cached: each call makes a new one.
    std::string space = ColorSpaceRef(sh.space);
    int function = Function(f, 0, n, 1);
    int obj = NewObject();
    BeginObject(obj);
    Write(dict(space, function));
    EndObject();
    return obj;
}

}  // namespace pdf
