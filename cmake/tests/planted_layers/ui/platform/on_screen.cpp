// Its own room, and a room above it.
#include "ui/platform/on_screen.h"
#include "ui/main_window/tessaline.h"
