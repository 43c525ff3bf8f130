// Test code may use the testing/ folders only of what its folder builds on.
#include "text/help_lines.h"
#include "testsupport/temp_folder.h"
#include "pictures/testing/jpeg_encoder.h"
