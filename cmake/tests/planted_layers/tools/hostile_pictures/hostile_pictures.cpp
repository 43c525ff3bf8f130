// The generator of hostile pictures uses the decoder's encoder of test pictures, not the rules.
#include "pictures/testing/jpeg_encoder.h"
#include "rules/game_state.h"
