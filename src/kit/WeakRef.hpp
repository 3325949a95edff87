#pragma once
// A weak reference to an object owned through std::shared_ptr, for anything that fires
// later (a timer, delayed work, an animation completion, an alert action): the block
// locks it and does nothing once the object has gone.
#include <memory>
#include <type_traits>

namespace kit {

// Empty when the object is not (yet) owned by a shared_ptr, for example inside its
// constructor.
template <class T>
std::weak_ptr<T> weakRef(T* object)
{
    if (!object) return {};
    auto owner = object->weak_from_this().lock();
    if (!owner) return {};
    return std::weak_ptr<T>(std::shared_ptr<T>(owner, object));
}

}
