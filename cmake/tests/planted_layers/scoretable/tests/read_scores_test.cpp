// The tests of a folder below may use its testing/ folder, never its tests/.
#include "scoretable/read_scores.h"
#include "rules/testing/table.h"
#include "files/testing/fake_file.h"
#include "rules/tests/recording_view.h"
