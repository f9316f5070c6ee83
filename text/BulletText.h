// BulletText.h - bullet text: a text whose paragraphs are list items at five indent levels. The list lives
// in the text record's ruler: after the 22-byte ruler head comes the bullet block, five level records and
// one paragraph record per paragraph, then the stored bullet pictures, carried along unchanged.
//
// | function / record                          | status                                              | built by      |
// |--------------------------------------------|-----------------------------------------------------|---------------|
// | BulletStyle, BulletLevelRec, BulletParaRec,| built                                               |               |
// | BulletBlockHead, MakeBulletDefaults,       |                                                     |               |
// | SetDefaultBulletStyle, TextEqual,          |                                                     |               |
// | StripTabsAndMakeIndents, FixupIndents,     |                                                     |               |
// | FixupBulletStyles                          |                                                     |               |
// | SetBulletContents, InsertBulletRecs,       | built                                               |               |
// | DeleteBulletRecs, ResetBulletFormats,      |                                                     |               |
// | CopyDefaultToFormat, CopyFormatToDefault,  |                                                     |               |
// | BulletLevelOf, BulletParagraphOf,          |                                                     |               |
// | SetBulletLevel                             |                                                     |               |
// | SetTextContents, ShiftBullets,             | built                                               |               |
// | TXBulletClass                              |                                                     |               |
//
// Bullet block (offsets from its start, after the ruler head):
// OFFSET SIZE FIELD
//    0     1  count: paragraph records, 1 to 255
//    1     1  always 1
//    2   290  five level records (58 bytes), levels 0 to 4
//  292     4  trailing length: bytes of stored bullet pictures after the paragraph records
//  296    20  five offsets of the pictures within the trailing data
//  316    20  five lengths of the pictures (0 or less: none)
//  336    24  zero
//  360 10 x count  paragraph records, in text order
#pragma once

#include "drawing/core/ElementTable.h"
#include "text/TextEngine.h"

#include <cstdint>

#pragma pack(push, 2)
// A bullet's look: its character in the bullet font (or a picture number), the font code (-1 the bullet
// font, -2 a picture, -3 the default symbol font, else a font number), size in points and colour index.
struct BulletStyle {
    int16_t character;
    int16_t font;
    uint8_t size;
    uint8_t color;
    int16_t spare;       // not copied by FixupBulletStyles
};
static_assert(sizeof(BulletStyle) == 8);

// One indent level (58 bytes); indents in LCS from the text's left edge.
struct BulletLevelRec {
    int32_t bulletIndent;
    int32_t firstIndent;     // the paragraph's first line
    int32_t restIndent;      // its following lines
    BulletStyle style;
    TextElement text;        // the level's text attributes
    int16_t value50;         // 100
    int16_t value52;
    int16_t value54;
    int16_t reserved56;
};
static_assert(sizeof(BulletLevelRec) == 58);

struct BulletParaRec {
    int16_t level;           // 0 to 4
    BulletStyle style;
};
static_assert(sizeof(BulletParaRec) == 10);

struct BulletBlockHead {
    uint8_t count;
    uint8_t one;
    BulletLevelRec levels[5];
    int32_t trailingLength;
    int32_t pictureOffsets[5];
    int32_t pictureLengths[5];
    uint8_t zero[24];
};
static_assert(sizeof(BulletBlockHead) == 360);
#pragma pack(pop)

constexpr int16_t kBulletLevels = 5;
constexpr int16_t kMaxBulletParagraphs = 255;
// A default block with its one paragraph record.
constexpr Size kBulletDefaultBlockSize = Size(sizeof(BulletBlockHead) + sizeof(BulletParaRec));   // 370
// The ruler of a bullet text with one paragraph and no pictures.
constexpr int32_t kBulletRulerSize = int32_t(sizeof(RuleRecord) + kBulletDefaultBlockSize);        // 392

// Fills a 370-byte block with the default levels (attributes from the preferences' default text, sizes 12,
// 10, 10, 10, 10) and one paragraph record of level 0.
void MakeBulletDefaults(void* block);
// The default bullet style of level 0 to 4.
void SetDefaultBulletStyle(BulletStyle* style, int16_t level);

