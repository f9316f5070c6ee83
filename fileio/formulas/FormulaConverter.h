// FormulaConverter.h - the bridge between column formulas in files and the application's calculation list.
//
// A Windows version-5 document keeps a column's formula as a cell of that column at row -1; the
// application keeps column formulas in its calculation list. The reader hands each such formula to the
// installed setter and the writer asks the installed getter for each column 0-255. Both are keyed
// (column, sheet id). A handle the getter answers belongs to the library once written: the cell writer
// disposes of it. With nothing installed, reading drops column formulas and writing writes none.
// Callbacks stay installed until the next installation.
#pragma once

#include "toolbox/memory/Handles.h"

#include <loki/Functor.h>
#include <loki/Typelist.h>

namespace QVIO {

// (column, sheet id, formula handle; null clears the column's formula).
using ColumnFormulaSetter = Loki::Functor<void, LOKI_TYPELIST_3(int, int, Handle)>;
// (column, sheet id) -> a new handle holding the formula, or null.
using ColumnFormulaGetter = Loki::Functor<Handle, LOKI_TYPELIST_2(int, int)>;

class FormulaConverter final {
public:
    static FormulaConverter& Instance();

    virtual void SetFormulaConversionCallbackForRead(const ColumnFormulaSetter& setter);
    virtual void SetFormulaConversionCallbackForWrite(const ColumnFormulaGetter& getter);
    // The getter's answer, or null when none is installed.
    virtual Handle ApplicationGetFormulaForColumnInSheet(int column, int sheet);
    // Calls the setter when one is installed.
    virtual void ApplicationSetFormulaForColumnInSheet(int column, int sheet, Handle formula);

private:
    ColumnFormulaSetter setter_;
    ColumnFormulaGetter getter_;
};

}  // namespace QVIO

void QVIOLibSetColumnFormulaSetterForRead(const QVIO::ColumnFormulaSetter& setter);
void QVIOLibSetColumnFormulaGetterForWrite(const QVIO::ColumnFormulaGetter& getter);
