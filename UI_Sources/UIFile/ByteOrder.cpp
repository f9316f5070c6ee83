// ByteOrder.cpp - conversion scopes, scalar reversal, the structure templates and the stored headers.
#include "UI_Sources/UIFile/ByteOrder.h"

#include "UI_Sources/UIFile/SwapSections.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int16_t kEnd = -162;
constexpr int16_t kPointCode = 1000;
constexpr int16_t kRectCode = 1001;

// The listed templates: id, then the template (size, pairs, end mark). Ids not listed have no members yet.
// clang-format off
constexpr int16_t kStructs[] = {
    -1, 8, 4, 1, 4, 1, kEnd,                                       // large point
    -2, 16, 4, 1, 4, 1, 4, 1, 4, 1, kEnd,                          // large rectangle (part 148)
    -3, 30, 10, 1, 10, 1, 10, 1, kEnd,                             // three extended values
    // graphic attributes (GraphicElement): the pen width at 6, the two shape sizes at 10 as a point
    -4, 30, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 1, 1, 1, 1, 1, kPointCode, 1, 1, 1, 1, 1, -5, 1,
        1, 1, 1, 1, 1, 1, 1, 1, kEnd,
    -5, 8, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, kEnd,               // shadow bytes of -4
    // text attributes (TextElement): font, number format, label text id, label table
    -6, 30, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 1, 2, 1, 4, 1, 1, 1, 1, 1, -7, 1,
        1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, kEnd,
    -7, 8, 1, 1, 1, 1, 4, 1, 1, 1, 1, 1, kEnd,                     // shadow bytes and format locale of -6
    -12, 58, 2, 1, 4, 1, -13, 1, -1, 1, kEnd,                      // general record (parts 1, 117)
    -13, 44, 10, 1, 10, 1, 4, 1, 4, 1, -2, 1, kEnd,
    -20, 182, -6, 1, 2, 1, 2, 1, 2, 1, 2, 1, 0, 128, -1, 1, -1, 1, kEnd,   // axis titles
    -42, 66, 2, 1, 10, 3, 2, 1, 10, 3, 2, 1, kEnd,                 // error-bar info (part 97)
    // error bars, second form (parts 110, 115): the members add up to 212; the last two are reached only
    // when more than 206 bytes are given
    -48, 206, -42, 1, -42, 1, -42, 1, 2, 1, 4, 1, 2, 1, 4, 1, 2, 1, kEnd,

    // Chart part records. Attributes are -4 (graphic) or -6 (text); a real is one 10-byte value.
    -9, 32, -4, 1, 2, 1, kEnd,                                     // area: attributes, shown word
    -10, 32, -4, 1, 2, 1, kEnd,                                    // box
    -11, 32, -4, 1, 2, 1, kEnd,                                    // line
    // axis: line attributes, flags, a word, omega, alpha, major step, minor count, break start, tick count,
    // 8 bytes, time units, in-use word, display scale and offset, label interval and format, break end,
    // thinning, first tick, a word, axis offset, break count, axis number, a word, the unreversed ends
    -14, 166, -4, 1, 4, 1, 4, 1, 10, 3, 2, 1, 10, 1, 2, 1, 1, 8, 2, 3, 10, 2, 2, 2, 10, 1, 2, 3, 4, 1,
        2, 3, 10, 2, kEnd,
    -15, 36, -4, 1, 4, 1, 2, 1, kEnd,                              // grid and ticks: style word, shown
    -16, 40, -6, 1, 2, 1, -1, 1, kEnd,                             // tick labels: shown, user offset
    -17, 38, -6, 1, 2, 1, 2, 3, kEnd,                              // symbol: option word, three words
    -18, 56, -6, 1, 2, 1, 4, 1, 1, 4, 4, 4, kEnd,                  // shown values, older layout
    -19, 40, -4, 1, 2, 1, 4, 1, 4, 1, kEnd,                        // pie top face: a word, explode
    -22, 44, -6, 1, 4, 1, 2, 1, -1, 1, kEnd,                       // legend label: a word, a value, a point
    -26, 12, 4, 3, kEnd,                                           // tick lengths
    -29, 8, 4, 2, kEnd,                                            // depth offsets
    -30, 4, 2, 2, kEnd,                                            // bar and category gaps
    -32, 14, 4, 1, 10, 1, kEnd,                                    // polar options: flags, start angle
    // legend info, 58-byte layout (the 62-byte one without the key height)
    -41, 58, -1, 1, -1, 1, -2, 1, 4, 1, 4, 1, 2, 1, 4, 1, 2, 4, 4, 1, kEnd,
    -43, 24, 4, 1, 2, 2, -1, 2, kEnd,                              // label info: flags, rotations, points
    -44, 18, 2, 5, 4, 2, kEnd,                                     // curve info
    -46, 8, 4, 1, 2, 2, kEnd,                                      // overlay info
    -55, 50, 4, 1, 2, 1, 10, 3, 2, 1, 10, 1, 2, 1, kEnd,           // free contour options
    -56, 56, 4, 14, kEnd,                                          // dirty flags, 56-byte layout
    -57, 6, 2, 1, 4, 1, kEnd,                                      // ternary options
    -60, 26, 4, 1, 2, 2, 4, 4, 2, 1, kEnd,                         // multi-pie options
    -67, 38, 4, 8, 2, 1, 4, 1, kEnd,                               // time-line options
    -66, 30, -4, 1, kEnd,                                          // target frame
    -69, 30, -4, 1, kEnd,                                          // bubble
    -75, 20, 2, 1, 10, 1, 4, 2, kEnd,                              // spider options
    -89, 26, 4, 1, 2, 4, 10, 1, 2, 2, kEnd,                        // contour ramp
    // level-1 by-value exception entry: graphic attributes, mask, flags, low and high values
    -93, 56, -4, 1, 4, 1, 2, 1, 10, 2, kEnd,
    -94, 24, 4, 1, -2, 1, 4, 1, kEnd,                              // chart-list item
    -95, 60, 10, 6, kEnd,                                          // chart data record: six reals
    -97, 48, -6, 1, 4, 1, 4, 2, 2, 3, kEnd,                        // 3-D labels
    -103, 32, 4, 1, 2, 1, 4, 1, 10, 1, 2, 1, 10, 1, kEnd,          // vector options
    -107, 16, 2, 2, -108, 1, 4, 1, kEnd,                           // process-data format
    -108, 8, 1, 8, kEnd,
    -111, 4, 4, 1, kEnd,                                           // line options
    -112, 176, -97, 1, 0, 128, kEnd,                               // 3-D titles: a label and its text
    -113, 36, 2, 2, 10, 3, 1, 2, kEnd,                             // bin info
    -118, 128, 4, 1, 4, 1, -119, 5, kEnd,                          // quality-control options, 128 bytes
    -119, 24, 4, 1, 10, 1, 10, 1, kEnd,                            // one control line
    -120, 104, -6, 1, 2, 1, 4, 2, 1, 64, kEnd,                     // quality-control labels

    // The 488-byte block at 130 of the old notebook record: the document stamp, eight sheet counters, five
    // print handles, two ids, the page set-up, two ids, two handles, the index table's size and offsets,
    // the chart state, the info list, 20 bytes, a word, 72 bytes, two words and the 256-byte title.
    -121, 488, -122, 1, 2, 8, 4, 5, 2, 2, -123, 1, 2, 2, 4, 2, 2, 3, -124, 1, 4, 1, 1, 20, 2, 1, 0, 72,
        4, 1, 4, 1, 0, 256, kEnd,
    -122, 8, 4, 1, 4, 1, kEnd,                                     // document stamp
    // page format (also layout part 1): two bytes, three words, the page size, a 32-bit value
    -123, 20, 1, 1, 1, 1, 2, 1, 2, 1, 2, 1, -1, 1, 4, 1, kEnd,
    -124, 4, 2, 1, 2, 1, kEnd,                                     // a sheet reference: id, kind
    // library item description: flags, class, kind and type bytes, short name, item id, file reference,
    // platform and format bytes, name, file position
    -125, 302, 1, 4, 0, 32, 2, 1, 2, 1, 1, 1, 1, 1, 0, 256, 4, 1, kEnd,
    // bullet data of a bulleted packed text: count and a byte, five level formats, the pictograph table,
    // eight words and the first bullet
    -128, 370, 1, 2, -129, 5, -131, 1, 2, 8, -132, 1, kEnd,
    -129, 58, 4, 3, -130, 1, -6, 1, 2, 4, kEnd,                    // level format
    -130, 8, 2, 1, 2, 1, 1, 1, 1, 1, 2, 1, kEnd,                   // bullet style
    -131, 52, 4, 1, 4, 5, 4, 5, 4, 2, kEnd,                        // pictograph offsets and sizes
    -132, 10, 2, 1, -130, 1, kEnd,                                 // one bullet
    -133, 58, -6, 1, 2, 1, 4, 1, 1, 4, 4, 4, 2, 1, kEnd,           // shown values
    // legend info: offset, size, frame, flags, spacing, kind, widest key, first, last, overlay series and
    // type, key width and height
    -135, 62, -1, 1, -1, 1, -2, 1, 4, 1, 4, 1, 2, 1, 4, 1, 2, 4, 4, 2, kEnd,
    -138, 64, 4, 16, kEnd,                                         // dirty flags, 64-byte layout
    -144, 52, 4, 13, kEnd,                                         // dirty flags, 52-byte layout
    // bubble options: size, legend axis line, method, flags, gap, frame, big bubble, frame size and offset
    -146, 64, 4, 1, -2, 1, 2, 1, 4, 1, 4, 1, -2, 1, 2, 1, -1, 2, kEnd,
    -148, 24, 10, 1, 2, 2, 10, 1, kEnd,                            // pie options
    -149, 54, -1, 1, -1, 1, -2, 1, 4, 1, 4, 1, 2, 1, 4, 1, 2, 4, kEnd,   // legend info, 54 bytes
    // layout file header: mark, version, three counts, the default background, sixteen colour entries,
    // ten reserved words
    -151, 308, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1, -152, 16, 4, 10, kEnd,
    -152, 16, 2, 8, kEnd,                                          // colour entry
    -153, 8, 4, 1, 4, 1, kEnd,                                     // layout block header: mark, length
    -154, 62, 2, 1, 2, 1, 4, 1, -155, 1, 4, 6, kEnd,               // layout page record
    -155, 30, 1, 1, 1, 1, 4, 1, 4, 1, 10, 1, 10, 1, kEnd,          // ruler and grid settings
    -157, 144, 4, 1, 4, 1, -119, 5, kEnd,                          // quality-control options, 144 bytes
    // axis break: marks, flags, a word, break low and high, upper major step and minor count, position,
    // gap, a word, mark style and size, a word
    -158, 94, -4, 1, 4, 1, 4, 1, 10, 3, 2, 1, 10, 1, 4, 1, 2, 2, 4, 1, 2, 1, kEnd,
    -159, 60, 4, 15, kEnd,                                         // dirty flags, 60-byte layout
    -160, 32, -4, 1, 2, 1, kEnd,                                   // pie skirt

    // Three-dimensional charts.
    -21, 64, -4, 1, 2, 1, 4, 2, 2, 12, kEnd,                       // 3-D tick format
    -23, 48, -6, 1, 2, 1, 4, 1, 2, 2, -1, 1, kEnd,                 // 3-D label format
    -31, 32, -4, 1, 2, 1, kEnd,                                    // back plane
    -35, 30, 2, 1, 10, 2, 2, 1, 4, 1, 2, 1, kEnd,                  // 3-D column options: two widths
    -36, 12, 2, 1, 10, 1, kEnd,                                    // 3-D line options: the line width
    -37, 16, 2, 1, 10, 1, 4, 1, kEnd,                              // 3-D ribbon options: width, depth
    -38, 2, 2, 1, kEnd,                                            // wire-frame options
    -39, 2, 2, 1, kEnd,                                            // surface options
    -96, 38, -4, 1, 4, 2, kEnd,                                    // 3-D ticks
    // 3-D options: two words, flags, the three axis lengths, a point, a word, three 3-D points, six values
    -134, 144, 2, 2, 4, 1, 4, 3, -1, 1, 2, 1, -3, 3, 4, 6, kEnd,
    -140, 4, 2, 2, kEnd,                                           // orientation
    -141, 46, -4, 1, 4, 1, 2, 6, kEnd,                             // 3-D grid
    -142, 4, 2, 2, kEnd,                                           // process-data header
    -143, 8, 2, 4, kEnd,                                           // process-data entry: start row, column, length
    -150, 20, 4, 1, 10, 1, -140, 1, 2, 1, kEnd,                    // 3-D drag data

    // Axes and their placement.
    -8, 20, 4, 4, 2, 2, kEnd,                                      // a label's metrics, length and lines
    -25, 48, -1, 6, kEnd,                                          // axis reference points
    -47, 2, 2, 1, kEnd,                                            // revision
    -70, 48, -2, 1, -8, 1, 4, 3, kEnd,                             // automatic move info
    -77, 2, 2, 1, kEnd,                                            // drop lines
    -78, 2, 2, 1, kEnd,                                            // axis length
    -79, 16, 2, 3, 10, 1, kEnd,                                    // curve-define options
    // function identity table entry (part 211): two values, a handle never kept, two values, a real, 64
    // bytes
    -80, 92, 4, 1, 2, 1, 4, 1, 4, 1, 4, 1, 10, 1, 1, 64, kEnd,
    -81, 2, 2, 1, kEnd,                                            // level-info type: one level per node
    // matrix map (part 276): text attributes, a value, two reals, 64 bytes; the 32-bit value at 116 is
    // covered by no member and left as stored
    -102, 120, -6, 1, 2, 1, 10, 2, 1, 64, kEnd,
    -98, 30, -4, 1, kEnd,                                          // graphic attributes of part 272
    -117, 2, 2, 1, kEnd,                                           // multiple chart

    // Statistics and candle charts.
    -99, 30, -4, 1, kEnd,                                          // whisker
    -101, 32, -4, 1, 2, 1, kEnd,                                   // candle decrease
    -104, 4, 4, 1, kEnd,                                           // candle options
    -105, 68, 4, 1, -2, 1, -1, 4, 10, 1, 4, 1, 2, 1, kEnd,         // whisker options
    -106, 22, 4, 1, 2, 2, 4, 1, 2, 3, 4, 1, kEnd,                  // histogram options
    -109, 30, -4, 1, kEnd,                                         // candle legend, increase
    -110, 30, -4, 1, kEnd,                                         // candle legend, decrease
    -114, 4, 4, 1, kEnd,                                           // ogive options
    -115, 4, 4, 1, kEnd,                                           // Pareto options
    -156, 32, -4, 1, 2, 1, kEnd,                                   // candle increase

    // Bullet, table and contour charts.
    -27, 32, -4, 1, 2, 1, kEnd,                                    // contour
    // contour settings: the free-contour options and colour ramp, the network's values and handles, a
    // real, the cut values, two points, two 3-D points, a cut point (real, word, point), a 3-D point
    -51, 24, 4, 6, kEnd,                                           // fill control: a handle and five values
    -49, 342, 2, 2, -55, 1, -89, 1, 2, 1, 4, 1, 2, 2, 4, 5, 4, 4, 10, 1, 4, 4, 2, 1, 4, 1, 2, 1, 4, 1, 2, 4,
        -1, 2, 4, 1, 2, 1, 4, 3, 2, 1, 4, 3, 2, 2, 4, 2, -3, 2, 10, 1, 2, 1, -1, 1, -3, 1, kEnd,
    -34, 6, 2, 1, 4, 1, kEnd,                                      // table columns
    -45, 2, 1, 2, kEnd,                                            // two bytes
    -52, 46, -3, 1, -1, 1, 2, 4, kEnd,                             // net point: a 3-D point, position, words
    -53, 42, -54, 2, 2, 3, kEnd,                                   // edge: its two ends and three words
    -54, 18, 4, 1, 2, 1, 4, 1, 4, 2, kEnd,                         // edge end
    -64, 30, -6, 1, kEnd,                                          // bullet text
    -71, 16, 4, 4, kEnd,                                           // table rows
    -72, 16, 4, 4, kEnd,                                           // table columns
    -73, 30, -6, 1, kEnd,                                          // table text
    -74, 32, -4, 1, 2, 1, kEnd,                                    // table cell
    -82, 20, 4, 5, kEnd,                                           // bullet gutter
    -88, 8, -1, 1, kEnd,                                           // old frame
    -145, 50, 4, 4, 2, 1, 4, 1, 2, 1, -2, 1, 4, 2, 2, 1, kEnd,     // bullet options
    -147, 16, 2, 8, kEnd,                                          // table options

    // Organisation charts.
    -58, 50, 4, 2, 2, 5, -1, 1, -84, 3, kEnd,                      // options, old form: three boxes
    -61, 4, 2, 2, kEnd,                                            // tree node
    -62, 24, 4, 2, -1, 2, kEnd,                                    // tree box, old form
    -63, 36, -4, 1, 4, 1, 2, 1, kEnd,                              // tree line
    -65, 34, -6, 1, 4, 1, kEnd,                                    // tree text
    -76, 30, -4, 1, kEnd,                                          // tree box graphics, old form
    -83, 58, 4, 2, 2, 5, -1, 1, 10, 3, 2, 1, kEnd,                 // options: the head and three sizes
    -84, 8, 4, 2, kEnd,                                            // tree box
    -85, 38, -4, 1, -1, 1, kEnd,                                   // tree box graphics: attributes, size
    -86, 8, -1, 1, kEnd,                                           // tree box offset
    -87, 30, -4, 1, kEnd,                                          // tree bar
    -90, 36, 2, 1, -2, 2, 2, 1, kEnd,                              // tree limit
    -91, 26, 2, 5, 4, 2, 2, 2, 4, 1, kEnd,                         // tree level info, older layout
    -136, 40, 2, 5, 4, 2, 2, 2, 4, 1, 2, 2, 1, 10, kEnd,           // tree level info
    -92, 6, 2, 3, kEnd,                                            // level-3 entry of tree charts
    -161, 32, -4, 1, 2, 1, kEnd,                                   // box of part 321
};
// clang-format on

