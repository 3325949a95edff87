/*
 * Passes typed reads and writes on to the one shared settings store. A typed read goes through
 * storeIfMissing and then asks the store again, so the value returned is what the store holds
 * under that key, not simply the argument. The class keeps no state of its own, and the setters
 * overwrite without looking at what was there.
 */
#include "core/UserDefaultsFacade.hpp"

#include "kit/UserDefaults.hpp"

namespace tarnix {
namespace {

kit::UserDefaults& defaults()
{
    return kit::UserDefaults::standard();
}

// Stores the default when the key is empty, as every typed read does first.
template <class Store>
void storeIfMissing(const std::string& key, Store store)
{
    // Anything already stored wins, even a value of another type, so a changed default does not
    // reach a player whose key is filled.
    if (defaults().hasValue(key)) return;
    store();
    defaults().synchronize();
}

}

bool UserDefaultsFacade::boolValue(const std::string& key, bool defaultValue)
{
    storeIfMissing(key, [&] { defaults().setBool(defaultValue, key); });
    return defaults().boolForKey(key);
}

std::int64_t UserDefaultsFacade::integerValue(const std::string& key, std::int64_t defaultValue)
{
    storeIfMissing(key, [&] { defaults().setInteger(defaultValue, key); });
    return defaults().integerForKey(key);
}

float UserDefaultsFacade::floatValue(const std::string& key, float defaultValue)
{
    storeIfMissing(key, [&] { defaults().setFloat(defaultValue, key); });
    return defaults().floatForKey(key);
}

double UserDefaultsFacade::doubleValue(const std::string& key, double defaultValue)
{
    storeIfMissing(key, [&] { defaults().setDouble(defaultValue, key); });
    return defaults().doubleForKey(key);
}

// An empty key is filled first, so the fallback text marks a value of another kind, not a missing
// one.
std::string UserDefaultsFacade::stringValue(const std::string& key, const std::string& defaultValue)
{
    storeIfMissing(key, [&] { defaults().setString(defaultValue, key); });
    return defaults().stringForKey(key).value_or("Error 67");
}

// The fallback is only returned; the unreadable value stays stored.
kit::Date UserDefaultsFacade::dateValue(const std::string& key, kit::Date defaultValue)
{
    storeIfMissing(key, [&] { defaults().setDate(defaultValue, key); });
    return defaults().dateForKey(key).value_or(defaultValue);
}

// Ask this, not boolValue, about the page-unlocking keys: boolValue(key, false) on an empty key
// stores false, and from then on this answers true.
bool UserDefaultsFacade::hasValue(const std::string& key)
{
    return defaults().hasValue(key);
}

void UserDefaultsFacade::setBool(const std::string& key, bool value)
{
    defaults().setBool(value, key);
}

void UserDefaultsFacade::setInteger(const std::string& key, std::int64_t value)
{
    defaults().setInteger(value, key);
}

void UserDefaultsFacade::setFloat(const std::string& key, float value)
{
    defaults().setFloat(value, key);
}

void UserDefaultsFacade::setDouble(const std::string& key, double value)
{
    defaults().setDouble(value, key);
}

void UserDefaultsFacade::setString(const std::string& key, const std::string& value)
{
    defaults().setString(value, key);
}

void UserDefaultsFacade::setDate(const std::string& key, kit::Date value)
{
    defaults().setDate(value, key);
}

// The key counts as empty again, so the next typed read stores its own default.
void UserDefaultsFacade::remove(const std::string& key)
{
    defaults().removeObject(key);
}

}
