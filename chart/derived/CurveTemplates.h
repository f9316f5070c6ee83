// CurveTemplates.h - curve templates: the texts of a user-formula curve's definition kept in a file
// (type 'QCRV', ".qcf"), to be loaded into another series or document.
//
// | function                                                    | status | built by |
// |-------------------------------------------------------------|--------|----------|
// | StuffCurveTemplateHandle, UnstuffCurveTemplateHandle,        | built  |          |
// | SaveCurveTemplate, LoadCurveTemplate, SwapUserCurve,          |        |          |
// | AddSavedHeader, AddSavedText, ExtractSaved,                   |        |          |
// | SwapCurveHeaderTypeFromListHandle, the load flags             |        |          |
//
// A template is a BS sparse list keyed 1 to 6, the file its bytes as they lie, every number of the list's
// structure big-endian:
//   0  4  total size        8  2  entries n       16  6n  table: key (2), offset from the start (4)
//   4  1  kind 1 (BS)      10  2  highest key     16+6n   the items, in key order
//   5  1  flags 0          12  4  spare bytes at the end
//   6  2  blocking 2
// Items: 1 the header, magic 0x6420FDB9 and version 1 (big-endian); 2 the model formula's text; 3 the data
// name as a length-prefixed string padded to an even length; 4 the auxiliary definitions; 5 the parameters
// and start values; 6 the report. Texts are stored without an end byte, a blank added to an odd length; an
// empty text is left out (the data name never is).
//
// A template read from a file is checked whole before any item is used: its size against the file's, its
// kind, the table within the list, keys ascending within 1-6, offsets ascending, even and inside the used
// bytes. Anything else is 4042, "not a curve template".
#pragma once

#include "chart/derived/CurveDefine.h"

#include <cstdint>

constexpr uint32_t kCurveTemplateMagic = 0x6420FDB9;
constexpr int16_t kCurveTemplateVersion = 1;
constexpr uint32_t kCurveTemplateType = FOUR_CHAR_CODE("QCRV");

enum : int16_t {
    kCurveTemplateHeader = 1,
    kCurveTemplateFormula = 2,
    kCurveTemplateDataName = 3,
    kCurveTemplateDefinitions = 4,
    kCurveTemplateParameters = 5,
    kCurveTemplateReport = 6,
};

// The template of the texts, in memory order; none when it cannot be made (no memory).
Handle StuffCurveTemplateHandle(const CurveDefinitionTexts& texts);
// Applies the items whose bits are set in flags (bit k - 1 for key k), in key order, to texts: 0; the
// header's 4042 (a wrong magic) or a list error (2003, no header) when bit 0 asks for it.
OSErr UnstuffCurveTemplateHandle(Handle list, uint32_t flags, CurveDefinitionTexts* texts);
// Direction 0: a template made in memory to the stored byte order; 1: stored bytes (checked whole first) to
// memory order. 0, or 4042 for bytes that are not a template.
OSErr SwapUserCurve(Handle list, int16_t direction);
// The header item's magic and version turned between the two byte orders.
OSErr SwapCurveHeaderTypeFromListHandle(Handle list);

// Item-level building and applying.
OSErr AddSavedHeader(Handle list);
OSErr AddSavedText(Handle list, const std::string& text, int16_t key);
OSErr ExtractSaved(Handle list, int16_t key, CurveDefinitionTexts* texts);

// Builds and writes the template of the texts through the file command (SaveCurve): 0, or the building's
// status (nothing written then).
OSErr SaveCurveTemplate(const CurveDefinitionTexts& texts);
// Lets the user choose a template file (LoadCurve, its boxes showing the remembered load flags) and applies
// it to texts with the flags the user left (the formula, data name, definitions and parameters; never the
// header or the report): 0 when cancelled or applied, else the status (shown with ShowCurveError).
OSErr LoadCurveTemplate(CurveDefinitionTexts* texts);

// The load flags: bits of the keys to apply, 63 (all) before the first choice; remembered until the program
// ends. The load dialog's four boxes are bits 0 to 3 of its own word, standing for keys 2 to 5.
uint32_t GetDefaultCurveLoadDoFlags();
uint32_t GetCurrentDoFlags();
void SetCurrentDoFlags(uint32_t flags);
// Sets bit target - 1 of *out when bit source - 1 of word is set (bit numbers from 1).
void When1Has2Or3Into4(uint32_t word, int16_t source, int16_t target, uint32_t* out);
int32_t DoFlagsToDialogBits(uint32_t flags);
uint32_t DialogBitsToDoFlags(int32_t bits);