constexpr int kStructsLength = int(sizeof kStructs / sizeof kStructs[0]);

// The position of template id's size in kStructs, or -1.
constexpr int FindTemplate(int16_t id)
{
    for (int at = 0; at < kStructsLength;) {
        if (kStructs[at] == id)
            return at + 1;
        at += 2;
        while (kStructs[at] != kEnd)
            at += 2;
        ++at;
    }
    return -1;
}

// The bytes a template's members cover; -1 when a member names an unlisted template or a code with no size.
constexpr int32_t MemberBytes(int16_t id, int depth = 0)
{
    const int at = FindTemplate(id);
    if (at < 0 || depth > 8)
        return -1;
    int32_t sum = 0;
    for (int pair = at + 1; kStructs[pair] != kEnd; pair += 2) {
        const int16_t code = kStructs[pair];
        int32_t size = code;
        if (code == 0)
            size = 1;
        else if (code == kPointCode)
            size = 4;
        else if (code < 0) {
            const int nested = FindTemplate(code);
            size = nested < 0 ? -1 : kStructs[nested];
        }
        if (size <= 0 || (code > 0 && code != 1 && code != 2 && code != 4 && code != 10 && code != kPointCode))
            return -1;
        sum += size * kStructs[pair + 1];
    }
    return sum;
}

