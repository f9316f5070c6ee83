// TextBench.h - what the text benchmarks share: the reference text laid out and drawn by the text engine, and the
// same text laid out and drawn by a Pango layout of the same attributes (the peer), each onto an image of the
// text's size at 300 points; and texts for typing, of one page and of a hundred.
#pragma once

#include "drawing/core/DrawingSetup.h"
#include "tests/support/ReferenceText.h"
#include "tests/support/WindowFixture.h"
#include "toolbox/fonts/Fonts.h"
#include "toolbox/quickdraw/QuickDraw.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <string>
#include <vector>

namespace text_bench {

constexpr int32_t kWidthPoints = 300;

// The text is taller than one image may be (32,767 pixels): both draw into bands of kBand points, one image
// each, every line once, into the band where its top lies.
constexpr int32_t kBand = 16000;

// The engine: TXSet of the whole text (its runs kept) and TXDraw of all of it into off-screen worlds.
class EngineLayout {
public:
    explicit EngineLayout(const reference_text::ReferenceText& text) : text_(text)
    {
        record_ = reference_text::MakeRecord(text_, kWidthPoints * 256);
        height_ = CalcTotalHeight(record_) / 256 + 1;
        for (int32_t top = 0; top < height_; top += kBand) {
            const Rect bounds{0, 0, int16_t(kBand + 100), int16_t(kWidthPoints + 10)};
            GWorldPtr world = nullptr;
            NewGWorld(&world, 32, &bounds, nullptr, nullptr, 0);
            worlds_.push_back(world);
        }
        (**record_).flags |= kTXFlagSetUp;
    }
    ~EngineLayout()
    {
        TXDispose(record_);
        for (GWorldPtr w : worlds_)
            DisposeGWorld(w);
    }
    int32_t Height() const { return height_; }
    int32_t Lines() const { return (**record_).lineCount; }
    // One pass: lay out, then draw every line.
    void Run()
    {
        TXSet(record_, text_.bytes.data(), -int32_t(text_.bytes.size()));
        CGrafPtr port;
        GDHandle device;
        GetGWorld(&port, &device);
        const LargeRectRec updateWas = LUpdateRect;
        const LargeRectRec dest = (**record_).destRect;
        for (size_t b = 0; b < worlds_.size(); ++b) {
            SetGWorld(worlds_[b], nullptr);
            // Lines whose tops lie in this band, the band's top at the image's top.
            OffsetLRect(&(**record_).destRect, 0, -int32_t(b) * kBand * 256);
            LUpdateRect = LargeRectRec{0, 0, kBand * 256 - 1, (kWidthPoints + 10) * 256};
            TXDraw(record_, &LUpdateRect);
            (**record_).destRect = dest;
        }
        LUpdateRect = updateWas;
        SetGWorld(port, device);
    }

private:
    const reference_text::ReferenceText& text_;
    TXHandle record_;
    std::vector<GWorldPtr> worlds_;
    int32_t height_ = 0;
};

// The peer: a new Pango layout of the same text, wrapped at the same width, with an attribute list of the same
// runs (the families the family numbers stand for, sizes, bold, italic, underline, raised and lowered text,
// colours) and the stops as left tab stops (the kinds Pango has), its lines shown into images of the same size.
class PangoPeer {
public:
    PangoPeer(const reference_text::ReferenceText& text, int32_t height) : text_(text)
    {
        for (char c : text.bytes)
            utf8_ += c == '\r' ? '\n' : c;   // the text is ASCII
        for (int32_t top = 0; top < height; top += kBand) {
            cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidthPoints + 10, kBand + 100);
            surfaces_.push_back(surface);
            contexts_.push_back(cairo_create(surface));
        }
        context_ = reference_text::NewUnhintedContext();
    }
    ~PangoPeer()
    {
        g_object_unref(context_);
        for (cairo_t* cr : contexts_)
            cairo_destroy(cr);
        for (cairo_surface_t* s : surfaces_)
            cairo_surface_destroy(s);
    }
    void Run()
    {
        PangoLayout* layout = pango_layout_new(context_);
        pango_layout_set_text(layout, utf8_.data(), int(utf8_.size()));
        pango_layout_set_width(layout, kWidthPoints * PANGO_SCALE);
        pango_layout_set_wrap(layout, PANGO_WRAP_WORD);
        PangoTabArray* tabs = pango_tab_array_new(4, FALSE);
        for (int k = 0; k < 4; ++k)
            pango_tab_array_set_tab(tabs, k, PANGO_TAB_LEFT, reference_text::kStops[k] * PANGO_SCALE / 256);
        pango_layout_set_tabs(layout, tabs);
        pango_tab_array_free(tabs);
        PangoAttrList* attrs = pango_attr_list_new();
        for (size_t i = 0; i < text_.runs.size(); ++i) {
            const FmtRecord& run = text_.runs[i];
            const guint start = guint(run.start);
            const guint end = i + 1 < text_.runs.size() ? guint(text_.runs[i + 1].start) : guint(utf8_.size());
            auto add = [&](PangoAttribute* a) {
                a->start_index = start;
                a->end_index = end;
                pango_attr_list_insert(attrs, a);
            };
            PangoFontDescription* desc = pango_font_description_new();
            pango_font_description_set_family(desc, FontFamilyDrawingName(run.font).c_str());
            pango_font_description_set_size(desc, run.size * PANGO_SCALE);
            pango_font_description_set_weight(desc, (run.face & 1) ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
            pango_font_description_set_style(desc, (run.face & 2) ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
            add(pango_attr_font_desc_new(desc));
            pango_font_description_free(desc);
            if (run.face & 4)
                add(pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
            if (run.baseline)
                add(pango_attr_rise_new(run.baseline * PANGO_SCALE / 256));
            add(pango_attr_foreground_new(uint16_t(run.color * 9000), 0, 0));
        }
        pango_layout_set_attributes(layout, attrs);
        pango_attr_list_unref(attrs);
        PangoLayoutIter* iter = pango_layout_get_iter(layout);
        do {
            PangoRectangle logical;
            pango_layout_iter_get_line_extents(iter, nullptr, &logical);
            const size_t band = std::min(size_t(logical.y / PANGO_SCALE / kBand), contexts_.size() - 1);
            const double baseline = double(pango_layout_iter_get_baseline(iter)) / PANGO_SCALE;
            cairo_move_to(contexts_[band], 5, baseline - double(band) * kBand);
            pango_cairo_show_layout_line(contexts_[band], pango_layout_iter_get_line_readonly(iter));
        } while (pango_layout_iter_next_line(iter));
        pango_layout_iter_free(iter);
        g_object_unref(layout);
        for (cairo_surface_t* s : surfaces_)
            cairo_surface_flush(s);
    }

private:
    const reference_text::ReferenceText& text_;
    std::string utf8_;
    std::vector<cairo_surface_t*> surfaces_;
    std::vector<cairo_t*> contexts_;
    PangoContext* context_ = nullptr;
};

// A text to type into: a page (500 words, 20 runs) or a number of copies of it, in a window, scrolled so that
// the caret's line (in the middle copy's middle) lies 100 points below the window's top; each key typed there
// is a letter or the backspace that takes it away again, in turn, so that the same line is laid out and drawn.
class TypingText {
public:
    explicit TypingText(int pages) : window_(0, Rect{40, 40, 40 + 600, 40 + 320})
    {
        const reference_text::ReferenceText page = reference_text::Make(500, 20);
        reference_text::ReferenceText text;
        text.ruler = page.ruler;
        for (int p = 0; p < pages; ++p) {
            for (FmtRecord run : page.runs) {
                run.start += int32_t(text.bytes.size());
                text.runs.push_back(run);
            }
            text.bytes += page.bytes;
        }
        record_ = reference_text::MakeRecord(text, kWidthPoints * 256, window_.window);
        SetPort(window_.Port());
        updateWas_ = LUpdateRect;
        LUpdateRect = LargeRectRec{0, 0, 0x7FFF0000, 320 * 256};
        (**record_).flags |= kTXFlagSetUp | kTXFlagActive;
        const int32_t middle = int32_t(page.bytes.size()) * (pages / 2) + int32_t(page.bytes.size()) / 2;
        LargeRectRec line;
        TXLineBound(*record_, TXWhichLine(*record_, middle), &line);
        const int32_t scroll = 100 * 256 - line.top;
        OffsetLRect(&(**record_).destRect, 0, scroll);
        OffsetLRect(&(**record_).frameRect, 0, scroll);
        TXSetSelect(record_, middle, middle);
    }
    ~TypingText()
    {
        TXDispose(record_);
        LUpdateRect = updateWas_;
    }
    void Key()
    {
        TXKey(record_, letter_ ? 'x' : 8);
        letter_ = !letter_;
    }
    int32_t Lines() const { return (**record_).lineCount; }

private:
    test_support::WindowFixture window_;
    TXHandle record_;
    LargeRectRec updateWas_{};
    bool letter_ = true;
};

}  // namespace text_bench
