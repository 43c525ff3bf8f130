// The room on top includes every room below it.
#include "ui/app/run_game.h"
#include "ui/main_window/tessaline.h"
#include "ui/platform/on_screen.h"
