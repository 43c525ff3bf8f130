// The benchmark measures it all, with the test code of what it measures.
#include "windows/main_window/tessaline.h"
#include "windows/testing/design_picture.h"
#include "pictures/testing/worst_pictures.h"
