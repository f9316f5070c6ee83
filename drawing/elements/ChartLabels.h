// ChartLabels.h - chart labels: making a label's text record, fitting the label element to it, re-wrapping
// it, the global label counter, and the word wrapper that lays a label text out and measures it.
//
// | function                                              | status    | built by                 |
// |-------------------------------------------------------|-----------|--------------------------|
// | AddChartLabel, MakeUnicodeLabel, SetupLabelElement,   | built     |                          |
// | RewrapLabel, RecoverText, ResetLabelCounter,          |           |                          |
// | WrapUnicodeText, CountUTF8Chars, DecodeLabelUTF8      |           |                          |
//
// The label classes, CalcWidth and label drawing: drawing/elements/labels/LabelClass.h and LabelDraw.h.
//
// A builder takes a slot, sets its type, class procedure and TextElement (and optionally a wrap width in the
// right of the defining rectangle, 1/256 point; 0 = no wrapping), calls AddChartLabel, then places the label,
// which AddChartLabel leaves at the page origin with bounds (0, 0, height, width).
//
// Keys: rowCounter (drawing/core/ElementCopy.h) is the key of the last record stored. Every chart build and
// rebuild resets it to 0, so its first label has key 1; a caller that sets it to one less than a label's key
// makes the next label replace that label's record. Keys stop at 32767: the label after it is refused with
// kChartErrTooManyLabels and the counter stays, so no key wraps to a negative one.
#pragma once

#include "drawing/core/ElementTable.h"
#include "drawing/elements/LabelText.h"

#include <string>
#include <string_view>
#include <vector>

// Flags of label elements.
constexpr uint32_t kElemFlagChartLabel = 0x400;        // set on every label made by AddChartLabel
constexpr uint32_t kElemFlagNewBaseline = 0x8000000;   // lines spaced by the script-aware line ascent and descent

constexpr int kMaxLabelBreaks = 256;    // line-break offsets the word wrapper returns at most

// The chart rebuild's new-baseline bit, ORed into the flags of every chart label made.
extern uint32_t RecalcBaseline;
// The kElemFlagNewBaseline bit of the label being laid out; every label entry point sets it first.
extern uint32_t newBaselineCalc;

// Makes the text record of the label at index (its TextElement and wrap width are set), fits the element to
// it and stores it in the table's text list under the next key (made when the table has none). The list's
// status; the element stays set up on failure. Text that is not valid UTF-8 gives an empty label.
// kChartErrTooManyLabels, with nothing stored or changed, when the counter is already at 32767.
OSErr AddChartLabel(ElementTableHandle table, std::string_view text, int16_t index, int16_t unused);

// Labels made one after another (an axis's tick labels) whose records go into the table's text list
// together. The list's table of keys lies in front of its records, so storing a record moves every record
// stored before it, and n labels stored one by one move n^2 bytes; a label made through a batch keeps its
// record in the batch when its key lies above every key waiting, and Store puts the waiting records into
// the list in one pass (AppendListItems: one by one when a key is not above every stored one). Until then
// the list does not hold them: a builder that reads a label's record back stores the batch first. The
// destructor stores what still waits.
class ChartLabelBatch {
public:
    explicit ChartLabelBatch(ElementTableHandle table) : table_(table) {}
    ~ChartLabelBatch() { Store(); }
    ChartLabelBatch(const ChartLabelBatch&) = delete;
    ChartLabelBatch& operator=(const ChartLabelBatch&) = delete;

    // Stores the waiting records: the list's status (memFullErr when the table's text list cannot be
    // made); nothing waits afterwards, whatever the status.
    OSErr Store();
    size_t Waiting() const { return keys_.size(); }

private:
    friend OSErr AddChartLabel(ChartLabelBatch* batch, std::string_view text, int16_t index, int16_t unused);
    ElementTableHandle table_;
    std::vector<int16_t> keys_;
    std::vector<int32_t> lengths_;
    std::string records_;   // the waiting records back to back
};

// AddChartLabel for the batch's table, the record kept by the batch (see above); a label whose key does not
// lie above every key waiting is stored at once, after what waits.
OSErr AddChartLabel(ChartLabelBatch* batch, std::string_view text, int16_t index, int16_t unused);

// Fills record with a complete LabelTextRec of the UTF-8 text laid out in the attributes at the wrap width
// (1/256 point, 0: none). Text that is not valid UTF-8 makes the record of an empty text. Texts are cut to
// 32767 bytes on a character boundary. False (record unchanged) when memory runs out.
bool MakeUnicodeLabel(std::string_view text, const TextElement* attributes, Handle record, int32_t wrapWidth);

// Fits the element to its record: width (when non-zero) replaces the record's width; bounds and defining
// rectangle become (0, 0, height, width); the key and table go into the TextElement, the descent into the
// element's descent field (polyOffset), and kElemFlagChartLabel is set. A record shorter than its header
// leaves the element unchanged.
void SetupLabelElement(Handle record, ElementTableHandle table, int16_t index, int16_t key, int32_t width);

// Lays the label at index out again at a new wrap width and stores its record under its old key; the
// element's width becomes the larger of the new width and the laid-out width. The list's status, or
// kListNoItem when the label has no record.
OSErr RewrapLabel(ElementTableHandle table, int16_t index, int32_t newWidth);

// Copies the record's text up to its zero byte into buffer (count bytes, at most 256 used) and ends it with
// a zero byte, cut on a character boundary. count <= 0 copies nothing.
void RecoverText(Handle record, char* buffer, int16_t count);

void ResetLabelCounter(int16_t value);

// Strict UTF-8 to UTF-16 (a truncated sequence, an overlong form, a surrogate or a value past U+10FFFF
// fails); false leaves out partly filled.
bool DecodeLabelUTF8(std::string_view text, std::u16string* out);

// The byte length of the UTF-8 text when it is valid UTF-8, else 0.
int32_t CountUTF8Chars(std::string_view text);

// Lays the UTF-8 text out in the attributes at the wrap width (1/256 point, 0: none) and fills the record
// header (width, height, ascent, descent, text length, line count; 1/256 point, each measured value plus one
// unit) and up to kMaxLabelBreaks line-break offsets (UTF-16 units of the plain text; may be null). False,
// and nothing written, when the text is not valid UTF-8.
bool WrapUnicodeText(LabelTextRec* header, int16_t* breaks, int32_t wrapWidth, std::string_view text,
                     const TextElement* attributes);