// Every listed template names only listed members and covers no more than its size (-48 alone reaches past
// it, by its stored layout), each id listed once.
constexpr bool TemplatesConsistent()
{
    for (int at = 0; at < kStructsLength;) {
        const int16_t id = kStructs[at];
        if (FindTemplate(id) != at + 1)
            return false;
        const int32_t covered = MemberBytes(id);
        if (covered < 0 || (id != -48 && covered > kStructs[at + 1]))
            return false;
        at += 2;
        while (kStructs[at] != kEnd)
            at += 2;
        ++at;
    }
    return true;
}
static_assert(TemplatesConsistent(), "a structure template names an unlisted member or exceeds its size");

// The open scopes and the index they share: for template -k, the position of its size in kStructs (-1: not
// listed).
int gScopes = 0;
Handle gStructIndex = nullptr;
int16_t gPointParts = 2;
int16_t gRectParts = 4;
int16_t gSwapRectPoint = 0;

bool BuildIndex()
{
    Handle index = NewHandle(Size(kSwapTemplateCount * sizeof(int16_t)));
    if (!index)
        return false;
    auto* slots = reinterpret_cast<int16_t*>(*index);
    std::fill_n(slots, kSwapTemplateCount, int16_t(-1));
    constexpr int n = int(sizeof kStructs / sizeof kStructs[0]);
    for (int at = 0; at < n;) {
        const int16_t id = kStructs[at];
        slots[-id - 1] = int16_t(at + 1);
        at += 2;   // the id and the size
        while (kStructs[at] != kEnd)
            at += 2;
        ++at;
    }
    HLock(index);
    gStructIndex = index;
    return true;
}

