#pragma once
// What every item kind shares: one stored value of its type enumeration, the rows of that
// type's table, and the archive form of the type (its raw value as a string).
#include "items/Item.hpp"
#include "items/TypeTable.hpp"

#include <memory>
#include <optional>
#include <string>
#include <type_traits>

namespace tarnix {

template <class Type, const auto& rows>
class TypedItem : public Item {
public:
    using Row = std::remove_cvref_t<decltype(rows[0])>;

protected:
    TypedItem() = default;                          // decoding: the type comes later
    TypedItem(Type type, std::int64_t newCount)
    {
        setCount(newCount);
        itemId = std::string(kit::rawValue(type));
        storedType = type;
    }

    // The row's field for the item's type, or the fallback for an item without type.
    template <class Field>
    Field fromRow(Field Row::*field, std::type_identity_t<Field> fallback) const
    {
        return storedType ? rowOf(rows, *storedType).*field : fallback;
    }

    std::string textFromRow(std::string_view Row::*field, std::string_view fallback) const
    {
        return std::string(fromRow(field, fallback));
    }

    // The number of types that follow this one in case order, so that the last (highest
    // tier) sorts first; an item without type sorts after every other.
    float typesFollowing() const
    {
        if (!storedType) return sortOrderWithoutType;
        return static_cast<float>(rows.size() - 1 - static_cast<std::size_t>(*storedType));
    }

    // The type's raw value under the key, and nothing at all for an item without type.
    void encodeType(kit::KeyedArchiver& coder, const std::string& key) const
    {
        if (storedType) coder.encodeString(std::string(kit::rawValue(*storedType)), key);
    }

    // Makes a kind from an archive: the base keys, then the type. Kinds befriend TypedItem
    // so that it may use their private constructor without type.
    template <class Kind>
    static std::shared_ptr<Kind> decodeKind(const kit::KeyedUnarchiver& coder, const std::string& key,
                                            Type missingKeyType)
    {
        std::shared_ptr<Kind> item(new Kind());
        item->decodeBase(coder);
        item->decodeType(coder, key, missingKeyType);
        return item;
    }

    void encodeWithType(kit::KeyedArchiver& coder, const std::string& key) const
    {
        Item::encode(coder);
        encodeType(coder, key);
    }

    // A missing key, or one that holds no text, reads as the kind's default type; a text
    // that names no case leaves the item without type.
    void decodeType(const kit::KeyedUnarchiver& coder, const std::string& key, Type missingKeyType)
    {
        auto text = coder.decodeString(key);
        storedType = text ? kit::fromRawValue<Type>(*text) : std::optional<Type>(missingKeyType);
    }

    std::optional<Type> storedType;
};

}
