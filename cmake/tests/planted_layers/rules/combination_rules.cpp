// The rules' own code: a header beside it and one of its own folder are allowed; test code and a
// header named by a relative path are not.
#include "combination_rules.h"
#include "rules/grid.h"
#include "rules/testing/table.h"
#include "../ui/main_window/tessaline.h"

#include <algorithm>
#include <QtCore/QString>
