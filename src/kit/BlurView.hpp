#pragma once
// A frosted cover over what lies beneath; its subviews go in its content view.
#include "kit/View.hpp"

namespace kit {

enum class BlurStyle { extraLight, light, dark, regular, prominent };

class BlurView : public View {
public:
    explicit BlurView(BlurStyle style = BlurStyle::light);
    BlurStyle style;
    View& contentView() { return *content; }

private:
    View* content = nullptr;
};

}
