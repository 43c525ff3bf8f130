// Test code of ui/ may include every room.
#include "ui/app/game_application.h"
