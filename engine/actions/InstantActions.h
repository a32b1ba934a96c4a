// Actions that happen at once: call-backs, show/hide, place, flips, remove self.
#pragma once
#include <functional>

#include "engine/actions/Action.h"

namespace engine {

// Calls a function with no argument.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> fn);
    template <class T> static CallFunc* create(T* target, void (T::*method)()) {
        return create([target, method] { (target->*method)(); });
    }
    void update(float t) override;
    explicit CallFunc(std::function<void()> fn) : m_fn(std::move(fn)) {}

private:
    std::function<void()> m_fn;
};

// Calls a function with the node running the action.
class CallFuncN : public ActionInstant {
public:
    static CallFuncN* create(std::function<void(Node*)> fn);
    template <class T> static CallFuncN* create(T* target, void (T::*method)(Node*)) {
        return create([target, method](Node* n) { (target->*method)(n); });
    }
    void update(float t) override;
    explicit CallFuncN(std::function<void(Node*)> fn) : m_fn(std::move(fn)) {}

private:
    std::function<void(Node*)> m_fn;
};

// Calls a function with an object, retained until the action is freed.
class CallFuncO : public ActionInstant {
public:
    static CallFuncO* create(std::function<void(Ref*)> fn, Ref* object);
    template <class T> static CallFuncO* create(T* target, void (T::*method)(Ref*), Ref* object) {
        return create([target, method](Ref* o) { (target->*method)(o); }, object);
    }
    ~CallFuncO() override;
    void update(float t) override;
    CallFuncO(std::function<void(Ref*)> fn, Ref* object);

private:
    std::function<void(Ref*)> m_fn;
    Ref* m_object;
};

class Show : public ActionInstant {
public:
    static Show* create();
    void update(float t) override;
};

class Hide : public ActionInstant {
public:
    static Hide* create();
    void update(float t) override;
};

class ToggleVisibility : public ActionInstant {
public:
    static ToggleVisibility* create();
    void update(float t) override;
};

class Place : public ActionInstant {
public:
    static Place* create(Vec2 position);
    void update(float t) override;
    explicit Place(Vec2 p) : m_position(p) {}

private:
    Vec2 m_position;
};

// Removes the node from its parent with clean-up.
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create();
    void update(float t) override;
};

} // namespace engine
