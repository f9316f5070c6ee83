// Fonts.cpp - the font registry over fontconfig (see Fonts.h for the numbering rules).
//
// Built once: every installed outline face is read from fontconfig, grouped by its family name, reduced to
// one face per QuickDraw style, and numbered. The classic families are extra entries whose faces are copies
// of their stand-in family's faces under the classic name (and, for the base PostScript families, the
// classic PostScript names, so that PostScript text naming "Helvetica-Bold" finds family 21 bold).
#include "toolbox/fonts/Fonts.h"

#include "toolbox/fonts/FontsPrivate.h"
#include "toolbox/resources/ShareFolder.h"

#include <fontconfig/fontconfig.h>
#include <pango/pango.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-font.h>
#include <pango/pangofc-fontmap.h>
#include <hb.h>
#include <unicode/ucnv.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

namespace {

constexpr uint32_t kFamilyIteratorMagic = 0x464D4649;     // 'FMFI'
constexpr uint32_t kInstanceIteratorMagic = 0x464D4949;   // 'FMII'
constexpr int kFirstHashedFamily = 1024;
constexpr int kHashedFamilyCount = 32768 - kFirstHashedFamily;

struct ClassicFamily {
    FMFontFamily number;
    const char* name;
    bool findable;                 // found by name (family 1 shares "Geneva" with 3, which the name finds)
    const char* candidates[4];     // installed stand-ins, best first
    const char* psNames[4];        // plain, bold, italic, bold italic; null: the stand-in's own names
};

const ClassicFamily kClassicFamilies[] = {
    {kFontFamilySystem, "Lucida Grande", true, {"DejaVu Sans", "Liberation Sans", nullptr}, {}},
    {kFontFamilyApplication, "Geneva", false, {"DejaVu Sans", "Liberation Sans", nullptr}, {}},
    {kFontFamilyNewYork, "New York", true, {"DejaVu Serif", "Liberation Serif", nullptr}, {}},
    {kFontFamilyGeneva, "Geneva", true, {"DejaVu Sans", "Liberation Sans", nullptr}, {}},
    {kFontFamilyMonaco, "Monaco", true, {"DejaVu Sans Mono", "Liberation Mono", nullptr}, {}},
    {kFontFamilyTimes, "Times", true, {"Liberation Serif", "Nimbus Roman", "DejaVu Serif", nullptr},
     {"Times-Roman", "Times-Bold", "Times-Italic", "Times-BoldItalic"}},
    {kFontFamilyHelvetica, "Helvetica", true, {"Liberation Sans", "Nimbus Sans", "DejaVu Sans", nullptr},
     {"Helvetica", "Helvetica-Bold", "Helvetica-Oblique", "Helvetica-BoldOblique"}},
    {kFontFamilyCourier, "Courier", true, {"Liberation Mono", "Nimbus Mono PS", "DejaVu Sans Mono", nullptr},
     {"Courier", "Courier-Bold", "Courier-Oblique", "Courier-BoldOblique"}},
    {kFontFamilySymbol, "Symbol", true, {"Standard Symbols PS", "DejaVu Sans", nullptr}, {"Symbol"}},
    {kFontFamilyOsaka, "Osaka", true, {"Noto Sans CJK JP", "IPAexGothic", "IPAGothic", nullptr}, {}},
};

uint32_t HashName(const std::string& name)
{
    uint32_t h = 2166136261u;   // FNV-1a
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    return h;
}

bool SameNameIgnoringCase(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
        return (x >= 'A' && x <= 'Z' ? x + 32 : x) == (y >= 'A' && y <= 'Z' ? y + 32 : y);
    });
}

std::string FcString(FcPattern* p, const char* object)
{
    FcChar8* s = nullptr;
    if (FcPatternGetString(p, object, 0, &s) != FcResultMatch || s == nullptr)
        return {};
    return reinterpret_cast<const char*>(s);
}

int FcInt(FcPattern* p, const char* object, int fallback)
{
    int v = fallback;
    FcPatternGetInteger(p, object, 0, &v);
    return v;
}

FMFontStyle StyleOfFace(int weight, int slant, int width)
{
    FMFontStyle style = 0;
    if (weight >= FC_WEIGHT_BOLD)
        style |= 0x01;
    if (slant != FC_SLANT_ROMAN)
        style |= 0x02;
    if (width < FC_WIDTH_NORMAL)
        style |= 0x20;
    else if (width > FC_WIDTH_NORMAL)
        style |= 0x40;
    return style;
}

