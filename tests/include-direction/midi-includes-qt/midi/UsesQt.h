// A midi file that includes a Qt header: the check must refuse it.
#pragma once
#include <QString>
