// The rules' own code including test code, and a header named by a relative path.
#include "combination_rules.h"
#include "rules/testing/table.h"
#include "../windows/main_window/tessaline.h"