// How far a face is from the weight its style asks for: among faces of one style the nearest wins
// (Book over ExtraLight for plain).
int WeightDistance(const FaceRec& face)
{
    int wanted = (face.style & 0x01) ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR;
    return std::abs(face.fcWeight - wanted);
}

// Faces of every installed outline family, grouped by family name, one face per QuickDraw style.
std::map<std::string, std::map<FMFontStyle, FaceRec>> ReadInstalledFaces()
{
    std::map<std::string, std::map<FMFontStyle, FaceRec>> families;
    if (!UseApplicationFonts())
        return families;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddBool(pattern, FC_OUTLINE, FcTrue);
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_WEIGHT, FC_SLANT, FC_WIDTH, FC_POSTSCRIPT_NAME,
                                            FC_FULLNAME, FC_LANG, nullptr);
    FcFontSet* set = FcFontList(nullptr, pattern, objects);
    for (int i = 0; set && i < set->nfont; ++i) {
        FcPattern* p = set->fonts[i];
        FaceRec face;
        face.drawFamily = FcString(p, FC_FAMILY);
        if (face.drawFamily.empty())
            continue;
        face.fcWeight = FcInt(p, FC_WEIGHT, FC_WEIGHT_REGULAR);
        face.fcSlant = FcInt(p, FC_SLANT, FC_SLANT_ROMAN);
        face.fcWidth = FcInt(p, FC_WIDTH, FC_WIDTH_NORMAL);
        face.style = StyleOfFace(face.fcWeight, face.fcSlant, face.fcWidth);
        face.postScriptName = FcString(p, FC_POSTSCRIPT_NAME);
        face.fullName = FcString(p, FC_FULLNAME);
        FcLangSet* langs = nullptr;
        face.japanese = FcPatternGetLangSet(p, FC_LANG, 0, &langs) == FcResultMatch
            && FcLangSetHasLang(langs, reinterpret_cast<const FcChar8*>("ja")) == FcLangEqual;
        auto& styles = families[face.drawFamily];
        auto it = styles.find(face.style);
        if (it == styles.end() || WeightDistance(face) < WeightDistance(it->second)
            || (WeightDistance(face) == WeightDistance(it->second) && face.postScriptName < it->second.postScriptName))
            styles[face.style] = face;
    }
    if (set)
        FcFontSetDestroy(set);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    return families;
}

void AddFamily(Registry& reg, FMFontFamily number, const std::string& name, bool findable,
               const std::map<FMFontStyle, FaceRec>& faces, const char* const* psNames)
{
    FamilyRec family;
    family.number = number;
    family.name = name;
    family.findable = findable;
    for (const auto& [style, face] : faces) {
        FaceRec copy = face;
        copy.family = number;
        int slot = (style & 0x01) | (style & 0x02);
        if (psNames && (style & 0x60) == 0 && psNames[slot] != nullptr)
            copy.postScriptName = psNames[slot];
        reg.faces.push_back(copy);
        family.fonts.push_back(static_cast<FMFont>(reg.faces.size()));   // font ids count from 1
    }
    reg.families[number] = std::move(family);
}

std::unique_ptr<Registry> BuildRegistry()
{
    auto reg = std::make_unique<Registry>();
    auto installed = ReadInstalledFaces();
    for (const ClassicFamily& classic : kClassicFamilies) {
        // A family installed under the classic name itself is the best stand-in.
        const std::map<FMFontStyle, FaceRec>* faces = nullptr;
        if (auto it = installed.find(classic.name); it != installed.end())
            faces = &it->second;
        for (int i = 0; faces == nullptr && classic.candidates[i] != nullptr; ++i)
            if (auto it = installed.find(classic.candidates[i]); it != installed.end())
                faces = &it->second;
        if (faces == nullptr)
            continue;
        bool ownName = installed.count(classic.name) != 0;
        AddFamily(*reg, classic.number, classic.name, classic.findable, *faces,
                  ownName || classic.psNames[0] == nullptr ? nullptr : classic.psNames);
    }
    // Sorted names (the map's order) settle collisions the same way on every run.
    for (const auto& [familyName, faces] : installed) {
        const std::string& name = familyName;   // a lambda cannot capture a structured binding under every compiler
        bool classicName = std::any_of(std::begin(kClassicFamilies), std::end(kClassicFamilies),
                                       [&](const ClassicFamily& c) { return name == c.name; });
        if (classicName)
            continue;
        int slot = static_cast<int>(HashName(name) % kHashedFamilyCount);
        while (reg->families.count(static_cast<FMFontFamily>(kFirstHashedFamily + slot))
               || kFirstHashedFamily + slot == kFontFamilyOsaka)
            slot = (slot + 1) % kHashedFamilyCount;
        AddFamily(*reg, static_cast<FMFontFamily>(kFirstHashedFamily + slot), name, true, faces, nullptr);
    }
    return reg;
}

