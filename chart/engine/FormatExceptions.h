// FormatExceptions.h - exceptions that refine a chart part's format record: by-value entries (attributes
// for one value or value range of the axis-5 tick list), per-point exceptions (attributes and a label
// offset for one category of one series), and the test whether a change of the three-dimensional options
// needs a full rebuild. Tree-chart parts keep their per-point exceptions in TreeExceptions.h; every
// operation here hands them over.
//
// By-value array: the level-1 item under the positive part id (parts 68, 122, 123, 128, 136, 245; part 21
// takes range entries too), ByValueFormatRec entries of 56 bytes. Entry 0, the head, holds the attributes
// every value takes and, in its high field, the entry count (head included) as a double; entries are
// appended, never removed, only marked free (flag 0x2).
//
// Per-point exceptions: under the part id as the element stores it (the negated id of a per-series part),
// the sub-list keyed by minus the series, and in it the XFormatRec (46 bytes) or XShortFormatRec (34
// bytes, no label offset) keyed by the category.
//
// The tick list of axis 5: part -231, series 5: an int16 tick count, then TickEntryRec entries.
//
// Everything here comes from documents: a by-value head count is believed only as far as the item's size
// bears it out (size / 56), exception records are read as 34 or 46 bytes whatever their stored size, tick
// indexes are checked against the tick list, and record fields are written only inside the caller's
// record size.
#pragma once

#include "chart/engine/ChartRecords.h"
#include "chart/engine/FormatList.h"
#include "drawing/editor/AttributeChanges.h"

#include <cstdint>

// Change-mask bits this file reads (the mask is an AttribChangeMask).
constexpr uint32_t kXMaskOffset = 0x80000000;   // the exception carries a label offset
constexpr uint32_t kXMaskText = kAttrIsText;    // a text change
constexpr uint32_t kXMaskAttributes = 0x3FFFFFFF;   // bits 0-29: the attribute overrides
constexpr uint32_t kRampFillMask = 0x200015;    // fill pattern, fill colour, fill back colour, blend

// By-value entry flags.
enum : int16_t {
    kByValueRange = 0x1,
    kByValueFree = 0x2,       // on the head: the head attributes are not set
    kByValueAppended = 0x4,   // head only
};

// The attributes of an element as a format-list record stores them: a text element's table id means
// nothing outside the element and is cleared.
ElementAttributes StoredAttributes(const ElementRec* element);
// Applies a change mask from source to target attributes: the text attributes it selects (CopyTextInfo),
// then the graphic ones (SetGraphicInfo); one of the two does nothing, by the mask's text bit.
void ApplyChangeMask(ElementAttributes* target, const ElementAttributes* source, uint32_t mask);

// ---- By-value exceptions ----
int16_t IsByValueException(int16_t partId);
// The first step of ModFormat for parts coloured by value or range: -1 when the change was handled here,
// 0 when ModFormat goes on, or an error. dirtyFlag is not used.
OSErr ModRampFormat(int16_t chartId, const ElementRec* element, uint32_t mask, int16_t addFlag, int16_t dirtyFlag);
// Append a range entry / store or withdraw a value entry for the element's band (its series field holds
// the tick index). -1 when done (also when the tick index is out of range: nothing stored), or an error.
OSErr ModRangeFormat(const ElementRec* element);
OSErr ModValueFormat(const ElementRec* element, int16_t addFlag, uint32_t mask);
// Fills the value (range flag 0) or the low and high ends (range flag set) of entry from tick tickIndex of
// the axis-5 tick list: 0; 1 when the index is out of range; the list error when there is no tick list.
OSErr GetTickByValueValues(ByValueFormatRec* entry, int16_t tickIndex, int16_t rangeFlag);
// Applies the range entry covering most of band tickIndex (more than half of it, later entries winning
// ties) to the 30 bytes at out: 1 when applied, else 0 and out untouched.
int16_t SetValueRangeException(ElementAttributes* out, int16_t tickIndex, int16_t partId);
// Applies the head attributes and the value entry of tick tickIndex: 1 when the part has a by-value array
// and the tick index is valid, else 0.
int16_t SetValueException(ElementAttributes* out, int16_t tickIndex, int16_t partId);

// Runs FixASeriesFont (symbol flag 0) on every used entry (1 to count-1, not free) of the part's array.
// 0.
OSErr ByValueFontFixup(Handle list, int16_t partId, Handle fontMap);

// ---- Per-point exceptions ----
// The change mask of the exception (partId negated, series and point above 0): 1 with *mask set, else 0.
int16_t GetXFlags(uint32_t* mask, int16_t partId, int16_t series, int16_t point);
// 1 when a read of a point of the series (partId negated, series above 0) can take a per-point exception:
// the series keeps an exception list under the part, or the part is a tree chart's (kept apart); else 0,
// and every point of the series reads the series' record as it stands.
int16_t HasPointExceptions(int16_t partId, int16_t series);
// Applies the per-point exception of a read positioned on the part's level-1 item (level 2, category not
// 0). 0.
OSErr GetXFormat(FormatRequestRec* request);
// Adds the exception's label offset to the offset fields of the record being read (by part). 0.
OSErr SetOtherXInfo(FormatRequestRec* request, const XFormatRec* record);
// Records (addFlag set) or withdraws the attributes of an element selected by mask as the exception of
// its part, series and category. 0 or a list error.
OSErr SetXFormat(const ElementRec* element, uint32_t mask, int16_t addFlag);
// Adds a label offset (vertical, horizontal; large coordinates) to the element's exception; part 33 keeps
// the last horizontal offset only. flag 0: nothing. 0 or a list error.
OSErr SetXOffset(const ElementRec* element, LargePointRec offset, int16_t flag);
// SetXOffset (flag 1) for each of count elements with its offset, in order: the same records result. The
// exceptions new to a series are stored together (their sub-list moves once, not once for each), so that
// the labels of a whole chart are recorded in time proportional to their number. 0 or the first error.
OSErr SetXOffsets(const ElementRec* elements, const LargePointRec* offsets, int32_t count);
// Clears the label offset of the exception record at byte recordOffset of list. 0.
OSErr ZeroExceptionOffset(Handle list, int32_t recordOffset);
OSErr ZeroSeriesXOffsets(Handle list, int16_t partId, int16_t series);
OSErr Zero3dLabelIDOffsets(Handle list, int16_t partId);
OSErr Zero3dLabelOffsets(Handle list);

// ---- Three-dimensional options ----
// 1 when the change from oldOptions to newOptions needs a full rebuild; ORs 0x380E into the dirty
// record's 3-D word when the last six words differ.
int16_t IsOptions3dPerverted(DirtyRec* dirty, const Options3dRec* newOptions, const Options3dRec* oldOptions);
