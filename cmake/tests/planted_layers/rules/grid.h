// The program's own code including its own folder's tests.
#include "rules/tests/recording_view.h"
