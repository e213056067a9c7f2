// Resources by id: bitmaps, icons, cursors and binary data by type name. `resources/` registers them at
// start-up (from encoded image bytes: BMP, PNG or ICO), tests register their own; the program loads them by
// id (Bitmap::LoadBitmap, LoadIcon, LoadCursor). A bitmap keeps its size in pixels exactly. Registered before
// windows are made; GUI thread only.
#pragma once

#include "platform/core/Geometry.h"
#include "platform/core/Types.h"

#include <cstddef>
#include <cstdint>
#include <memory>

class QIcon;

namespace plat {

class Bitmap;

// False when the bytes are not an image. A second registration under an id replaces the first.
bool RegisterBitmapResource(UINT id, const void* bytes, std::size_t count);
// Icons come in a small (16 by 16) and a large (32 by 32) size; either image may be given, the
// other is scaled from it. `large` may be null.
bool RegisterIconResource(UINT id, const void* smallBytes, std::size_t smallCount, const void* largeBytes,
                          std::size_t largeCount);
// An icon from its pixels, row by row from the top, each 0xAARRGGBB (alpha 0: transparent), of any
// size; the small image is the pixels as they are and the large one twice their size.
bool RegisterIconResourceFromPixels(UINT id, int width, int height, const std::uint32_t* argb);
// A bitmap the program drew (on a memory DC): its pixels as they are now. False for a bitmap not
// created.
bool RegisterBitmapResourceFromBitmap(UINT id, const Bitmap& bitmap);
// A cursor image with its hot spot.
bool RegisterCursorResource(UINT id, const void* bytes, std::size_t count, Point hotSpot);
bool HasBitmapResource(UINT id);
// The size of a registered bitmap; 0 by 0 when there is none.
Size GetBitmapResourceSize(UINT id);
void ClearResources();

// Binary resources by type name (case ignored, as the old system's resource types) and id: blocks of
// bytes the program finds, loads and locks as the framework does. The bytes are copied; a second
// registration under a type and id replaces the first, and earlier pointers to it go stale.
bool RegisterBinaryResource(const char* type, UINT id, const void* bytes, std::size_t count);

// The program's module, the one place resources are looked up.
struct ResourceModule;
using HMODULE = const ResourceModule*;
using HINSTANCE = HMODULE;
struct BinaryResource;
using HRSRC = const BinaryResource*;
using HGLOBAL = const BinaryResource*;
HINSTANCE AfxGetResourceHandle();
// Null when the module is not the program's or nothing is registered under the type and id.
HRSRC FindResource(HMODULE module, UINT id, const char* type);
// The loaded resource (null for a null resource).
HGLOBAL LoadResource(HMODULE module, HRSRC resource);
// The first byte of a loaded resource (null for a null one), valid until it is registered again or
// the resources are cleared.
const void* LockResource(HGLOBAL loaded);
// Its size in bytes; 0 for a null resource.
DWORD SizeofResource(HMODULE module, HRSRC resource);
// Nothing to free: the bytes stay registered. Returns false, as the old system does.
bool FreeResource(HGLOBAL loaded);

inline constexpr int ICON_SMALL = 0;
inline constexpr int ICON_BIG = 1;

// An icon loaded by id; empty when the id has none.
class Icon {
public:
    Icon();
    ~Icon();
    Icon(const Icon&);
    Icon& operator=(const Icon&);
    bool IsNull() const;
    // The size of its small (ICON_SMALL) or large (ICON_BIG) image as registered.
    Size GetSize(int which) const;
    // For windows and dialogs to show.
    const QIcon& ToQIcon() const;

private:
    friend Icon LoadIcon(UINT id);
    std::unique_ptr<QIcon> icon_;
    Size small_;
    Size large_;
};

Icon LoadIcon(UINT id);

} // namespace plat
