#pragma once
// The settings store: a key to typed value store kept in defaults.sqlite in the data
// directory. Reads are served from memory and writes go through to disk. Safe to call
// from any thread.
#include "kit/Date.hpp"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace kit {

using DefaultsBytes = std::vector<std::uint8_t>;
using DefaultsValue = std::variant<bool, std::int64_t, double, std::string, Date, DefaultsBytes,
                                   std::vector<std::string>, std::vector<std::int64_t>>;

class UserDefaults {
public:
    // The standard store, in the data directory; made on first use.
    static UserDefaults& standard();
    // A store of its own file (tests); an empty path keeps everything in memory.
    explicit UserDefaults(const std::filesystem::path& file);
    ~UserDefaults();
    UserDefaults(const UserDefaults&) = delete;
    UserDefaults& operator=(const UserDefaults&) = delete;

    void setBool(bool value, const std::string& key);
    void setInteger(std::int64_t value, const std::string& key);
    void setFloat(float value, const std::string& key);
    void setDouble(double value, const std::string& key);
    void setString(const std::string& value, const std::string& key);
    void setDate(Date value, const std::string& key);
    void setData(const DefaultsBytes& value, const std::string& key);
    void setStrings(const std::vector<std::string>& value, const std::string& key);
    void setIntegers(const std::vector<std::int64_t>& value, const std::string& key);
    void set(const DefaultsValue& value, const std::string& key);

    // The platform's typed getters: a missing key reads as false, 0 or 0.0; a value of
    // another type converts as the platform does (numbers between each other, the text
    // "YES"/"true"/a number for bool and numbers) and otherwise reads as the zero value.
    bool boolForKey(const std::string& key) const;
    std::int64_t integerForKey(const std::string& key) const;
    float floatForKey(const std::string& key) const;
    double doubleForKey(const std::string& key) const;
    // Text: a stored text, or a number written out; absent for anything else.
    std::optional<std::string> stringForKey(const std::string& key) const;
    std::optional<Date> dateForKey(const std::string& key) const;
    std::optional<DefaultsBytes> dataForKey(const std::string& key) const;
    std::optional<std::vector<std::string>> stringsForKey(const std::string& key) const;
    std::optional<std::vector<std::int64_t>> integersForKey(const std::string& key) const;
    std::optional<DefaultsValue> objectForKey(const std::string& key) const;

    bool hasValue(const std::string& key) const;
    void removeObject(const std::string& key);
    void removePersistentDomain();      // every key goes
    std::vector<std::string> keys() const;
    void synchronize();                 // writes are already on disk; kept for the callers

    // Points standard() at a fresh store in the current data directory (test reset).
    static void resetStandard();

    struct State;
private:
    std::unique_ptr<State> state;
};

}
