// Test code may include its own layer, what it builds on and their testing/ folders, and the
// shared test support; another layer's tests are never shared.
#include "rules/game_state.h"
#include "testsupport/default_scores.h"
#include "testsupport/temp_folder.h"
#include "pictures/tests/picture_test_support.h"
