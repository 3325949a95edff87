#pragma once
// Saved data made to order: an object that archives under any class name with whatever
// keys a test writes, for archives with missing, foreign or damaged values.
#include "kit/KeyedArchiver.hpp"

#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace testsupport {

class ForgedObject final : public kit::Coding {
public:
    using Writer = std::function<void(kit::KeyedArchiver&)>;
    ForgedObject(std::string name, Writer writer)
        : name(std::move(name))
        , writer(std::move(writer))
    {
    }
    std::string className() const override { return name; }
    void encode(kit::KeyedArchiver& coder) const override { writer(coder); }

private:
    std::string name;
    Writer writer;
};

// Decodes, as T, an archive whose root is of the named class with the keys the writer puts.
template <class T>
std::shared_ptr<T> decodeForged(const std::string& className, const ForgedObject::Writer& writer)
{
    auto bytes = kit::KeyedArchiver::archivedData(ForgedObject(className, writer));
    if (!bytes) return nullptr;
    return kit::KeyedUnarchiver::unarchivedObject<T>(*bytes);
}

// Archives the object and reads it back as T.
template <class T>
std::shared_ptr<T> roundTrip(const kit::Coding& object)
{
    auto bytes = kit::KeyedArchiver::archivedData(object);
    if (!bytes) return nullptr;
    return kit::KeyedUnarchiver::unarchivedObject<T>(*bytes);
}

}
