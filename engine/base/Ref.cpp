#include "engine/base/Ref.h"

namespace engine {

Ref* Ref::autorelease() {
    AutoreleasePool::instance().add(this);
    return this;
}

AutoreleasePool& AutoreleasePool::instance() {
    static AutoreleasePool pool;
    return pool;
}

void AutoreleasePool::drain() {
    std::vector<Ref*> objects;
    objects.swap(m_objects);
    for (Ref* object : objects) object->release();
}

AutoreleasePool::~AutoreleasePool() {
    // Objects freed here may autorelease others; drain until nothing is left.
    while (!m_objects.empty()) drain();
}

} // namespace engine
