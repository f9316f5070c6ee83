// Cursors.cpp - classic and theme cursors, the hiding level, and the cursor told to the display backend.
//
// Owns the system cursors' images, the handles GetCursor gave out (one per id, kept for the run), the
// hiding level (0 shown, negative hidden), whether the cursor is obscured, and the cursor last set.
#include "toolbox/cursors/Cursors.h"

#include "toolbox/ByteOrder.h"
#include "toolbox/resources/Resources.h"

#include <algorithm>
#include <cstring>
#include <map>

namespace {

// 16 x 16 images drawn for this toolbox, row by row, '#' a black pixel and '+' a white one.
constexpr const char* kIBeamRows[16] = {
    "                ", "    ### ###     ", "       #        ", "       #        ",
    "       #        ", "       #        ", "       #        ", "       #        ",
    "     #####      ", "       #        ", "       #        ", "       #        ",
    "       #        ", "       #        ", "    ### ###     ", "                "};
// Each row must be exactly 16 characters, because MakeCursor indexes columns 0 to 15 without
// looking for the string's end.
constexpr const char* kCrossRows[16] = {
    "       #        ", "       #        ", "       #        ", "       #        ",
    "       #        ", "       #        ", "                ", "######   ###### ",
    "                ", "       #        ", "       #        ", "       #        ",
    "       #        ", "       #        ", "       #        ", "                "};
// The white rim keeps the black plus visible on a dark background.
constexpr const char* kPlusRows[16] = {
    "                ", "     ++++++     ", "     +####+     ", "     +####+     ",
    "     +####+     ", " +++++####+++++ ", " +############+ ", " +############+ ",
    " +############+ ", " +++++####+++++ ", "     +####+     ", "     +####+     ",
    "     +####+     ", "     ++++++     ", "                ", "                "};
constexpr const char* kWatchRows[16] = {
    "    ########    ", "    ########    ", "   ##++++++##   ", "  #++++#+++++#  ",
    " #+++++#++++++# ", " #+++++#++++++# ", "#++++++#+++++++#", "#++++++####++++#",
    "#++++++++++++++#", " #++++++++++++# ", " #++++++++++++# ", "  #++++++++++#  ",
    "   ##++++++##   ", "    ########    ", "    ########    ", "                "};

// Ties a cursor id to its image, its hot spot and the backend shape used when that image is set.
// The hot spot is a Point, so v comes first: {8, 7} is row 8, column 7.
struct SystemCursorRec {
    int16_t id;
    const char* const* rows;
    Point hotSpot;
    DisplayCursorShape shape;
};
constexpr SystemCursorRec kSystemCursors[] = {
    {iBeamCursor, kIBeamRows, {8, 7}, DisplayCursorShape::IBeam},
    {crossCursor, kCrossRows, {7, 7}, DisplayCursorShape::Crosshair},
    {plusCursor, kPlusRows, {7, 7}, DisplayCursorShape::Plus},
    {watchCursor, kWatchRows, {8, 8}, DisplayCursorShape::Watch},
};

// Black sets both the data and the mask bit, white the mask bit only, and a space neither, which
// leaves the pixel transparent. The row "     +####+     " gives data 0x03C0 and mask 0x07E0.
Cursor MakeCursor(const char* const* rows, Point hotSpot)
{
    Cursor c{};
    for (int v = 0; v < 16; v++) {
        for (int h = 0; h < 16; h++) {
            // Column 0 is the top bit, 0x8000, and column 15 is 0x0001.
            const uint16_t bit = uint16_t(0x8000u >> h);
            if (rows[v][h] == '#')
                c.data[v] |= bit;
            if (rows[v][h] != ' ')
                c.mask[v] |= bit;
        }
    }
    c.hotSpot = hotSpot;
    return c;
}

Cursor SystemCursor(const SystemCursorRec& s)
{
    return MakeCursor(s.rows, s.hotSpot);
}

std::map<int16_t, CursHandle> gCursors;   // GetCursor's handles by id
// Goes down with each HideCursor and up with each ShowCursor, and is never above 0; only at 0 is
// the cursor visible.
int32_t gHideLevel = 0;
bool gObscured = false;   // until the next mouse move
// Kept after each change so that hiding, showing and obscuring can send the same cursor again with
// new flags.
DisplayCursorRec gCurrent;

// Every change to the cursor goes through here, which stamps the current hiding state on it. A
// cursor set while hidden therefore stays hidden and appears at the matching ShowCursor. The
// argument is a copy, so callers may pass gCurrent itself.
void Show(DisplayCursorRec cursor)
{
    cursor.visible = gHideLevel >= 0;
    cursor.obscured = gObscured;
    gCurrent = cursor;
    DisplaySetCursor(&gCurrent);
}

// The cursor from a 'CURS' resource's 68 big-endian bytes; false when it is shorter.
bool ReadCursorResource(Handle h, Cursor* out)
{
    if (!h || GetHandleSize(h) < Size(sizeof(Cursor)))
        return false;
    const auto* p = reinterpret_cast<const uint8_t*>(*h);
    // Read value by value because the resource is big-endian and the struct is in host order; a
    // plain copy would swap the bytes on a little-endian machine.
    for (int i = 0; i < 16; i++) {
        out->data[i] = ReadBEU16(p + 2 * i);
        out->mask[i] = ReadBEU16(p + 32 + 2 * i);
    }
    out->hotSpot = {ReadBE16(p + 64), ReadBE16(p + 66)};
    return true;
}

// The hot spot is left out, so a system image still counts as that system cursor when its hot spot
// differs.
bool SameImage(const Cursor& a, const Cursor& b)
{
    return std::memcmp(a.data, b.data, sizeof a.data) == 0 && std::memcmp(a.mask, b.mask, sizeof a.mask) == 0;
}

}   // namespace

