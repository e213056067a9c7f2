/*
 * Registers one block of font bytes, with its size, under a type and id.
 */
#include "resources/VKTBinaryResources.h"

#include "platform/drawing/Resources.h"

void VKTRegisterBinaryResources() {
    plat::RegisterBinaryResource(VKT_BinaryResourceType, VKT_MusicFontResourceId, VKTMusicalSymbolsTtf,
                                 VKTMusicalSymbolsTtfSize);
}
