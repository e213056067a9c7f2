// A score file that includes a neighbour by its bare name: the check must refuse it.
#pragma once
#include "VKTFontInfo.h"
