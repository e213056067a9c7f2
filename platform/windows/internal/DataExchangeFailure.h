// Thrown by DataExchange::Fail, caught by Dialog::UpdateData; never leaves the layer.
#pragma once

namespace plat::qt {
struct DataExchangeFailure {};
} // namespace plat::qt
