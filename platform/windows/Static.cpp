#include "platform/windows/Static.h"

#include <QLabel>
#include <QPixmap>

namespace plat {

bool Static::SetImageFromData(const unsigned char* data, int size) {
    auto* label = qobject_cast<QLabel*>(GetWidget());
    QPixmap pixmap;
    if (label == nullptr || data == nullptr || size <= 0 ||
        !pixmap.loadFromData(data, static_cast<uint>(size))) {
        return false;
    }
    label->setPixmap(pixmap);
    return true;
}

bool Static::HasImage() const {
    auto* label = qobject_cast<QLabel*>(GetWidget());
    return label != nullptr && !label->pixmap().isNull();
}

} // namespace plat
