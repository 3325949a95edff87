#pragma once
// One bite of a food from the inventory: up to five units at once raise food, water and
// health by the food's values, give a point of experience (every other bite for berries),
// tap the haptic engine and play a sound. The inventory's pop-up and the battle page each
// keep their own eater.
#include "items/FoodItem.hpp"

#include <cstdint>
#include <memory>

namespace tarnix {

class Eater {
public:
    explicit Eater(std::shared_ptr<FoodItem> foodItem);
    virtual ~Eater() = default;

    // Eats one bite of the food from the shared player's inventory, unless none is left or
    // eating more would be useless.
    virtual void tryToConsumeMore();
    // Whether the player can take nothing more that this food gives. An eater without a
    // food, or with a food the game does not know, counts as full: it has nothing to give.
    virtual bool isFull() const;

    // What one unit of a food gives.
    struct Nourishment {
        std::int64_t food;
        std::int64_t water;
        double health;
    };
    static Nourishment nourishment(FoodItemType type);

    bool isConsumed = false;                // set at the first bite actually eaten
    std::shared_ptr<FoodItem> foodItem;     // only its itemId and type count, not its count
    bool isProvideXpForBerry = true;        // whether the next bite of berries gives experience

    static constexpr std::int64_t maximumBite = 5;
    static constexpr const char* fullSound = "sonavel_good";
    static constexpr const char* lastBiteSound = "sonavel_bad";
    static constexpr const char* drinkSound = "sonavel_drink";
    static constexpr const char* eatSound = "sonavel_eat";
};

}
