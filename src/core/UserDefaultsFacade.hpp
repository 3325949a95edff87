#pragma once
#include "kit/Date.hpp"

#include <cstdint>
#include <string>

namespace tarnix {

// Typed reads and writes of the settings store. Every read takes a default and, when
// the key holds nothing yet, first writes that default, so a key once read stays present.
class UserDefaultsFacade {
public:
    static bool boolValue(const std::string& key, bool defaultValue);
    static std::int64_t integerValue(const std::string& key, std::int64_t defaultValue);
    static float floatValue(const std::string& key, float defaultValue);
    static double doubleValue(const std::string& key, double defaultValue);
    // "Error 67" when the stored value cannot be read as text.
    static std::string stringValue(const std::string& key, const std::string& defaultValue);
    // The default when the stored value is not a date.
    static kit::Date dateValue(const std::string& key, kit::Date defaultValue);
    // Whether anything is stored under the key; never writes.
    static bool hasValue(const std::string& key);

    static void setBool(const std::string& key, bool value);
    static void setInteger(const std::string& key, std::int64_t value);
    static void setFloat(const std::string& key, float value);
    static void setDouble(const std::string& key, double value);
    static void setString(const std::string& key, const std::string& value);
    static void setDate(const std::string& key, kit::Date value);
    static void remove(const std::string& key);
};

}
