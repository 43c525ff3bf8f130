// The top layer may include every layer below it, and the main window the rooms below it.
#include "files/file_reader.h"
#include "rules/game_state.h"
#include "ui/secondary/help.h"
// A room above: the start of the program.
#include "ui/app/run_game.h"
