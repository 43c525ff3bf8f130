// The room below, and the room on top.
#include "ui/platform/design_scale.h"
#include "ui/app/game_application.h"
