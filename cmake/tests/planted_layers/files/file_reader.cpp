// The program's own code including the shared test support.
#include "files/file_reader.h"
#include "testsupport/fixture_path.h"
