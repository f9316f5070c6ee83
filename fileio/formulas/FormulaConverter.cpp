// FormulaConverter.cpp - the column-formula callbacks.
#include "fileio/formulas/FormulaConverter.h"

#include <loki/Singleton.h>

namespace QVIO {

FormulaConverter& FormulaConverter::Instance()
{
    // Never destroyed: the callbacks' storage comes from Loki's small-object allocator, which may be gone
    // by the time static objects are destroyed at exit.
    return Loki::SingletonHolder<FormulaConverter, Loki::CreateStatic, Loki::NoDestroy>::Instance();
}

void FormulaConverter::SetFormulaConversionCallbackForRead(const ColumnFormulaSetter& setter)
{
    setter_ = setter;
}

void FormulaConverter::SetFormulaConversionCallbackForWrite(const ColumnFormulaGetter& getter)
{
    getter_ = getter;
}

Handle FormulaConverter::ApplicationGetFormulaForColumnInSheet(int column, int sheet)
{
    if (!getter_)
        return nullptr;
    return getter_(column, sheet);
}

void FormulaConverter::ApplicationSetFormulaForColumnInSheet(int column, int sheet, Handle formula)
{
    if (setter_)
        setter_(column, sheet, formula);
}

}  // namespace QVIO

void QVIOLibSetColumnFormulaSetterForRead(const QVIO::ColumnFormulaSetter& setter)
{
    QVIO::FormulaConverter::Instance().SetFormulaConversionCallbackForRead(setter);
}

void QVIOLibSetColumnFormulaGetterForWrite(const QVIO::ColumnFormulaGetter& getter)
{
    QVIO::FormulaConverter::Instance().SetFormulaConversionCallbackForWrite(getter);
}
