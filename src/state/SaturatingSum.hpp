#pragma once
// Sums of counts and stats read from a saved game must not overflow. The one saturating sum
// lives with the item formulas; a second inline copy here would be a second definition.
#include "items/ItemArithmetic.hpp"
