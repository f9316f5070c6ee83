// FloatingLabel.cpp - the text of a value label as an attributed string, and the floating window that
// shows it beside the mouse.
#include "chart/objects/FloatingLabel.h"

#include "drawing/elements/ChartLabels.h"
#include "drawing/elements/labels/LabelDraw.h"
#include "toolbox/fonts/ATSUI.h"
#include "toolbox/quartz/QDContext.h"

#include <algorithm>
#include <cmath>
#include <vector>

// Turns a chart label's record into text with raised and lowered runs, and lays that text out with
// ATSUI to size and paint a small floating window. UpdateFloatingLabel drives the window: it makes
// window and view on demand, gives the view the string, which sizes the window, then moves, shows
// and paints it. Measuring and painting build the same short-lived LaidOutLabel, so the window
// size matches what is drawn. The window and its view are globals, and SetupFloater has to succeed
// before a string can be shown.
std::unique_ptr<AttributedLabelString> LabelToAttributedString(const ElementRec* element)
{
    if (element == nullptr)
        return nullptr;
    Handle record = GetLabelRecord(element);
    if (!record)
        return nullptr;
    // The lock keeps the dereferenced pointer good while SetupLabel reads from it. The record is
    // disposed right after, so from there on the text and codes come from work alone.
    HLock(record);
    LabelWorkRec work{};
    work.font = element->attr.text.font;
    work.size = element->attr.text.size;
    SetupLabel(&work, reinterpret_cast<const LabelTextRec*>(*record), GetHandleSize(record));
    DisposeHandle(record);
    std::u16string text;
    if (work.text[0] == 0 || !DecodeLabelUTF8(work.text, &text) || text.empty())
        return nullptr;

    auto out = std::make_unique<AttributedLabelString>();
    out->text = std::move(text);
    // Runs of equal script bits; units past the code array are plain.
    const uint32_t coded = std::min<uint32_t>(uint32_t(out->text.size()), kLabelCodeCount);
    // Codes for plain, plain, raised, raised give the single run {2, 2, 1}; plain stretches add no
    // run and stay as gaps. Runs come out in ascending order without overlap, which is the order
    // LaidOutLabel accepts.
    for (uint32_t start = 0; start < coded;) {
        const int kind = work.codes[start] & kCodeScriptMask;
        uint32_t end = start + 1;
        while (end < coded && (work.codes[end] & kCodeScriptMask) == kind)
            ++end;
        if (kind == kCodeSuperscript || kind == kCodeSubscript)
            out->runs.push_back({start, end - start, int8_t(kind == kCodeSuperscript ? 1 : -1)});
        start = end;
    }
    return out;
}

// ---- The floating window --------------------------------------------------------------------------------

WindowRef floaterWin = 0;
// Made once by SetupFloater and reused even when the window itself has to be made again.
FloatingLabelView* floater = nullptr;