// The template of id, or null (no scope, or not listed).
const int16_t* Template(int16_t id)
{
    if (!gStructIndex || id > -1 || id < -kSwapTemplateCount)
        return nullptr;
    const int16_t at = reinterpret_cast<const int16_t*>(*gStructIndex)[-id - 1];
    return at < 0 ? nullptr : &kStructs[at];
}

void SwapParts(uint8_t* p, int32_t bytes, int16_t parts)
{
    gSwapRectPoint = 1;
    if (parts > 0 && bytes % parts == 0)
        SwapBytes(p, int16_t(bytes / parts), parts);
    gSwapRectPoint = 0;
}

// The walk's element size of a resolved member code; 0 when the code names nothing.
int32_t MemberSize(int16_t code)
{
    if (code == 0)
        return 1;
    if (code == kPointCode)
        return 4;
    if (code == kRectCode)
        return 8;
    if (code < 0) {
        const int16_t* t = Template(code);
        return t ? t[0] : 0;
    }
    return code;
}

int16_t Walk(uint8_t* p, int32_t length, int16_t id, int16_t version, int depth);

int16_t ConvertOne(uint8_t* p, int32_t length, int16_t id, int16_t version, int depth)
{
    SpecialSwapID(&id, uint32_t(length));
    if (id >= 0) {
        if (id > length)
            return 0;   // an unresolved variable id is not a scalar size
        SwapBytes(p, id, 1);
        return 1;
    }
    return Walk(p, length, id, version, depth);
}

