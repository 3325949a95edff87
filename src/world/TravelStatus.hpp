#pragma once

namespace tarnix {

// Whether the player may move to a square, and if not, why.
enum class TravelStatus { allowed, desertBlocked, outOfRange, offMap, portalBlocked, seaBlocked, snowBlocked, lavaBlocked };

}
