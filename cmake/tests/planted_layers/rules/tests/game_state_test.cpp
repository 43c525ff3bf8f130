// Test code may include its own layer and its own tests, the shared test support and the die art;
// another layer's tests are never shared.
#include "rules/game_state.h"
#include "rules/tests/recording_view.h"
#include "testsupport/default_scores.h"
#include "tools/dice_art/die_style.h"
#include "pictures/tests/picture_test_support.h"
