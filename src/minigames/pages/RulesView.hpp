#pragma once
// The scoring page of "Roll for Riches": one card per hand, strongest first, with its least
// points and what makes it. Each card is heard as one element. It reads no game state, so
// going back finds the game where it was.
#include "kit/ViewController.hpp"

#include <cstdint>
#include <string>

namespace tarnix {

class RulesView final : public kit::ViewController {
public:
    void viewDidLoad() override;

    // "Five of a Kind, worth at least 700 points. All five dice show the same number. ..."
    static std::string cardLabel(const std::string& hand, std::int64_t points, const std::string& description);
};

}
