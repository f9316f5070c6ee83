// OldDataForkSheets.cpp - the sheets of an old data fork, which follow its notebook record.
#include "fileio/documents/NotebookRecord.h"
#include "fileio/sheetrecords/MacSheetRecords.h"

#include <vector>

namespace QVIO {

void TranslateOldDataForkSheets(int16_t count, QVStream& in, QVStream& out, TranslationData& td)
{
    std::vector<MSheetDataClass::Private> sheets(static_cast<size_t>(count));
    for (MSheetDataClass::Private& s : sheets)
        MSheetDataClass().Translate(s, in, out, td);
    for (MSheetDataClass::Private& s : sheets)
        MSheetDataClass().TranslateHandles(s, in, out, td);
}

}  // namespace QVIO
