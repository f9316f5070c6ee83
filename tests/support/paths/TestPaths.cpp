// TestPaths.cpp - the paths of this build, compiled in once for every test executable (see TestPaths.h).
#include "tests/support/TestPaths.h"

namespace test_paths {

const char* SourceDir() { return CORVANTINE_PATH_SOURCE_DIR; }
const char* BinaryDir() { return CORVANTINE_PATH_BINARY_DIR; }
const char* CellpumpProgram() { return CORVANTINE_PATH_BINARY_DIR "/bin/cellpump"; }
const char* TestFont() { return CORVANTINE_PATH_TEST_FONT; }

}  // namespace test_paths
