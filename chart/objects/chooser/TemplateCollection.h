// TemplateCollection.h - the chart templates a chooser offers: one collection of template descriptions
// (built-in chart types, the standard library's charts, the charts of up to four open libraries), sorted
// by class and name, indexed by class, and turned into a class pop-up (menu 46) with one template menu per
// class (menu 200 + class). Also the remembered template names that let the change-chart-type dialog
// open on the template chosen last time.
//
// | function / global                                     | status | built by |
// |-------------------------------------------------------|--------|----------|
// | ChartFiller, ChartCount, ClassIndex, ClassEnable,     | built  |          |
// | CurrentClass, CurrentItem, saveResFileID, TheClasses  |        |          |
// | FilterText, CollectAllChartTemplates,                 | built  |          |
// | LocalCollectAllChartTemplates                         | built  |          |
// | CollectBasicTemplates, GrabChartsFromLib              |        |          |
// | CollectPredefinedTemplates, CollectLibraryTemplates,  | built  |          |
// | SetLibMenuNames, TemplateExamplePicture               |        |          |
// | SortChartTemplates, ShellCompare, ShellSwap,          | built  |          |
// | BuildClassIndex, ReturnInfo, ScanChartNames           |        |          |
// | BuildAllMenus, MakeAMenu,                             | built: picture menus of the shell (MakePlottingMenu, ReturnInfo the cell callback) |  |
// | TemplateMenuLayout                                    |        |          |
// | ConstructChartMenu, TossChartMenu, TossAllTemplates,  | built  |          |
// | TossAllMenus, TossMyMenu                              |        |          |
// | SetInitialChart, SaveInitialChart                     | built  |          |
//
// The collection exists only while a chooser is open: one collection at a time. Its handle holds
// ChartFiller.count records of 302 bytes; when exactly one template was kept it holds a second copy of it
// (ChartCount stays 1), because the advisor reads the first two records.
#pragma once

#include "chart/objects/PlotRecords.h"
#include "core/FillHandle.h"
#include "toolbox/menus/Menus.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/Types.h"

#include <cstdint>

constexpr int16_t kClassMenuID = 46;          // the class pop-up: item c for class c
constexpr int16_t kTemplateMenuBase = 200;    // the menu of class c is 200 + c
constexpr int16_t kChartNamesList = 1600;     // 'STR#': string n names chart type n
constexpr int16_t kClassCount = 23;           // classes 0 to 22
constexpr int16_t kFirstLibraryClass = 19;    // classes 19-22: the first to fourth open chart library
constexpr uint8_t kTemplateNeverCollected = 0x08;   // a library item that is never offered
constexpr uint8_t kTemplateAdvisorMark = 0x40;      // scored as a template of its own source by the advisor
constexpr uint8_t kSourceLibraryFile = 2;
constexpr uint8_t kSourceLibraryChart = 3;

#pragma pack(push, 2)
struct ClassIndexEntry {
    uint16_t first;   // index of the class's first template in the sorted collection
    uint16_t count;   // templates of the class
};
#pragma pack(pop)
static_assert(sizeof(ClassIndexEntry) == 4);

// A template filter: non-zero keeps the candidate. A null filter keeps everything.
using TemplateFilterProc = int16_t (*)(const TemplateDesc* candidate, int16_t argument);

extern FillHandleRec ChartFiller;   // the collection: handle and record count
extern int16_t ChartCount;          // templates collected
extern THandle<ClassIndexEntry> ClassIndex;   // 23 entries while menus or an index exist
extern int32_t ClassEnable;         // bit c - 1: class c has a template
extern int16_t CurrentClass;        // the chooser's class; starts at 1
extern int16_t CurrentItem;         // 0-based position of the choice within CurrentClass
extern int16_t saveResFileID;       // the library reference a name lookup must match (0 built-in)
// The remembered templates of the change-chart-type dialog: the whole name, length-prefixed, and its
// library. Empty at start; never saved.
extern Str255 ChangeDataName;
extern int16_t saveChgDataResFileID;
extern Str255 ChangeTextName;
extern int16_t saveChgTextResFileID;

