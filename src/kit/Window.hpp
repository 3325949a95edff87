#pragma once
// The window: the top of the view tree. It shows its root page, and the pages presented
// over it are put in it, above the root page's view.
#include "kit/View.hpp"

#include <memory>

namespace kit {

class ViewController;

// The screen's size in points: 390 by 844 unless set.
Rect mainScreenBounds();
void setMainScreenBounds(Rect bounds);

class Window : public View {
public:
    explicit Window(Rect frame = mainScreenBounds());
    ~Window() override;

    ViewController* rootViewController() const { return root.get(); }
    // In a shown window the old root disappears and the new one appears.
    void setRootViewController(std::shared_ptr<ViewController> page);
    // Makes this the application's key window and shows it: the root page loads and appears.
    void makeKeyAndVisible();
    // Shows the window and its root page without making it key: an overlay above the key
    // window, which the screen reader keeps reading.
    void makeVisible();
    bool isKeyWindow() const;
    // The page on top: the last page presented over the root, else the root.
    ViewController* topPresentedViewController() const;

    double windowLevel = 0;
    // The level of the status bar; overlays above everything take one more.
    static constexpr double levelStatusBar = 1000;

private:
    void showRoot();
    std::shared_ptr<ViewController> root;
};

}
