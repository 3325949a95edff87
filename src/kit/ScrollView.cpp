#include "kit/ScrollView.hpp"

namespace kit {

void ScrollView::setContentOffset(Point value, bool)
{
    offset = value;
}

}
