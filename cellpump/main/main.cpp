// main.cpp - the cellpump program: converts workbooks for the application's import.
#include "cellpump/Cellpump.h"
#include "cellpump/Log.h"

#include <new>

int main(int argc, char** argv)
{
    try {
        return cellpump::RunCellpump(argc, argv);
    } catch (const std::bad_alloc&) {
        cellpump::Log("error: out of memory");
        return cellpump::kExitFailure;
    }
}