int16_t Walk(uint8_t* p, int32_t length, int16_t id, int16_t version, int depth)
{
    const int16_t* t = Template(id);
    if (!t || depth > kSwapTemplateCount)
        return 0;
    int32_t offset = 0;
    for (const int16_t* pair = t + 1; *pair != kEnd; pair += 2) {
        int16_t code = pair[0];
        const int32_t count = pair[1] < 0 ? -int32_t(pair[1]) : pair[1];
        SpecialSwapID(&code, uint32_t(length));
        const int32_t size = MemberSize(code);
        if (size <= 0)
            return 0;
        if (offset + count * size > length)
            return 1;   // the member lies past the data: it and the rest stay as stored
        uint8_t* member = p + offset;
        if (code < 0) {
            for (int32_t i = 0; i < count; ++i)
                if (!Walk(member + i * size, size, code, version, depth + 1))
                    return 0;
        } else if (code == kPointCode) {
            SwapParts(member, 4, gPointParts);
        } else if (code == kRectCode) {
            SwapParts(member, 8, gRectParts);
        } else if (code == 0) {
            SwapString(member, count, pair[1] < 0);
        } else {
            SwapBytes(member, code, count);
        }
        offset += count * size;
    }
    return 1;
}

}  // namespace

int16_t InitTypeSwapping()
{
    if (!gStructIndex && !BuildIndex())
        return 0;
    ++gScopes;
    return 1;
}

