/*
 * Keeps images and byte blocks in memory under numeric ids and serves them through calls shaped
 * like the old system's resource functions. The Register calls decode or copy their input into one
 * process-wide store, where a new entry replaces an older one with the same key. The Find calls
 * return pointers into that store, whereas LoadIcon builds an object that no longer depends on it.
 */
#include "platform/drawing/Resources.h"

#include "platform/drawing/ResourceStore.h"

#include "platform/drawing/GdiObjects.h"
#include "platform/drawing/internal/GdiData.h"

#include <QIcon>
#include <QPixmap>

#include <cctype>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace plat {

struct ResourceModule {};

// FindResource hands out this object's address, and LoadResource returns the same pointer.
struct BinaryResource {
    std::vector<unsigned char> bytes;
};

namespace {

// Only its address matters: it is the one module handle that the resource calls accept.
const ResourceModule theModule;

// Makes the type part of a binary's key, so that "wave" and "WAVE" name the same entry. The cast
// to unsigned char is needed because toupper is undefined for negative char values.
std::string UpperType(const char* type) {
    std::string upper(type != nullptr ? type : "");
    for (char& c : upper) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return upper;
}

struct IconImages {
    QImage small;
    QImage large;
};

struct Store {
    std::map<std::pair<std::string, UINT>, std::unique_ptr<BinaryResource>> binaries;
    std::map<UINT, QImage> bitmaps;
    std::map<UINT, IconImages> icons;
    std::map<UINT, internal::CursorImage> cursors;
};

Store& TheStore() {
    // Never destroyed: images must not outlive the application's image services at exit.
    static Store* const store = new Store;
    return *store;
}

bool Decode(const void* bytes, std::size_t count, QImage* image) {
    // loadFromData is given the length as an int, so larger counts are refused before the cast.
    if (bytes == nullptr || count == 0 || count > static_cast<std::size_t>(INT32_MAX)) {
        return false;
    }
    return image->loadFromData(static_cast<const uchar*>(bytes), static_cast<int>(count)) && !image->isNull();
}

// The old system's icon sizes.
constexpr int kSmallIcon = 16;
constexpr int kLargeIcon = 32;

} // namespace

bool RegisterBitmapResource(UINT id, const void* bytes, std::size_t count) {
    QImage image;
    // A failed decode returns before the store is touched, so an image already registered under
    // the id stays.
    if (!Decode(bytes, count, &image)) {
        return false;
    }
    TheStore().bitmaps[id] = image;
    return true;
}

