/*
 * Builds the constant table that pairs instrument and voice names with a staff type and a flag for
 * collapsing duplicate chords. Row makes each entry and measures its name, and the short staff
 * constants keep the rows readable. Everything is computed from constants, so the table is ready
 * before any dynamic initialisation runs.
 */
#include "document/VKT_InstrumentStaffTypes.h"

#include <string_view>

namespace {

// Taking the length from the literal keeps NameLength in step with Name: "oboe" gives 4. The row
// stores the pointer, not a copy, so name must outlive the table, as a string literal does.
constexpr VKT_InstrumentStaffType Row(const char* name, VKTStaffType staffType, bool collapse) {
    return {name, static_cast<int>(std::string_view(name).size()), staffType, collapse};
}

constexpr VKTStaffType Grand = VKTStaffType_GrandStaff;
constexpr VKTStaffType Treble = VKTStaffType_Treble;
constexpr VKTStaffType CClef = VKTStaffType_CClef;
constexpr VKTStaffType Treble8vb = VKTStaffType_TrebleOctaveDown;
constexpr VKTStaffType Bass = VKTStaffType_Bass;
constexpr VKTStaffType Bass8vb = VKTStaffType_BassOctaveDown;
constexpr VKTStaffType FromNotes = VKTStaffType_FromNotes;

} // namespace

// The size is fixed by the header's constant: an extra row does not compile, but a missing one
// leaves a zeroed entry with a null Name, so change both together. Names are run together without
// spaces, as in "altoflute". Several begin alike, such as "bassoon" and "bass", so moving a row
// can change which one wins a tie.
const VKT_InstrumentStaffType VKT_InstrumentStaffTypes[VKT_NInstrumentStaffTypes] = {
    Row("piccolo", Treble, false),      Row("flute", Treble, false),
    Row("flauto", Treble, false),       Row("altoflute", Treble, false),
    Row("recorder", Treble, false),     Row("oboe", Treble, false),
    Row("oboedamore", Treble, false),   Row("coranglais", Treble, false),
    Row("englishhorn", Treble, false),  Row("clarinet", Treble, false),
    Row("clarinetina", Treble, false),  Row("bassclarinet", Treble, false),
    Row("bassoon", Bass, false),        Row("fagotto", Bass, false),
    Row("contrabassoon", Bass, false),  Row("horninf", Treble, false),
    Row("trumpetinbb", Treble, false),  Row("trumpetinbflat", Treble, false),
    Row("trombone", Bass, false),       Row("basstrombone", Bass, false),
    Row("euphonium", Bass, false),      Row("tuba", Bass, false),
    Row("percussion", Bass, true),      Row("timpani", Bass, true),
    Row("glockenspiel", Treble, true),  Row("xylophone", Treble, true),
    Row("marimba", Treble, true),       Row("vibraphone", Treble, true),
    Row("tubularbells", Treble, true),  Row("banjo", Treble, false),
    Row("guitar", Treble, false),       Row("harp", Grand, false),
    Row("lute", Grand, false),          Row("piano", Grand, false),
    Row("clavichord", Grand, false),    Row("harpsichord", Grand, false),
    Row("organ", Grand, false),         Row("celesta", Grand, false),
    Row("harmonium", Grand, false),     Row("continuo", FromNotes, false),
    Row("soprano", Treble, false),      Row("sop", Treble, false),
    Row("mezzosoprano", Treble, false), Row("alto", Treble, false),
    Row("contralto", Treble, false),    Row("countertenor", Treble8vb, false),
    Row("tenor", Treble8vb, false),     Row("baritone", Bass, false),
    Row("bass", Bass, false),           Row("violin", Treble, true),
    Row("viola", CClef, true),          Row("violadamore", CClef, true),
    Row("cello", Bass, true),           Row("violoncello", Bass, true),
    Row("doublebass", Bass8vb, true),   Row("dbass", Bass8vb, true),
    Row("contrabass", Bass8vb, true),
};
