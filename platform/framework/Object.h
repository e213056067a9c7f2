// The root of objects passed as hints between documents and views: a virtual destructor, so a
// receiver can test the hint's class with dynamic_cast.
#pragma once

namespace plat {

class Object {
public:
    virtual ~Object() = default;
};

} // namespace plat
