// A testing/ folder is test code: it may include the shared test support.
#include "rules/score_table.h"
#include "testsupport/default_scores.h"
