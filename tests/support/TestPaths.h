// TestPaths.h - where the tests find the source tree, the build tree, the programs they run and the test font.
//
// Every test file sees this header (the test targets include it first, on the compiler's command line), and
// the macros stand for calls into one small object that the build compiles with the real paths. So no test
// file's object holds a path of the checkout, and a compiler cache shares the objects between checkouts of
// the same commit (a developer's build and a clean clone's).
#pragma once

namespace test_paths {

const char* SourceDir();      // the repository root
const char* BinaryDir();      // the build folder
const char* CellpumpProgram();  // the built cellpump
const char* TestFont();       // the generated fixed-advance test font

}  // namespace test_paths

#define CORVANTINE_SOURCE_DIR (::test_paths::SourceDir())
#define CORVANTINE_BINARY_DIR (::test_paths::BinaryDir())
#define CELLPUMP_PROGRAM (::test_paths::CellpumpProgram())
#define CORVANTINE_TEST_FONT (::test_paths::TestFont())