// The class of chart type t (1 to 76; 0 for any other).
int16_t TheClasses(int16_t chartType);

// Keeps only the organisation and bullet charts (types 31, 37) when flag is non-zero, every other type
// when it is 0.
int16_t FilterText(const TemplateDesc* candidate, int16_t flag);

// Builds the collection through filter (unsorted, handle locked): 1, or 0 with no collection left.
int16_t CollectAllChartTemplates(TemplateFilterProc filter, int16_t argument);
int16_t CollectBasicTemplates(TemplateFilterProc filter, int16_t argument);
// The plot dialog's gallery collection: as CollectAllChartTemplates, but a lone template is not doubled, the
// built-in types left out are 12, 13, 15 and 67 (the matrix and probability charts are offered, in class 0)
// and built-in names are whole (up to 255 bytes of UTF-8).
int16_t LocalCollectAllChartTemplates(TemplateFilterProc filter, int16_t argument);
int16_t CollectPredefinedTemplates(TemplateFilterProc filter, int16_t argument);
int16_t CollectLibraryTemplates(TemplateFilterProc filter, int16_t argument);
// The chart items of one library's data (an int16 item count at 4, 302-byte item descriptors from 344):
// items with flag 0x2 and without 0x8. chartClass 1 or more gives every item that class; otherwise the
// class of its chart type and source kind 4 (chartClass < 0, the standard library) or 2 (0). 1, or 0 when
// an append failed. Descriptors past the data's end are not read.
int16_t GrabChartsFromLib(Handle library, TemplateFilterProc filter, int16_t argument, int16_t chartClass);

// Sorts the collection by class, then by name (case and diacritics ignored); 1.
int16_t SortChartTemplates();
int16_t ShellCompare(int16_t i, int16_t j);
void ShellSwap(int16_t i, int16_t j);
// Makes ClassIndex from the sorted collection; 1, or 0 when memory runs out.
int16_t BuildClassIndex();

// Menu 46 and the class menus, enabled by ClassEnable; library items past the last library class with
// templates removed and the others named after their windows.
void BuildAllMenus();
// The picture menu of class id - 200, one cell per template, inserted among the submenus; 1.
int16_t MakeAMenu(int16_t menuID);
// The rows and columns of a class menu of count templates: one row up to 3, 2 x 2 for 4, else rows of 3.
void TemplateMenuLayout(int16_t count, int16_t* rows, int16_t* columns);
int16_t SetLibMenuNames(MenuRef menu, int16_t first, int16_t count);

// Collect, sort, index and make the menus: 1, or 0 (nothing left behind) when collecting failed.
int16_t ConstructChartMenu(TemplateFilterProc filter, int16_t argument);
// Copies template item (0-based) of class menuID - 200 into *out: 1, or 0 when there is no such template.
int16_t ReturnInfo(int16_t menuID, int16_t item, TemplateDesc* out);
// The first template named name (case ignored, diacritics not) of library saveResFileID: 1 with *out and
// *item (its position in its class). Nothing found with saveResFileID 0: the first template, item 0, 1.
// Else 0. The library argument is not consulted.
int16_t ScanChartNames(Handle collection, int16_t library, ConstStr255Param name, TemplateDesc* out, int16_t* item);

// Picks CurrentClass and CurrentItem from the remembered name of mode 2 (change dialog, data charts), 3
// (text charts) or 4 (a scratch name, always empty), falling back to the chart type's built-in template.
void SetInitialChart(int16_t mode, int16_t chartType);
// Remembers the template for mode 2 or 3, its name whole.
void SaveInitialChart(const TemplateDesc* chosen, int16_t mode);

void TossChartMenu();
void TossAllTemplates();
void TossAllMenus();
void TossMyMenu(int16_t menuID);

// The example picture of a template: its library's picture (*owned set: the caller disposes of it), else the
// application's picture 1000 + chart type of a built-in chart or its item id, else picture 1000.
PicHandle TemplateExamplePicture(const TemplateDesc* desc, bool* owned);
