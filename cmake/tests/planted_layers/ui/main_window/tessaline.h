// The top layer may include every layer below it.
#include "files/file_reader.h"
#include "rules/game_state.h"
#include "ui/platform/startup.h"
