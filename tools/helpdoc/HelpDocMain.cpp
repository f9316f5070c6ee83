// HelpDocMain.cpp - helpdoc: lays a help text out into a PDF document at build time.
//
//   helpdoc SOURCE.txt OUT.pdf
//
// The source is UTF-8 text: a line starting with "# " is a heading, a blank line ends a paragraph, other
// lines run together into their paragraph. Pages are A4 with 2 cm margins, in the default sans font. The
// PDF is written beside OUT and renamed over it, so a failed run leaves no half-written document.
#include <cairo-pdf.h>
#include <pango/pangocairo.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr double kPageWidth = 595.276;   // A4, points
constexpr double kPageHeight = 841.89;
constexpr double kMargin = 56.69;        // 2 cm

struct Block {
    bool heading = false;
    std::string text;
};

std::vector<Block> ReadBlocks(const std::string& source)
{
    std::vector<Block> blocks;
    std::istringstream in(source);
    Block current;
    auto flush = [&] {
        if (!current.text.empty())
            blocks.push_back(current);
        current = Block{};
    };
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.rfind("# ", 0) == 0) {
            flush();
            blocks.push_back(Block{true, line.substr(2)});
        } else if (line.empty()) {
            flush();
        } else {
            current.text += (current.text.empty() ? "" : " ") + line;
        }
    }
    flush();
    return blocks;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: helpdoc SOURCE.txt OUT.pdf\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "helpdoc: cannot read %s\n", argv[1]);
        return 1;
    }
    std::ostringstream text;
    text << in.rdbuf();
    const std::vector<Block> blocks = ReadBlocks(text.str());
    if (blocks.empty()) {
        std::fprintf(stderr, "helpdoc: %s holds no text\n", argv[1]);
        return 1;
    }
    const std::string temporary = std::string(argv[2]) + ".part";
    cairo_surface_t* surface = cairo_pdf_surface_create(temporary.c_str(), kPageWidth, kPageHeight);
    cairo_t* cr = cairo_create(surface);
    PangoLayout* layout = pango_cairo_create_layout(cr);
    pango_layout_set_width(layout, int((kPageWidth - 2 * kMargin) * PANGO_SCALE));
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    PangoFontDescription* body = pango_font_description_from_string("Sans 11");
    PangoFontDescription* heading = pango_font_description_from_string("Sans Bold 16");
    double y = kMargin;
    for (const Block& block : blocks) {
        pango_layout_set_font_description(layout, block.heading ? heading : body);
        pango_layout_set_text(layout, block.text.c_str(), -1);
        int width = 0, height = 0;
        pango_layout_get_size(layout, &width, &height);
        const double h = double(height) / PANGO_SCALE;
        if (y + h > kPageHeight - kMargin && y > kMargin) {
            cairo_show_page(cr);
            y = kMargin;
        }
        cairo_move_to(cr, kMargin, y);
        pango_cairo_show_layout(cr, layout);
        y += h + (block.heading ? 10 : 8);
    }
    pango_font_description_free(body);
    pango_font_description_free(heading);
    g_object_unref(layout);
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    const cairo_status_t status = cairo_surface_status(surface);
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS || std::rename(temporary.c_str(), argv[2]) != 0) {
        std::remove(temporary.c_str());
        std::fprintf(stderr, "helpdoc: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
