// DataMenus.cpp - menu commands not built yet (see the header's status table).
#include "shell/DataMenus.h"

int16_t UpdateCheck(MenuRef, uint32_t) { return 0; }
int16_t UpdateDo(uint32_t) { return 0; }
int16_t RecalcCheck(MenuRef, uint32_t) { return 0; }
int16_t RecalcDo(uint32_t) { return 0; }
int16_t InsertItemCheck(MenuRef, uint32_t) { return 0; }
int16_t InsertItemDo(uint32_t) { return 0; }
int16_t DeleteItemCheck(MenuRef, uint32_t) { return 0; }
int16_t DeleteItemDo(uint32_t) { return 0; }
int16_t FormatItemCheck(MenuRef, uint32_t) { return 0; }
int16_t CellFormatItemDo(uint32_t) { return 0; }
int16_t AlwaysNotebook(MenuRef, uint32_t) { return 0; }
int16_t SortItemDo(uint32_t) { return 0; }
int16_t TransposeItemCheck(MenuRef, uint32_t) { return 0; }
int16_t TransposeItemDo(uint32_t) { return 0; }
int16_t SeriesItemCheck(MenuRef, uint32_t) { return 0; }
int16_t SeriesItemDo(uint32_t) { return 0; }
int16_t ColumnSelected(MenuRef, uint32_t) { return 0; }
int16_t FormulaItemDo(uint32_t) { return 0; }
int16_t LinkItemCheck(MenuRef, uint32_t) { return 0; }
int16_t LinkItemDo(uint32_t) { return 0; }
int16_t AppendDataItemCheck(MenuRef, uint32_t) { return 0; }
int16_t AppendDataItemDo(uint32_t) { return 0; }
int16_t TitleSheetCheck(MenuRef, uint32_t) { return 0; }
int16_t TitleSheetDo(uint32_t) { return 0; }
int16_t DeleteSheetItemCheck(MenuRef, uint32_t) { return 0; }
int16_t DeleteSheetItemDo(uint32_t) { return 0; }
