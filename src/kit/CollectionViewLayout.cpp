/*
 * Passes an invalidation on to the owning collection; without an owner nothing happens.
 */
#include "kit/CollectionViewLayout.hpp"

#include "kit/CollectionView.hpp"

namespace kit {

void CollectionViewLayout::invalidateLayout()
{
    if (owner) owner->layoutWasInvalidated();
}

}
