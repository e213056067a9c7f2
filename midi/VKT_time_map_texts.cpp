// The debug texts of the key-signature and tempo records, built on the key and tempo texts.
#include "midi/MidiValueTexts.h"
#include "midi/Veltrino.h"

#include "foundation/VKTRoutineInfo.h"

// The key's name is made from both fields, since the same number of sharps names a different key
// in major and in minor.
plat::String VKT_key_signature_basic_info::ToString() const {
    VKT_ROUTINE_INFO();
    plat::String key;
    VKT_KeySignatureToCString(&key, Nsharps, minor);
    return plat::StringPrintf("key_signature_basic_info Nsharps %i minor %i - %s", Nsharps, minor ? 1 : 0,
                              key.c_str());
}

// Prints the time and the key only; the record's duration_info is left out of the text.
plat::String VKT_key_signature::ToString() const {
    VKT_ROUTINE_INFO();
    return plat::StringPrintf("key_signature %s %s", time_info.ToString().c_str(),
                              basic_info.ToString().c_str());
}

// Shows the tempo as the shared tempo text formats it, not the raw UsPerQn.
plat::String VKT_set_tempo_basic_info::ToString() const {
    VKT_ROUTINE_INFO();
    plat::String tempo;
    VKT_UsPerQnToCString(&tempo, UsPerQn);
    return plat::StringPrintf("set_tempo_basic_info %s", tempo.c_str());
}

// Nests both parts' own texts, so a change to either shows here too.
plat::String VKT_set_tempo::ToString() const {
    VKT_ROUTINE_INFO();
    return plat::StringPrintf("set_tempo %s %s", time_info.ToString().c_str(), basic_info.ToString().c_str());
}
