// The benchmark measures it all, with the test code of what it measures.
#include "ui/main_window/tessaline.h"
#include "ui/testing/design_picture.h"
#include "pictures/testing/worst_pictures.h"
