#include "app/VKTTimeMapListLines.h"

plat::String VKTTimeMapLineHead(int lineN, int DocTrackN) {
    VKT_ROUTINE_INFO_STATIC();
    return plat::StringPrintf("%06i %s - ", lineN, VKTFormatDocTrackN(DocTrackN).c_str());
}
