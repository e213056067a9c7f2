// A foundation file that reaches up into the MIDI model: the check must refuse it.
#pragma once
#include "midi/MidiFile.h"
