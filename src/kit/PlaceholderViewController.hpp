#pragma once
// A page not built yet: its title as a heading and a Back button, so that every route of
// the game can already be walked.
#include "kit/ViewController.hpp"

namespace kit {

class PlaceholderViewController : public ViewController {
public:
    explicit PlaceholderViewController(std::string title);
    void viewDidLoad() override;
    // Back: pops this page from its stack, or else dismisses it when it was presented.
    void goBack();
};

}