// One decodable image is enough; the other size is scaled from it. A lone 48 by 48 large image
// yields a 16 by 16 small one and itself stays 48 by 48.
bool RegisterIconResource(UINT id, const void* smallBytes, std::size_t smallCount, const void* largeBytes,
                          std::size_t largeCount) {
    IconImages images;
    const bool haveSmall = Decode(smallBytes, smallCount, &images.small);
    const bool haveLarge = Decode(largeBytes, largeCount, &images.large);
    if (!haveSmall && !haveLarge) {
        return false;
    }
    if (!haveSmall) {
        images.small =
            images.large.scaled(kSmallIcon, kSmallIcon, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    if (!haveLarge) {
        images.large =
            images.small.scaled(kLargeIcon, kLargeIcon, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    TheStore().icons[id] = images;
    return true;
}

// The array must hold width * height values, row by row from the top without padding: at width 20,
// pixel (3, 2) is argb[43].
bool RegisterIconResourceFromPixels(UINT id, int width, int height, const std::uint32_t* argb) {
    if (argb == nullptr || width <= 0 || height <= 0) {
        return false;
    }
    IconImages images;
    images.small = QImage(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            images.small.setPixel(x, y, argb[y * width + x]);
        }
    }
    // Doubling without smoothing turns each pixel into a 2 by 2 block and keeps the edges sharp.
    images.large = images.small.scaled(width * 2, height * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    TheStore().icons[id] = images;
    return true;
}

bool RegisterBitmapResourceFromBitmap(UINT id, const Bitmap& bitmap) {
    if (bitmap.Data() == nullptr || bitmap.Data()->image.isNull()) {
        return false;
    }
    // A deep copy, so later drawing on the bitmap does not change the registered image.
    TheStore().bitmaps[id] = bitmap.Data()->image.copy();
    return true;
}

bool RegisterCursorResource(UINT id, const void* bytes, std::size_t count, Point hotSpot) {
    internal::CursorImage cursor;
    if (!Decode(bytes, count, &cursor.image)) {
        return false;
    }
    cursor.hotSpot = hotSpot;
    TheStore().cursors[id] = cursor;
    return true;
}

bool HasBitmapResource(UINT id) {
    return TheStore().bitmaps.count(id) != 0;
}

Size GetBitmapResourceSize(UINT id) {
    const QImage* image = internal::FindBitmapResource(id);
    return image != nullptr ? Size{image->width(), image->height()} : Size{};
}

// Pointers from the Find calls, and the data behind them, are invalid after this; icons already
// loaded keep their own pixmaps.
void ClearResources() {
    TheStore().binaries.clear();
    TheStore().bitmaps.clear();
    TheStore().icons.clear();
    TheStore().cursors.clear();
}

bool RegisterBinaryResource(const char* type, UINT id, const void* bytes, std::size_t count) {
    // Null bytes are accepted with a count of 0, which registers an empty resource. The upper
    // bound lets SizeofResource report the size without loss.
    if (type == nullptr || *type == '\0' || (bytes == nullptr && count != 0) || count > UINT32_MAX) {
        return false;
    }
    auto resource = std::make_unique<BinaryResource>();
    const auto* first = static_cast<const unsigned char*>(bytes);
    resource->bytes.assign(first, first + count);
    TheStore().binaries[{UpperType(type), id}] = std::move(resource);
    return true;
}

HINSTANCE AfxGetResourceHandle() {
    return &theModule;
}

// The result stays valid until the same type and id are registered again or the store is cleared.
HRSRC FindResource(HMODULE module, UINT id, const char* type) {
    if (module != &theModule || type == nullptr) {
        return nullptr;
    }
    auto it = TheStore().binaries.find({UpperType(type), id});
    return it != TheStore().binaries.end() ? it->second.get() : nullptr;
}

HGLOBAL LoadResource(HMODULE module, HRSRC resource) {
    return module == &theModule ? resource : nullptr;
}

// For an empty resource the pointer may be null or not, so callers should go by SizeofResource.
const void* LockResource(HGLOBAL loaded) {
    return loaded != nullptr ? loaded->bytes.data() : nullptr;
}

DWORD SizeofResource(HMODULE module, HRSRC resource) {
    return module == &theModule && resource != nullptr ? static_cast<DWORD>(resource->bytes.size()) : 0;
}

// Nothing is released, since LoadResource gave out the store's own object.
bool FreeResource(HGLOBAL) {
    return false;
}

Icon::Icon() = default;
Icon::~Icon() = default;
// Each Icon owns its QIcon, so copying clones it; an empty Icon copies as empty.
Icon::Icon(const Icon& other)
    : icon_(other.icon_ ? std::make_unique<QIcon>(*other.icon_) : nullptr), small_(other.small_),
      large_(other.large_) {}
Icon& Icon::operator=(const Icon& other) {
    if (this != &other) {
        icon_ = other.icon_ ? std::make_unique<QIcon>(*other.icon_) : nullptr;
        small_ = other.small_;
        large_ = other.large_;
    }
    return *this;
}

bool Icon::IsNull() const {
    return !icon_ || icon_->isNull();
}

// Any value other than ICON_SMALL gives the large size; a null icon gives a default Size.
Size Icon::GetSize(int which) const {
    if (IsNull()) {
        return Size{};
    }
    return which == ICON_SMALL ? small_ : large_;
}

// The reference may point into this Icon, so it must not be used after the Icon is destroyed or
// assigned to.
const QIcon& Icon::ToQIcon() const {
    static const QIcon* const empty = new QIcon;
    return icon_ ? *icon_ : *empty;
}

// An unknown id gives a null Icon. Pixmaps are made only here because QPixmap, unlike the stored
// QImage, needs a running GUI application.
Icon LoadIcon(UINT id) {
    Icon icon;
    auto it = TheStore().icons.find(id);
    if (it != TheStore().icons.end()) {
        icon.icon_ = std::make_unique<QIcon>();
        icon.icon_->addPixmap(QPixmap::fromImage(it->second.small));
        icon.icon_->addPixmap(QPixmap::fromImage(it->second.large));
        icon.small_ = Size{it->second.small.width(), it->second.small.height()};
        icon.large_ = Size{it->second.large.width(), it->second.large.height()};
    }
    return icon;
}

namespace internal {

// Registering the id again assigns to the same map element, so an earlier pointer stays valid but
// then shows the new image.
const QImage* FindBitmapResource(UINT id) {
    auto it = TheStore().bitmaps.find(id);
    return it != TheStore().bitmaps.end() ? &it->second : nullptr;
}

const CursorImage* FindCursorResource(UINT id) {
    auto it = TheStore().cursors.find(id);
    return it != TheStore().cursors.end() ? &it->second : nullptr;
}

} // namespace internal

} // namespace plat
