#include "current_file.h"

std::string CurrentFileName;
