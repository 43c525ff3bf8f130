// A folder whose name only begins like one that the pictures build on.
#include "files/file_reader.h"
#include "files_v2/file_reader.h"
