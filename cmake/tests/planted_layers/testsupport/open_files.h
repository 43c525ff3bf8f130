// The shared test support builds on the files and the rules, and may use their testing/ folders.
#include "files/file_reader.h"
#include "rules/testing/table.h"
