/*
 * Answers whether playing is going on by asking the document class.
 */
#include "app/VKTVeltrinoApp.h"
#include "document/VKTVeltrinoDoc.h"
#include "foundation/VKTRoutineInfo.h"

bool VKTVeltrinoApp::VKTWeArePlayingNow() {
    VKT_ROUTINE_INFO_STATIC();
    return VKTVeltrinoDoc::VKTWeArePlayingNow();
}
