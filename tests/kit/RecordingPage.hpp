#pragma once
// A page for the screen tests that writes every life-cycle call into a shared journal,
// as "name.call", so that tests can compare the exact order.
#include "kit/ViewController.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kittest {

using Journal = std::vector<std::string>;

class RecordingPage : public kit::ViewController {
public:
    RecordingPage(std::string name, std::shared_ptr<Journal> journal) : name(std::move(name)), journal(std::move(journal))
    {
        setTitle(this->name);
    }

    void viewDidLoad() override { note("viewDidLoad"); }
    void viewWillAppear(bool animated) override { note("viewWillAppear"); if (onWillAppear) onWillAppear(animated); }
    void viewDidAppear(bool) override { note("viewDidAppear"); }
    void viewWillDisappear(bool) override { note("viewWillDisappear"); }
    void viewDidDisappear(bool) override { note("viewDidDisappear"); }

    std::function<void(bool)> onWillAppear;

private:
    void note(const std::string& call) { journal->push_back(name + "." + call); }
    std::string name;
    std::shared_ptr<Journal> journal;
};

}