std::string FromPascal(ConstStr255Param name)
{
    if (name == nullptr)
        return {};
    // Mac Roman to UTF-8; family names are ASCII in practice, and other bytes go through ICU's table.
    UErrorCode status = U_ZERO_ERROR;
    char out[768];
    int32_t n = ucnv_convert("UTF-8", "macintosh", out, sizeof out, reinterpret_cast<const char*>(name + 1),
                             name[0], &status);
    return U_SUCCESS(status) ? std::string(out, static_cast<size_t>(n)) : std::string();
}

void ToPascal(const std::string& utf8, Str255 out)
{
    UErrorCode status = U_ZERO_ERROR;
    char buf[1024];
    int32_t n = ucnv_convert("macintosh", "UTF-8", buf, sizeof buf, utf8.data(),
                             static_cast<int32_t>(utf8.size()), &status);
    if (U_FAILURE(status) || n < 0)
        n = 0;
    n = std::min(n, 255);
    out[0] = static_cast<unsigned char>(n);
    std::memcpy(out + 1, buf, static_cast<size_t>(n));
}

}  // namespace

bool UseApplicationFonts()
{
    // A Pango font map reads fontconfig's font list when it is first asked for a font and keeps it, so the
    // folder must be added before any map is made: a map made earlier would measure and draw the symbol
    // font with a fallback face for the rest of the process. Pango's default map is told all the same, in
    // case something made it first.
    static const bool ready = [] {
        if (!FcInit())
            return false;
        const std::string folder = ShareFolderPath() + "/Fonts";
        if (FcConfigAppFontAddDir(nullptr, reinterpret_cast<const FcChar8*>(folder.c_str())))
            pango_fc_font_map_config_changed(PANGO_FC_FONT_MAP(pango_cairo_font_map_get_default()));
        return true;
    }();
    return ready;
}

PangoFontMap* ApplicationFontMap()
{
    static PangoFontMap* const map = [] {
        UseApplicationFonts();
        PangoFontMap* made = pango_cairo_font_map_new();
        pango_cairo_font_map_set_resolution(PANGO_CAIRO_FONT_MAP(made), 72.0);   // sizes in points are pixels
        return made;
    }();
    return map;
}

PangoContext* NewApplicationContext(bool hintedMetrics)
{
    PangoContext* context = pango_font_map_create_context(ApplicationFontMap());
    cairo_font_options_t* options = cairo_font_options_create();
    if (hintedMetrics) {
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
    } else {
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    }
    pango_cairo_context_set_font_options(context, options);
    cairo_font_options_destroy(options);
    pango_cairo_context_set_resolution(context, 72.0);
    // Set, not left to Pango: a font loaded by description would otherwise be matched for no language, and a
    // font's metrics for the default one, as two requests to fontconfig for the same face.
    pango_context_set_language(context, pango_language_get_default());
    return context;
}

namespace {

// A face's line metrics as Pango's fontconfig faces work them out: from HarfBuzz's extents of the face at
// its size, through the face's matrix when it has one, upright (the contexts here set no gravity), each
// rounded up to a whole pixel when the context hints its metrics.
LineMetrics FaceLineMetrics(PangoFont* font, bool hinted)
{
    hb_font_extents_t extents{};
    hb_font_get_extents_for_direction(pango_font_get_hb_font(font), HB_DIRECTION_LTR, &extents);
    double yy = 1;
    FcMatrix* matrix = nullptr;
    if (PANGO_IS_FC_FONT(font)
        && FcPatternGetMatrix(pango_fc_font_get_pattern(PANGO_FC_FONT(font)), FC_MATRIX, 0, &matrix) == FcResultMatch)
        yy = matrix->yy;
    LineMetrics m;
    m.ascent = int(extents.ascender * yy);
    m.descent = int(-extents.descender * yy);
    m.height = int((extents.ascender - extents.descender + extents.line_gap) * yy);
    if (hinted)
        for (int* v : {&m.ascent, &m.descent, &m.height})
            *v = (*v + PANGO_SCALE - 1) & ~(PANGO_SCALE - 1);
    return m;
}

}  // namespace

