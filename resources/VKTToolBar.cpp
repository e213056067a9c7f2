/*
 * Registers the main toolbar and the program icon with the platform, both under resource id 128: a
 * layout of commands, the picture strip that goes with it, and the icon as a small and a large
 * picture. The two functions share no state and neither needs the other to run first. The id and
 * the order of the buttons are what tie layout and strip together.
 */
#include "resources/VKTToolBar.h"

#include "platform/drawing/Resources.h"
#include "platform/framework/ToolBar.h"
#include "platform/messages/CommandIds.h"

#include <cstddef>

// The pictures' bytes, embedded by the build from resources/images/.
extern const unsigned char VKT_Toolbar128Png[];
// The arrays are declared without a bound, so sizeof can't measure them here and a byte count has
// to travel beside each one.
extern const std::size_t VKT_Toolbar128Png_Size;
extern const unsigned char VKT_Icon128SmallPng[];
extern const std::size_t VKT_Icon128SmallPng_Size;
extern const unsigned char VKT_Icon128LargePng[];
extern const std::size_t VKT_Icon128LargePng_Size;

using namespace plat;

// A button's image is found by counting the non-zero entries before it: ID_EDIT_CUT is the fifth
// entry but has one separator ahead of it, so it takes the fourth image. Adding, removing or
// reordering a command needs the same change in the strip, or later buttons show the wrong
// pictures; moving a separator does not.
void VKTRegisterToolBar() {
    // One image per button, left to right in this order; a 0 is a separator and takes none.
    RegisterToolBarResource(128, ToolBarTemplate{16,
                                                 15,
                                                 {ID_FILE_NEW,
                                                  ID_FILE_OPEN,
                                                  ID_FILE_SAVE,
                                                  0,
                                                  ID_EDIT_CUT,
                                                  ID_EDIT_COPY,
                                                  ID_EDIT_PASTE,
                                                  0,
                                                  ID_FILE_PRINT,
                                                  ID_FILE_PRINT_PREVIEW,
                                                  0,
                                                  ID_APP_ABOUT,
                                                  ID_CONTEXT_HELP,
                                                  0,
                                                  32843,
                                                  32847,
                                                  0,
                                                  32844,
                                                  0,
                                                  32846,
                                                  32850,
                                                  0,
                                                  32845,
                                                  32849,
                                                  0,
                                                  32839,
                                                  32854,
                                                  32853,
                                                  0,
                                                  32902,
                                                  32904,
                                                  32906,
                                                  32903,
                                                  32905,
                                                  32910,
                                                  32907,
                                                  32908,
                                                  32900}});
    // Uses the layout's id, which is how the strip is matched to the buttons.
    RegisterBitmapResource(128, VKT_Toolbar128Png, VKT_Toolbar128Png_Size);
}

void VKTRegisterIcon() {
    // Small picture first, then the large one, each followed by its own size; swapping the pairs
    // would still compile.
    RegisterIconResource(128, VKT_Icon128SmallPng, VKT_Icon128SmallPng_Size, VKT_Icon128LargePng,
                         VKT_Icon128LargePng_Size);
}
