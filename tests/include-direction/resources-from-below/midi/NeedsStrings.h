// A midi file that includes the program's resources: the check must refuse it.
#pragma once
#include "resources/VKTStringTable.h"