bool ContextLineMetrics(PangoContext* context, const PangoFontDescription* desc, LineMetrics* metrics)
{
    PangoLanguage* language = pango_context_get_language(context);
    PangoFontset* fonts = pango_font_map_load_fontset(pango_context_get_font_map(context), context, desc, language);
    if (!fonts)
        return false;
    PangoFont* first = nullptr;
    pango_fontset_foreach(
        fonts,
        [](PangoFontset*, PangoFont* font, gpointer data) -> gboolean {
            *static_cast<PangoFont**>(data) = font;
            return TRUE;
        },
        &first);
    if (!first) {
        g_object_unref(fonts);
        return false;
    }
    const cairo_font_options_t* options = pango_cairo_context_get_font_options(context);
    const bool hinted = !options || cairo_font_options_get_hint_metrics(options) != CAIRO_HINT_METRICS_OFF;
    LineMetrics m = FaceLineMetrics(first, hinted);
    g_object_unref(fonts);
    // The sample text's items, in the description over the context's own.
    const char* sample = pango_language_get_sample_string(language);
    PangoAttrList* attrs = pango_attr_list_new();
    pango_attr_list_insert(attrs, pango_attr_font_desc_new(desc));
    GList* items = pango_itemize(context, sample, 0, int(std::strlen(sample)), attrs, nullptr);
    pango_attr_list_unref(attrs);
    std::vector<PangoFont*> seen{first};
    for (GList* l = items; l; l = l->next) {
        PangoFont* font = static_cast<PangoItem*>(l->data)->analysis.font;
        if (!font || std::find(seen.begin(), seen.end(), font) != seen.end())
            continue;
        seen.push_back(font);
        const LineMetrics face = FaceLineMetrics(font, hinted);
        m.ascent = std::max(m.ascent, face.ascent);
        m.descent = std::max(m.descent, face.descent);
        m.height = std::max(m.height, face.height);
    }
    g_list_free_full(items, reinterpret_cast<GDestroyNotify>(pango_item_free));
    *metrics = m;
    return true;
}

const Registry& FontRegistry()
{
    static std::unique_ptr<Registry> registry = BuildRegistry();
    return *registry;
}

const FamilyRec* FindFamily(FMFontFamily number)
{
    const Registry& reg = FontRegistry();
    auto it = reg.families.find(number);
    return it == reg.families.end() ? nullptr : &it->second;
}

const FaceRec* FindFace(FMFont font)
{
    const Registry& reg = FontRegistry();
    if (font == kInvalidFont || font > reg.faces.size())
        return nullptr;
    return &reg.faces[font - 1];
}

OSStatus FMGetFontFromFontFamilyInstance(FMFontFamily family, FMFontStyle style, FMFont* font,
                                         FMFontStyle* intrinsicStyle)
{
    // The registry is built once and never changes, so the last answer holds for the same question (each
    // label's layout asks it again for the label's family and style).
    struct LastAnswer {
        bool valid = false;
        FMFontFamily family = 0;
        FMFontStyle style = 0;
        FMFont font = kInvalidFont;
        FMFontStyle intrinsic = 0;
    };
    thread_local LastAnswer last;
    if (last.valid && last.family == family && last.style == style) {
        if (font)
            *font = last.font;
        if (intrinsicStyle)
            *intrinsicStyle = last.intrinsic;
        return noErr;
    }
    const FamilyRec* rec = FindFamily(family);
    if (rec == nullptr || rec->fonts.empty())
        return kFMInvalidFontFamilyErr;
    // Score: bold and italic matter most, then the width bits; a face never offers a bit not asked for.
    FMFont best = kInvalidFont;
    int bestScore = -1;
    for (FMFont f : rec->fonts) {
        FMFontStyle own = FindFace(f)->style;
        if (own & ~style & 0x63)
            continue;
        int score = 4 * __builtin_popcount(own & style & 0x03) + __builtin_popcount(own & style & 0x60);
        if (score > bestScore) {
            bestScore = score;
            best = f;
        }
    }
    if (best == kInvalidFont)
        best = rec->fonts.front();   // no face without extra bits: the family's first (plainest) face
    last = {true, family, style, best, FindFace(best)->style};
    if (font)
        *font = best;
    if (intrinsicStyle)
        *intrinsicStyle = last.intrinsic;
    return noErr;
}

