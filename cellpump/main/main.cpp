// main.cpp - the cellpump program: converts workbooks for the application's import.
#include "cellpump/Cellpump.h"

int main(int argc, char** argv)
{
    return cellpump::RunCellpump(argc, argv);
}