int16_t CleanUpTypeSwap()
{
    if (gScopes > 0 && --gScopes == 0 && gStructIndex) {
        DisposeHandle(gStructIndex);
        gStructIndex = nullptr;
    }
    return 1;
}

int16_t InitRectPointSwapping(int16_t, int16_t)
{
    gPointParts = 2;
    gRectParts = 4;
    gSwapRectPoint = 0;
    return 1;
}

bool TypeSwappingOpen() { return gStructIndex != nullptr; }

int16_t SwapIt(int16_t code, Handle handle, void* auxiliary, int16_t count, int16_t version)
{
    switch (code) {
    case kSwapFileHeader:
    case kSwapFileBlock: {
        if (!handle || !*handle)
            return 0;
        const int32_t size = GetHandleSize(handle);
        return code == kSwapFileHeader ? SwapFileHeader(*handle, size, version) : SwapFileBlock(*handle, size, version);
    }
    case kSwapOpenScope:
        return InitTypeSwapping();
    case kSwapQuery:
        return 1;
    case kSwapCloseScope:
        return CleanUpTypeSwap();
    case kSwapRectPoints:
        return InitRectPointSwapping(0, version);
    default:
        // Below 34: one document section; 40 and above: nothing.
        return code >= 0 && code < kSwapFileHeader ? SwapFileSection(code, handle, auxiliary, count, version) : 0;
    }
}