OSStatus FMGetFontFamilyInstanceFromFont(FMFont font, FMFontFamily* family, FMFontStyle* style)
{
    const FaceRec* face = FindFace(font);
    if (face == nullptr)
        return kFMInvalidFontErr;
    if (family)
        *family = face->family;
    if (style)
        *style = face->style;
    return noErr;
}

ATSFontRef FMGetATSFontRefFromFont(FMFont font) { return FindFace(font) ? font : 0; }
FMFont FMGetFontFromATSFontRef(ATSFontRef font) { return FindFace(font) ? font : kInvalidFont; }

ATSFontFamilyRef ATSFontFamilyFindFromQuickDrawName(ConstStr255Param name)
{
    std::string wanted = FromPascal(name);
    if (wanted.empty())
        return 0;
    for (const auto& [number, family] : FontRegistry().families)
        if (family.findable && SameNameIgnoringCase(family.name, wanted))
            return static_cast<ATSFontFamilyRef>(number);
    return 0;
}

FMFontFamily FMGetFontFamilyFromATSFontFamilyRef(ATSFontFamilyRef family)
{
    return FindFamily(static_cast<FMFontFamily>(family)) ? static_cast<FMFontFamily>(family) : FMFontFamily{kInvalidFontFamily};
}

OSStatus FMGetFontFamilyName(FMFontFamily family, Str255 name)
{
    const FamilyRec* rec = FindFamily(family);
    if (rec == nullptr) {
        name[0] = 0;
        return kFMInvalidFontFamilyErr;
    }
    ToPascal(rec->name, name);
    return noErr;
}

void GetFontName(int16_t familyID, Str255 name)
{
    FMGetFontFamilyName(familyID, name);
}

void GetFNum(ConstStr255Param name, int16_t* familyID)
{
    *familyID = static_cast<int16_t>(ATSFontFamilyFindFromQuickDrawName(name));
}

bool FontPostScriptName(FMFont font, std::string* name)
{
    const FaceRec* face = FindFace(font);
    if (face == nullptr || face->postScriptName.empty())
        return false;
    *name = face->postScriptName;
    return true;
}

bool FontCoversJapanese(FMFont font)
{
    const FaceRec* face = FindFace(font);
    return face != nullptr && face->japanese;
}

OSStatus ATSFontGetPostScriptName(ATSFontRef font, ATSOptionFlags, CFStringRef* name)
{
    if (name == nullptr)
        return paramErr;
    *name = nullptr;
    std::string ps;
    if (!FontPostScriptName(font, &ps))
        return paramErr;
    *name = CFStringCreateWithUTF8(ps);
    return *name ? noErr : paramErr;
}

std::string FontFamilyDrawingName(FMFontFamily family)
{
    const FamilyRec* rec = FindFamily(family);
    if (rec == nullptr || rec->fonts.empty())
        return {};
    return FindFace(rec->fonts.front())->drawFamily;
}

namespace {

PangoFontDescription* MakeFaceDescription(const FaceRec& face, double points)
{
    PangoFontDescription* desc = pango_font_description_new();
    pango_font_description_set_family(desc, face.drawFamily.c_str());
    pango_font_description_set_weight(desc, static_cast<PangoWeight>(FcWeightToOpenType(face.fcWeight)));
    pango_font_description_set_style(desc, face.fcSlant == FC_SLANT_ITALIC ? PANGO_STYLE_ITALIC
                                         : face.fcSlant == FC_SLANT_OBLIQUE ? PANGO_STYLE_OBLIQUE
                                                                            : PANGO_STYLE_NORMAL);
    PangoStretch stretch = PANGO_STRETCH_NORMAL;
    if (face.fcWidth <= FC_WIDTH_EXTRACONDENSED) stretch = PANGO_STRETCH_EXTRA_CONDENSED;
    else if (face.fcWidth <= FC_WIDTH_CONDENSED) stretch = PANGO_STRETCH_CONDENSED;
    else if (face.fcWidth < FC_WIDTH_NORMAL) stretch = PANGO_STRETCH_SEMI_CONDENSED;
    else if (face.fcWidth >= FC_WIDTH_EXTRAEXPANDED) stretch = PANGO_STRETCH_EXTRA_EXPANDED;
    else if (face.fcWidth >= FC_WIDTH_EXPANDED) stretch = PANGO_STRETCH_EXPANDED;
    else if (face.fcWidth > FC_WIDTH_NORMAL) stretch = PANGO_STRETCH_SEMI_EXPANDED;
    pango_font_description_set_stretch(desc, stretch);
    if (points > 0)
        pango_font_description_set_size(desc, static_cast<int>(points * PANGO_SCALE + 0.5));
    return desc;
}

}  // namespace