CursHandle GetCursor(int16_t cursorID)
{
    // A known id is answered without looking at the resources again, which keeps the handle the
    // same for each call.
    auto known = gCursors.find(cursorID);
    if (known != gCursors.end())
        return known->second;
    Cursor cursor{};
    bool found = ReadCursorResource(GetResource(FOUR_CHAR_CODE("CURS"), cursorID), &cursor);
    // The built-in images are tried only when no usable resource was found, so a 'CURS' with id 1
    // to 4 takes precedence.
    for (const SystemCursorRec& s : kSystemCursors)
        if (!found && s.id == cursorID) {
            cursor = SystemCursor(s);
            found = true;
        }
    if (!found)
        return nullptr;
    CursHandle h(NewHandle(sizeof(Cursor)));
    if (!h)
        return nullptr;
    **h = cursor;
    // Only successes are remembered; an id that failed is looked up afresh the next time.
    gCursors[cursorID] = h;
    return h;
}

void SetCursor(const Cursor* crsr)
{
    if (!crsr)
        return;
    DisplayCursorRec cursor;
    cursor.shape = DisplayCursorShape::Custom;
    // Compares pixels rather than ids, since the caller passes a bare Cursor. A match lets the
    // backend use its own shape, and the image is filled in below in either case.
    for (const SystemCursorRec& s : kSystemCursors)
        if (SameImage(*crsr, SystemCursor(s)))
            cursor.shape = s.shape;   // the desktop's own cursor of that kind
    std::copy_n(crsr->data, 16, cursor.data);
    std::copy_n(crsr->mask, 16, cursor.mask);
    cursor.hotSpot = crsr->hotSpot;
    Show(cursor);
}

// Resets both hiding states before Show reads them; in the other order the arrow could be sent
// still hidden.
void InitCursor()
{
    gHideLevel = 0;
    gObscured = false;
    Show(DisplayCursorRec{});
}

OSStatus SetThemeCursor(ThemeCursor inCursor)
{
    // Two numbers share a shape with another: the alias arrow shows the plain arrow, and the
    // spinning cursor the watch.
    static const std::map<ThemeCursor, DisplayCursorShape> kShapes = {
        {kThemeArrowCursor, DisplayCursorShape::Arrow},
        {kThemeCopyArrowCursor, DisplayCursorShape::Copy},
        {kThemeAliasArrowCursor, DisplayCursorShape::Arrow},
        {kThemeContextualMenuArrowCursor, DisplayCursorShape::ContextualMenu},
        {kThemeIBeamCursor, DisplayCursorShape::IBeam},
        {kThemeCrossCursor, DisplayCursorShape::Crosshair},
        {kThemePlusCursor, DisplayCursorShape::Plus},
        {kThemeWatchCursor, DisplayCursorShape::Watch},
        {kThemeClosedHandCursor, DisplayCursorShape::ClosedHand},
        {kThemeOpenHandCursor, DisplayCursorShape::OpenHand},
        {kThemePointingHandCursor, DisplayCursorShape::PointingHand},
        {kThemeSpinningCursor, DisplayCursorShape::Watch},
    };
    auto it = kShapes.find(inCursor);
    // An unlisted number leaves the current cursor as it is.
    if (it == kShapes.end())
        return themeBadCursorIndexErr;
    DisplayCursorRec cursor;
    cursor.shape = it->second;
    Show(cursor);
    return noErr;
}

void HideCursor()
{
    // Two hides bring the level to -2; the first ShowCursor makes it -1, still hidden, and the
    // second 0, visible.
    gHideLevel--;
    Show(gCurrent);
}

void ShowCursor()
{
    // The cap at 0 keeps surplus ShowCursor calls from adding up, which would make a later
    // HideCursor fail to hide.
    gHideLevel = std::min(gHideLevel + 1, int32_t(0));
    Show(gCurrent);
}

void ObscureCursor()
{
    // Called again and again while typing, so the display is told only on the first call.
    if (gObscured)
        return;
    gObscured = true;
    Show(gCurrent);
}

void CursorMouseMoved()
{
    // The usual case for a mouse move, which then costs no call to the display.
    if (!gObscured)
        return;
    gObscured = false;
    Show(gCurrent);
}

DisplayCursorRec CurrentCursor()
{
    return gCurrent;
}