void SwapBytes(void* data, int16_t size, int32_t count)
{
    if (!data || size <= 1 || count <= 0)
        return;
    auto* p = static_cast<uint8_t*>(data);
    for (int32_t i = 0; i < count; ++i, p += size)
        std::reverse(p, p + size);
}

int32_t SwapWordBytes(void* data, int32_t count)
{
    SwapBytes(data, 2, count);
    return count;
}

int32_t SwapLongBytes(void* data, int32_t count)
{
    SwapBytes(data, 4, count);
    return count;
}

void SwapString(void*, int32_t, int16_t) {}

void FlipRect(Rect* rect, int16_t)
{
    if (rect)
        SwapBytes(rect, 2, 4);
}

void SpecialSwapID(int16_t* id, uint32_t length)
{
    auto pick = [length](uint32_t multiple, int16_t yes, int16_t no) {
        return int16_t(length % multiple == 0 ? yes : no);
    };
    switch (*id) {
    case 1002: case 1005: *id = pick(58, -133, -18); break;
    case 1003: *id = pick(144, -134, -24); break;
    case 1004:
        if (length == 54) *id = -149;
        else if (length == 58) *id = -41;
        else if (length == 62) *id = -135;
        break;
    case 1006: *id = pick(58, -137, -4); break;
    case 1007: *id = pick(40, -136, -91); break;
    case 1008:
        if (length == 52) *id = -144;
        else if (length == 56) *id = -56;
        else if (length == 60) *id = -159;
        else if (length == 64) *id = -138;
        break;
    case 1009: *id = pick(50, -145, -59); break;
    case 1010: *id = pick(64, -146, -68); break;
    case 1011: *id = pick(16, -147, -33); break;
    case 1012: *id = pick(24, -148, -40); break;
    case 1013: *id = pick(20, -150, -139); break;
    case 1014: *id = pick(46, -52, 1); break;
    case 1015: *id = pick(42, -53, 1); break;
    case 1016: *id = pick(32, -156, -100); break;
    case 1017: *id = pick(128, -118, -157); break;
    default: break;
    }
}

int32_t StructTypeSize(int16_t id, uint32_t length)
{
    SpecialSwapID(&id, length);
    if (id >= 0)
        return id;
    const int16_t* t = Template(id);
    return t ? t[0] : 0;
}

int16_t SwapStructType(void* data, int32_t length, int16_t id, int16_t version)
{
    if (!data || length < 0)
        return 0;
    return ConvertOne(static_cast<uint8_t*>(data), length, id, version, 0);
}

int16_t SwapStructure(void* data, int32_t length, int16_t id, int16_t version)
{
    if (!data || length < 0)
        return 0;
    return Walk(static_cast<uint8_t*>(data), length, id, version, 0);
}

int16_t SwapFileHeader(void* header, int32_t length, int16_t)
{
    if (!header || length < kStoredFileHeaderSize)
        return 0;
    auto* p = static_cast<uint8_t*>(header);
    uint8_t mark[4];
    std::memcpy(mark, p, 4);
    SwapBytes(mark, 4, 1);
    uint32_t value;
    std::memcpy(&value, mark, 4);
    if (value != kStoredFileMark)
        return 0;
    std::memcpy(p, mark, 4);
    SwapBytes(p + 4, 2, 4);
    SwapBytes(p + 12, 4, 1);
    SwapBytes(p + 16, 2, 1);
    return 1;
}

int16_t SwapFileBlock(void* block, int32_t length, int16_t)
{
    if (!block || length < kStoredBlockHeaderSize)
        return 0;
    auto* p = static_cast<uint8_t*>(block);
    SwapBytes(p, 4, 1);
    SwapBytes(p + 4, 2, 1);
    SwapBytes(p + 6, 4, 2);
    return 1;
}
