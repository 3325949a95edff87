#pragma once
// The settings store: a key to typed value store kept in defaults.sqlite in the data
// directory. Reads are served from memory; writes change memory at once and reach the file
// together, in one commit: the standard store's when the game is next idle, any store's on
// commitPending(), makeDurable() and close(). The file is made when first written. Safe to
// call from any thread. A damaged settings file never stops the game: it is moved aside to
// defaults.sqlite.damaged, one line is logged, and the settings start empty.
#include "kit/Date.hpp"

#include <cstdint>
#include <filesystem>
#include <functional>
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
    void setFloat(float value, const std::string& key);      // kept as a double
    void setDouble(double value, const std::string& key);
    void setString(const std::string& value, const std::string& key);
    void setDate(Date value, const std::string& key);
    void setData(const DefaultsBytes& value, const std::string& key);
    void setStrings(const std::vector<std::string>& value, const std::string& key);
    void setIntegers(const std::vector<std::int64_t>& value, const std::string& key);
    void set(const DefaultsValue& value, const std::string& key);

    // The platform's typed getters. A missing key reads as false, 0 or 0.0. Numbers and
    // yes/no convert between each other (yes is 1; a real goes to an integer truncated
    // toward zero, saturating, NaN as 0). A text converts as the platform reads it:
    // as yes/no, "yes" or "true" in any case, else its leading integer not 0; as a number,
    // its leading number after blanks ("12abc" is 12, "abc" is 0). Anything else (a date,
    // bytes, a list) reads as the zero value.
    bool boolForKey(const std::string& key) const;
    std::int64_t integerForKey(const std::string& key) const;
    float floatForKey(const std::string& key) const;
    double doubleForKey(const std::string& key) const;
    // Text: a stored text, or a number written out (yes/no as "1"/"0", a real with up to
    // 16 significant digits); absent for anything else, a date included.
    std::optional<std::string> stringForKey(const std::string& key) const;
    // Dates, bytes and lists come back only as what was stored: no conversion.
    std::optional<Date> dateForKey(const std::string& key) const;
    std::optional<DefaultsBytes> dataForKey(const std::string& key) const;
    std::optional<std::vector<std::string>> stringsForKey(const std::string& key) const;
    std::optional<std::vector<std::int64_t>> integersForKey(const std::string& key) const;
    std::optional<DefaultsValue> objectForKey(const std::string& key) const;

    bool hasValue(const std::string& key) const;
    // Moves with every change to any store's settings (a write, a removal, a file read in,
    // a reset), so that what was worked out from settings can be kept while it stays put.
    static std::uint64_t changeCount();
    void removeObject(const std::string& key);
    void removePersistentDomain();      // every key goes
    std::vector<std::string> keys() const;    // in alphabetical order
    // Kept for the callers, who ask after their writes: the standard store writes when idle.
    void synchronize();
    // Writes what waits into the file now (unsynced: a kill loses nothing from then on).
    void commitPending();
    // The same, then synced to the disk, so that a power cut keeps it: before a save that may
    // rely on these settings.
    void makeDurable();
    // Writes what waits and closes the file, at the end of the program. Its journal stays
    // beside it until it is copied in at a later start, which spares the quit two syncs. The
    // standard store opens it again on its next use; another keeps its settings in memory
    // from then on.
    void close();

    // Writes to the file a change that changes nothing, as a setting would be written: why
    // settings cannot be written (a read-only file, a full disk, a file that could not be
    // opened), or none. A failure counts as the first failed write: the handler below is
    // not called for the writes after it.
    std::optional<std::string> checkWritable();
    // Called once, for the first setting that cannot be written (it stays in memory until
    // the game ends), with the reason; outside the store's lock, on the writing thread.
    void setWriteFailureHandler(std::function<void(const std::string& reason)> handler);

    // Points standard() at a fresh store in the current data directory (test reset).
    static void resetStandard();

    struct State;
private:
    void tellWriteFailure();
    std::unique_ptr<State> state;
};

}
