// A rule that reaches up into the windows: against the layers (the rules build on nothing).
#include "rules/score_table.h"
#include "ui/main_window/tessaline.h"
