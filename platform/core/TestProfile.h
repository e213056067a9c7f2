// The settings test interface: for its lifetime the settings live in a fresh temporary folder
// (XDG_CONFIG_HOME points there, and QSettings is told so), which is removed afterwards.
#pragma once

#include "platform/core/String.h"

#include <memory>

namespace plat {

class TestProfileFolder {
public:
    TestProfileFolder();
    ~TestProfileFolder();
    TestProfileFolder(const TestProfileFolder&) = delete;
    TestProfileFolder& operator=(const TestProfileFolder&) = delete;

    String Path() const;
    // The settings file's text, for checks on what was written.
    String FileText() const;

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

} // namespace plat
