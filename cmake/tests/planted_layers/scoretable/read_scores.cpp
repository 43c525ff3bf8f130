// The score table builds on the files and the rules; the pictures are not below it, and a path
// that climbs out of a folder is relative even when it starts from the root.
#include "files/file_reader.h"
#include "rules/score_table.h"
#include "pictures/picture_file.h"
#include "scoretable/../ui/main_window/tessaline.h"
