// Whether the caller runs the application's event loop, for the layer's own use: core's message
// box asks it before it calls a service that serves only that thread. The program asks
// plat::IsGuiThread (platform/messages/Thread.h), which answers the same.
#pragma once

namespace plat::internal {

// False while there is no application.
bool IsApplicationThread();

} // namespace plat::internal
