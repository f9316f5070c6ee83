// TextItems.h - the text of edit-text and counter items: moving it between the field (the nib's edit-text
// control, where the user types) and the item's text (length-prefixed UTF-8, at most 127 bytes, where the
// owner reads it), and the keyboard focus among text items.
//
// | function                                        | status                                         |
// |-------------------------------------------------|------------------------------------------------|
// | SelectTextItem, SelectFirstTextItem             | built                                          |
// | CloseCurrentTextItem, SaveCurrentTextItem       | built                                          |
// | SaveTextItem, SetNewText                        | built                                          |
// | CleanJapaneseTextForCurves                      | built                                          |
// | SetNewTEText, GetTEText                         | built                                          |
// | AdjustTEScrollBars                              | not built: no classic text-edit records exist  |
//
// A field whose text needs more than 127 UTF-8 bytes is never saved: the field refuses the key that would
// take it past 127 bytes (one beep) and keeps what it holds, so the item's text is always the whole of
// what the user sees (pasted text that does not fit is refused whole in the same way).
#pragma once

#include "framework/dialogs/DialogData.h"
#include "toolbox/intl/TextEncoding.h"

#include <string>

void SelectTextItem(DialogDataHandle data, int16_t item, int16_t selectAll);
int16_t SelectFirstTextItem(DialogDataHandle data);
void CloseCurrentTextItem(DialogDataHandle data);
void SaveCurrentTextItem(DialogDataHandle data);
void SaveTextItem(DialogDataHandle data, int16_t item);
// Shows text (length-prefixed; UTF-8, or Mac Roman when it is not UTF-8) in item's control, or, for a
// number beyond itemCount, in the nib control with that id. The item's text is not touched.
void SetNewText(DialogDataHandle data, int16_t item, const unsigned char* text, uint8_t unused);
// A multi-line item's whole text replaced by length bytes in encoding (0xFFFF: the application's), or its
// whole text as bytes in preferred (when given and possible) or the fitting encoding, *used saying which;
// the caller owns the handle. Other items: 0 and nothing changed or stored.
OSStatus SetNewTEText(DialogDataHandle data, int16_t item, const void* bytes, int32_t length, TextEncoding encoding);
OSStatus GetTEText(DialogDataHandle data, int16_t item, Handle* text, const TextEncoding* preferred,
                   TextEncoding* used);
// Replaces each full-width semicolon of the Japanese encoding (0x81 0x47) by ';'; the handle shrinks.
void CleanJapaneseTextForCurves(Handle text);

// The 127-byte limit of a field: the filter installed on edit-text and counter controls refuses a typed
// or pasted character that would take the field's UTF-8 text beyond it.
bool FieldTextFits(ControlRef control, const std::string& utf8Added);
// Gives an edit-text or counter field that filter.
void InstallFieldLimit(ControlRef control);