namespace {

constexpr double kLabelPoints = 11;
constexpr double kScriptPoints = 8;
constexpr double kScriptShift = 3.5;
constexpr RGBColor kLabelFill = {0xFFFF, 0xFFFF, 0xE1E1};
constexpr RGBColor kLabelEdge = {0x8080, 0x8080, 0x8080};

// The string laid out in one line: plain runs in the system font at 11 points, raised and lowered ones
// smaller and shifted (a shift shows only when drawn into a 2D context).
class LaidOutLabel {
public:
    explicit LaidOutLabel(const AttributedLabelString& s) : text_(s.text)
    {
        // An early return leaves ok_ false, so Width and Height give 0 and Draw does nothing.
        if (text_.empty() || text_.size() > 0x7FFF)
            return;
        // The string's size (11 points as labels give it); raised and lowered runs in proportion.
        const double points = s.size > 0 && s.size < 1000 ? s.size : kLabelPoints;
        // At 22 points the shift becomes 3.5 * 22 / 11 = 7 and the script size 16.
        shift_ = kScriptShift * points / kLabelPoints;
        const double script = kScriptPoints * points / kLabelPoints;
        // A failure here still ends the constructor normally, so the destructor runs and disposes
        // of the styles made so far.
        if (!MakeStyle(points, 0, &plain_) || !MakeStyle(script, shift_, &raised_)
            || !MakeStyle(script, -shift_, &lowered_))
            return;
        std::vector<UniCharCount> lengths;
        std::vector<ATSUStyle> styles;
        uint32_t at = 0;
        const uint32_t n = uint32_t(text_.size());
        for (const AttributedLabelString::Run& run : s.runs) {
            // Lengths are built left to right, so a run that starts before the end of the previous
            // one, or past the text, is dropped and its units fall into a neighbouring stretch.
            if (run.start < at || run.start >= n)
                continue;
            const uint32_t length = std::min(run.length, n - run.start);
            if (run.start > at) {
                // The gap before a run becomes a plain stretch. Five units with the run {2, 2, 1}
                // give lengths 2, 2, 1 styled plain, raised, plain; the lengths have to add up to
                // n.
                lengths.push_back(run.start - at);
                styles.push_back(plain_);
            }
            lengths.push_back(length);
            styles.push_back(run.superscript > 0 ? raised_ : lowered_);
            (run.superscript > 0 ? raisedRuns_ : loweredRuns_) = true;
            at = run.start + length;
        }
        if (at < n) {
            lengths.push_back(n - at);
            styles.push_back(plain_);
        }
        const auto* units = reinterpret_cast<const UniChar*>(text_.data());
        // ATSUI keeps the pointer to the text instead of copying it, so text_ must stay unchanged
        // and in place as long as layout_ exists.
        ok_ = ATSUCreateTextLayoutWithTextPtr(units, 0, n, n, ItemCount(lengths.size()), lengths.data(),
                                              styles.data(), &layout_) == noErr;
        if (!ok_)
            return;
        ATSUTextMeasurement before = 0, after = 0, ascent = 0, descent = 0;
        ATSUGetUnjustifiedBounds(layout_, 0, n, &before, &after, &ascent, &descent);
        before_ = FixedToDouble(before);
        // The shift is added once per direction, however many runs there are. With ascent 10.2,
        // descent 2.6 and raised runs at 11 points, the height is 13.7 + 2.6 = 16.3, rounded up to
        // 17.
        ascent_ = FixedToDouble(ascent) + (raisedRuns_ ? shift_ : 0);
        width_ = int16_t(std::ceil(FixedToDouble(after) - before_));
        height_ = int16_t(std::ceil(ascent_ + FixedToDouble(descent) + (loweredRuns_ ? shift_ : 0)));
    }
    ~LaidOutLabel()
    {
        if (layout_)
            ATSUDisposeTextLayout(layout_);
        for (ATSUStyle style : {plain_, raised_, lowered_})
            if (style)
                ATSUDisposeStyle(style);
    }
    // A copy would dispose of the same layout and styles twice, and its layout would point into
    // the other object's text.
    LaidOutLabel(const LaidOutLabel&) = delete;
    LaidOutLabel& operator=(const LaidOutLabel&) = delete;

    bool Ok() const { return ok_; }
    int16_t Width() const { return ok_ ? width_ : 0; }
    int16_t Height() const { return ok_ ? height_ : 0; }
    // Draws the line with its top-left at (left, top) of a context whose space is portHeight high (y up).
    void Draw(CGContextRef context, double left, double top, double portHeight)
    {
        if (!ok_)
            return;
        const ATSUAttributeTag tag = kATSUCGContextTag;
        const ByteCount size = sizeof(CGContextRef);
        const ATSUAttributeValuePtr values[] = {&context};
        if (ATSUSetLayoutControls(layout_, 1, &tag, &size, values) != noErr)
            return;
        // ATSUI wants the baseline with y going up. In a port 21 high, with top 1 and ascent 13.7,
        // it lies 6.3 above the bottom edge. Taking off before_ puts the measured left edge of the
        // text at left.
        ATSUDrawText(layout_, 0, UniCharCount(text_.size()), DoubleToFixed(left - before_),
                     DoubleToFixed(portHeight - top - ascent_));
    }

private:
    static bool MakeStyle(double points, double shift, ATSUStyle* style)
    {
        if (ATSUCreateStyle(style) != noErr)
            return false;
        Fixed size = DoubleToFixed(points), rise = DoubleToFixed(shift);
        const ATSUAttributeTag tags[] = {kATSUSizeTag, kATSUCrossStreamShiftTag};
        const ByteCount sizes[] = {sizeof size, sizeof rise};
        const ATSUAttributeValuePtr values[] = {&size, &rise};
        // A zero shift passes the size tag alone. When setting fails, the created style is already
        // in *style, so the owner's destructor releases it.
        return ATSUSetAttributes(*style, shift != 0 ? 2 : 1, tags, sizes, values) == noErr;
    }

    std::u16string text_;
    ATSUStyle plain_ = nullptr, raised_ = nullptr, lowered_ = nullptr;
    ATSUTextLayout layout_ = nullptr;
    bool ok_ = false, raisedRuns_ = false, loweredRuns_ = false;
    double before_ = 0, ascent_ = 0, shift_ = kScriptShift;
    int16_t width_ = 0, height_ = 0;
};

}  // namespace

// Both results are zeroed first, so a null string or a failed layout reports 0 by 0.
void MeasureFloatingLabel(const AttributedLabelString* string, int16_t* width, int16_t* height)
{
    *width = *height = 0;
    if (!string)
        return;
    LaidOutLabel laid(*string);
    *width = laid.Width();
    *height = laid.Height();
}

