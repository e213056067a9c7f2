/*
 * Tells whether the caller runs on the application object's thread; false while no application
 * exists.
 */
#include "platform/core/GuiThread.h"

#include <QCoreApplication>
#include <QThread>

namespace plat::internal {

bool IsApplicationThread() {
    const QCoreApplication* app = QCoreApplication::instance();
    return app != nullptr && QThread::currentThread() == app->thread();
}

} // namespace plat::internal
