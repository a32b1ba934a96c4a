// Intrusive reference counting for engine objects.
//
// Factories (`Sprite::create(...)` and the like) return a raw pointer whose one reference is
// owned by the autorelease pool; the pool drops it at the end of the current step. Whoever keeps
// the object longer retains it: a parent retains its children, the action manager its actions,
// a RefPtr whatever it points to. So `auto* s = Sprite::create("a.png"); layer->addChild(s);`
// is safe, and an object nobody kept is freed when the step ends.
#pragma once
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref() = default;

    void retain() { ++m_refCount; }
    void release() {
        if (--m_refCount == 0) delete this;
    }
    // Hands one reference to the autorelease pool. Returns this.
    Ref* autorelease();
    uint32_t getReferenceCount() const { return m_refCount; }

protected:
    Ref() = default;

private:
    uint32_t m_refCount = 1;
};

// Owns the references handed over by autorelease(); the Director drains it after each step.
class AutoreleasePool {
public:
    static AutoreleasePool& instance();
    void add(Ref* object) { m_objects.push_back(object); }
    // Releases every object added so far (objects added while draining wait for the next drain).
    void drain();
    size_t size() const { return m_objects.size(); }
    ~AutoreleasePool();

private:
    std::vector<Ref*> m_objects;
    std::vector<Ref*> m_spare; // the last drain's emptied buffer, reused so that adding allocates rarely
};

// Creates a T with `new`, hands it to the pool and returns it; the common body of factories.
template <class T, class... Args> T* makeAutoreleased(Args&&... args) {
    T* object = new T(std::forward<Args>(args)...);
    object->autorelease();
    return object;
}

// A retaining smart pointer. Implicitly built from a raw pointer (retains it).
template <class T> class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* p) : m_ptr(p) {
        if (m_ptr) m_ptr->retain();
    }
    RefPtr(const RefPtr& o) : RefPtr(o.m_ptr) {}
    RefPtr(RefPtr&& o) noexcept : m_ptr(o.m_ptr) { o.m_ptr = nullptr; }
    template <class U> RefPtr(const RefPtr<U>& o) : RefPtr(o.get()) {}
    ~RefPtr() {
        if (m_ptr) m_ptr->release();
    }
    RefPtr& operator=(RefPtr o) noexcept {
        std::swap(m_ptr, o.m_ptr);
        return *this;
    }
    T* get() const { return m_ptr; }
    T* operator->() const { return m_ptr; }
    T& operator*() const { return *m_ptr; }
    explicit operator bool() const { return m_ptr != nullptr; }
    bool operator==(const RefPtr& o) const { return m_ptr == o.m_ptr; }
    bool operator==(const T* p) const { return m_ptr == p; }
    void reset() { *this = RefPtr(); }

private:
    T* m_ptr = nullptr;
};

} // namespace engine