// True when the tab-indented new text equals the current text and the levels of its count paragraphs.
// The new text's last character is taken as the closing carriage return and not compared.
Boolean TextEqual(const char* current, const char* newText, int32_t currentLength, int32_t newLength,
                  const BulletParaRec* paragraphs, int16_t count);
// Removes the leading tabs of every paragraph in place, counting them into levels (256 entries, cleared
// first; paragraphs past the 256th are not counted; a count stops at 255), after dropping one final
// carriage return. The new length.
int32_t StripTabsAndMakeIndents(char* text, int32_t length, uint8_t levels[256]);

// The bullet block's head and paragraph records of a bullet text: false when the record is not bullet text
// or its block does not lie within its ruler.
bool GetBulletBlock(TXHandle text, BulletBlockHead* head, BulletParaRec* paragraphs /* 255 */);
// Paragraph i takes level levels[i] (above 4 taken as 4). 0 for a record that is not bullet text, else 1.
int16_t FixupIndents(TXHandle text, const uint8_t levels[256]);
// Copies each paragraph's level style (character, font, size, colour) into the paragraph; the paragraph
// count, 0 for a record that is not bullet text.
int16_t FixupBulletStyles(TXHandle text);
// Replaces the whole text by length bytes whose paragraphs take their levels from their leading tabs (or,
// with levelsInOrder, paragraph i level i for the first five, later ones the level they inherit), lays it
// out with a run for each paragraph in its level's attributes. A record without a bullet block gets the
// default one first. 1; 0, nothing changed, for a damaged record, a text of more than 255 paragraphs, or
// when memory runs out.
int16_t SetBulletContents(TXHandle text, const char* chars, int32_t length, int16_t levelsInOrder);

// Before n bytes with returns are inserted at the selection start: a record for each new paragraph, a copy of
// the record of the paragraph it is split from; NumParaDiff their number. 1; 0, nothing changed, when the
// ruler cannot grow or the text would pass kMaxBulletParagraphs paragraphs (the 256th is refused with a beep).
int16_t InsertBulletRecs(TXHandle text, const char* inserted, int32_t n);
// Before the selection is deleted (or a backspace at a paragraph's start): removes the records of the
// paragraphs it merges away, the first of them keeping its own; NumParaDiff minus their number. 1.
int16_t DeleteBulletRecs(TXHandle text);
// The runs become one a paragraph in its level's attributes, and the closing run; each paragraph's bullet
// style becomes its level's.
void ResetBulletFormats(TXHandle text);
// A run's font, size, face, colour and shadow from level's attributes (script, baseline and reserved
// cleared), and back.
void CopyDefaultToFormat(const BulletBlockHead* block, FmtRecord* run, int16_t level);
void CopyFormatToDefault(const FmtRecord* run, BulletBlockHead* block, int16_t level);

// The level record of a bullet ruler's paragraph (and its level number): false for a ruler that is not a
// whole bullet ruler or a paragraph it has no record of.
bool BulletLevelOf(Handle ruler, int32_t paragraph, BulletLevelRec* level, int16_t* levelIndex);
bool BulletParagraphOf(Handle ruler, int32_t paragraph, BulletParaRec* record);
// Writes a level record back into a bullet ruler.
void SetBulletLevel(Handle ruler, int16_t levelIndex, const BulletLevelRec& level);

// Indents (outdent 0) or outdents the paragraph at the selection start by one level with its sub-items (the
// paragraphs after it that lie deeper), each once however many lines it wraps onto, and lays the text out
// again. Indenting a paragraph already one level below the one before it beeps; levels stay within 0 to 4.
// 1 when the levels changed, else 0.
int16_t ShiftBullets(TXHandle text, int16_t outdent);
// Replaces the text of any record by the C string (rich text: its characters, in the attributes of its first
// character; plain text: laid out again, nothing drawn). 1; 0, the record unchanged, when it cannot be set.
int16_t SetTextContents(TXHandle text, const char* chars);

// The bullet-text class: Tab (kMsgKey) shifts the paragraph being edited (Shift outdents); creation makes a
// text box of the bullet block's one level-0 paragraph; editing is in place on the page; table-border
// messages 83 and 85 answer 1, 84 answers 0; the rest is TXClass's.
int16_t TXBulletClass(int16_t message, DocWindow window, void* data);
