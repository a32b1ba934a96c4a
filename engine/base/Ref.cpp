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
    objects.swap(m_spare);
    objects.swap(m_objects); // m_objects takes the spare buffer, empty
    for (Ref* object : objects) object->release();
    objects.clear();
    if (m_spare.empty()) m_spare.swap(objects); // kept for the next drain
}

AutoreleasePool::~AutoreleasePool() {
    // Objects freed here may autorelease others; drain until nothing is left.
    while (!m_objects.empty()) drain();
}

} // namespace engine