// Clears the window as well as the string, so SetCarbonWindow must be called after it.
void FloatingLabelView::InitWithFrame(int16_t left, int16_t top, int16_t width, int16_t height)
{
    m_StringToDraw.reset();
    m_CarbonWindow = 0;
    frame_ = Rect{top, left, int16_t(top + height), int16_t(left + width)};
}

void FloatingLabelView::SetCarbonWindow(WindowRef window)
{
    m_CarbonWindow = window;
}

void FloatingLabelView::SetStringToDraw(const AttributedLabelString* string)
{
    // The view keeps its own copy, so the caller's string need not outlive the call.
    m_StringToDraw = string ? std::make_unique<AttributedLabelString>(*string) : nullptr;
    if (m_StringToDraw) {
        int16_t w = 0, h = 0;
        MeasureFloatingLabel(m_StringToDraw.get(), &w, &h);
        Rect content{};
        if (m_CarbonWindow && GetWindowBounds(m_CarbonWindow, kWindowContentRgn, &content) == noErr) {
            // Only the right and bottom edges move, so the window stays where it is. A 40 by 17
            // label gives a 45 by 21 window.
            content.right = int16_t(content.left + w + 5);
            content.bottom = int16_t(content.top + h + 4);
            SetWindowBounds(m_CarbonWindow, kWindowContentRgn, &content);
        }
        frame_ = Rect{frame_.top, 2, int16_t(frame_.top + h + 2), int16_t(2 + w + 2)};
    }
    // Returns at once while the window is hidden; ShowFloater then does the first painting.
    DrawRect();
}

void FloatingLabelView::DrawRect()
{
    if (!m_CarbonWindow || !IsValidWindowRef(m_CarbonWindow) || !IsWindowVisible(m_CarbonWindow))
        return;
    CGrafPtr port = GetWindowPort(m_CarbonWindow);
    Rect content{};
    if (!port || GetWindowBounds(m_CarbonWindow, kWindowContentRgn, &content) != noErr)
        return;
    {
        // The port switch lasts until the end of this block, so it is over before the window is
        // presented.
        WindowPortSwitch use(port);
        const Rect box{0, 0, int16_t(content.bottom - content.top), int16_t(content.right - content.left)};
        RGBForeColor(&kLabelFill);
        // Filling the whole box first wipes out the previous label.
        PaintRect(&box);
        RGBForeColor(&kLabelEdge);
        FrameRect(&box);
        ForeColor(blackColor);
        if (m_StringToDraw) {
            LaidOutLabel laid(*m_StringToDraw);
            CGContextRef context = nullptr;
            // QDEndCGContext is called just for a context that was really begun, and drawing is
            // skipped when the layout failed.
            if (laid.Ok() && QDBeginCGContext(port, &context) == noErr) {
                laid.Draw(context, frame_.left + 1, frame_.top + 1, box.bottom);
                QDEndCGContext(port, &context);
            }
        }
    }
    PresentWindowRect(m_CarbonWindow, nullptr);
}

void SetupFloater()
{
    if (floaterWin && !IsValidWindowRef(floaterWin))
        floaterWin = 0;   // the display it lived on was closed
    if (!floaterWin) {
        const Rect bounds{0, 0, 30, 200};
        if (CreateNewWindow(kMenuWindowClass, kWindowNoActivatesAttribute, &bounds, &floaterWin) != noErr)
            floaterWin = 0;
    }
    if (!floaterWin)
        return;
    // An existing view is set up afresh, which drops its old string, so the string must be given
    // after this call.
    if (!floater)
        floater = new FloatingLabelView;
    floater->InitWithFrame(0, 0, 200, 30);
    floater->SetCarbonWindow(floaterWin);
}

void ShowFloater(Point where)
{
    if (!floaterWin || !IsValidWindowRef(floaterWin))
        return;
    MoveWindow(floaterWin, where.h, where.v, false);
    // Showing comes before drawing because DrawRect skips an invisible window. The position is in
    // global coordinates.
    ShowWindow(floaterWin);
    if (floater)
        floater->DrawRect();
}

// Window and view are kept, so the next label can reuse them.
void HideFloater()
{
    if (floaterWin && IsValidWindowRef(floaterWin))
        HideWindow(floaterWin);
}

void UpdateFloatingLabel(const AttributedLabelString* string, Point where)
{
    if (!string) {
        HideFloater();   // nothing to make for hiding: a window never shown stays unmade
        return;
    }
    if (!floater || !IsValidWindowRef(floaterWin))
        SetupFloater();
    // Window creation can fail, in which case no label is shown and a later call tries again.
    if (!floater || !floaterWin)
        return;
    // The string goes in before the window is shown, so it appears already at its new size.
    floater->SetStringToDraw(string);
    ShowFloater(where);
}
