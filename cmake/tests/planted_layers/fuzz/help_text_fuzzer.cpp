// A fuzz target feeds the readers and may use their testing/ folders, never the windows.
#include "text/help_lines.h"
#include "pictures/testing/jpeg_encoder.h"
#include "testsupport/fixture_path.h"
#include "ui/main_window/tessaline.h"