PangoFontDescription* NewFaceDescription(const FaceRec& face, double points)
{
    // A copy of the last one made for the same face and size: the registry's faces never change or move,
    // and each label's style asks again for its face.
    struct LastDescription {
        const FaceRec* face = nullptr;
        double points = 0;
        PangoFontDescription* desc = nullptr;   // kept; freed when another is kept in its place
        ~LastDescription()
        {
            if (desc)
                pango_font_description_free(desc);
        }
    };
    thread_local LastDescription last;
    if (last.desc == nullptr || last.face != &face || last.points != points) {
        if (last.desc)
            pango_font_description_free(last.desc);
        last.face = &face;
        last.points = points;
        last.desc = MakeFaceDescription(face, points);
    }
    return pango_font_description_copy(last.desc);
}

std::string FontDescriptionString(FMFont font, double points)
{
    const FaceRec* face = FindFace(font);
    if (face == nullptr)
        return {};
    PangoFontDescription* desc = NewFaceDescription(*face, points);
    char* text = pango_font_description_to_string(desc);
    std::string out = text;
    g_free(text);
    pango_font_description_free(desc);
    return out;
}

OSStatus FMCreateFontFamilyIterator(const FMFilter*, void*, uint32_t, FMFontFamilyIterator* iterator)
{
    if (iterator == nullptr)
        return paramErr;
    std::memset(iterator, 0, sizeof *iterator);
    iterator->reserved[0] = kFamilyIteratorMagic;
    return noErr;
}

OSStatus FMGetNextFontFamily(FMFontFamilyIterator* iterator, FMFontFamily* family)
{
    if (iterator == nullptr || iterator->reserved[0] != kFamilyIteratorMagic)
        return paramErr;
    const auto& families = FontRegistry().families;
    uint32_t index = iterator->reserved[1];
    if (index >= families.size())
        return kFMIterationCompleted;
    auto it = std::next(families.begin(), index);
    iterator->reserved[1] = index + 1;
    if (family)
        *family = it->first;
    return noErr;
}

OSStatus FMDisposeFontFamilyIterator(FMFontFamilyIterator* iterator)
{
    if (iterator == nullptr || iterator->reserved[0] != kFamilyIteratorMagic)
        return paramErr;
    iterator->reserved[0] = 0;
    return noErr;
}

OSStatus FMCreateFontFamilyInstanceIterator(FMFontFamily family, FMFontFamilyInstanceIterator* iterator)
{
    if (iterator == nullptr)
        return paramErr;
    if (FindFamily(family) == nullptr)
        return kFMInvalidFontFamilyErr;
    std::memset(iterator, 0, sizeof *iterator);
    iterator->reserved[0] = kInstanceIteratorMagic;
    iterator->reserved[1] = static_cast<uint16_t>(family);
    return noErr;
}

OSStatus FMGetNextFontFamilyInstance(FMFontFamilyInstanceIterator* iterator, FMFont* font, FMFontStyle* style,
                                     FMFontSize* size)
{
    if (iterator == nullptr || iterator->reserved[0] != kInstanceIteratorMagic)
        return paramErr;
    const FamilyRec* rec = FindFamily(static_cast<FMFontFamily>(iterator->reserved[1]));
    uint32_t index = iterator->reserved[2];
    if (rec == nullptr || index >= rec->fonts.size())
        return kFMIterationCompleted;
    iterator->reserved[2] = index + 1;
    FMFont f = rec->fonts[index];
    if (font)
        *font = f;
    if (style)
        *style = FindFace(f)->style;
    if (size)
        *size = 0;
    return noErr;
}

OSStatus FMDisposeFontFamilyInstanceIterator(FMFontFamilyInstanceIterator* iterator)
{
    if (iterator == nullptr || iterator->reserved[0] != kInstanceIteratorMagic)
        return paramErr;
    iterator->reserved[0] = 0;
    return noErr;
}
