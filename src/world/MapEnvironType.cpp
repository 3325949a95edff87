/*
 * Translates environments outwards to the text a page shows and inwards from the letters of the
 * hand-made layouts. Both directions are plain switches without state, so calls can come in any
 * order. Neither result is the stored form: archives hold the raw case name, so a shown name can
 * be reworded without touching saved data, while changing a letter changes what a grid using it
 * means.
 */
#include "world/MapEnvironType.hpp"

namespace tarnix {

// Several names differ from their case, so shown text can't be turned back into a case by its
// spelling: membersArea reads "Members' Citadel" and neverdoraland "The Fields".
std::string displayName(MapEnvironType type)
{
    switch (type) {
    case MapEnvironType::atlantis: return "Atlantis";
    case MapEnvironType::bridge: return "Bridge";
    case MapEnvironType::castle: return "Castle";
    case MapEnvironType::desert: return "Desert";
    case MapEnvironType::desertForest: return "Desert Forest";
    case MapEnvironType::desertMountain: return "Desert Mountain";
    case MapEnvironType::desertShrubbery: return "Desert Shrubbery";
    case MapEnvironType::dragonHive: return "Dragon Hive";
    case MapEnvironType::farm: return "Farm";
    case MapEnvironType::forest: return "Forest";
    case MapEnvironType::grassland: return "Grassland";
    case MapEnvironType::home: return "Home";
    case MapEnvironType::lake: return "Lake";
    case MapEnvironType::lava: return "Lava";
    case MapEnvironType::lavaFlats: return "Lava Flat";
    case MapEnvironType::lavaShrubbery: return "Lava Shrubbery";
    case MapEnvironType::lavaForest: return "Lava Forest";
    case MapEnvironType::membersArea: return "Members' Citadel";
    case MapEnvironType::mountain: return "Mountain";
    case MapEnvironType::videvazuzForest: return "Glowing Jungle";
    case MapEnvironType::neverdoraland: return "The Fields";
    case MapEnvironType::videvazuzMountain: return "Upper Mountains";
    case MapEnvironType::videvazuzOcean: return "Infinite Ocean";
    case MapEnvironType::videvazuzShrubbery: return "Dense Shrubbery";
    case MapEnvironType::ocean: return "Ocean";
    case MapEnvironType::portal: return "Portal";
    case MapEnvironType::seaport: return "Seaport";
    case MapEnvironType::shrine: return "Shrine";
    case MapEnvironType::shrubbery: return "Shrubbery";
    case MapEnvironType::snowField: return "Snow Field";
    case MapEnvironType::snowForest: return "Snow Forest";
    case MapEnvironType::snowMountain: return "Snow Mountain";
    case MapEnvironType::snowShrubbery: return "Snow Shrubbery";
    case MapEnvironType::university: return "University";
    case MapEnvironType::village: return "Village";
    case MapEnvironType::volcano: return "Volcano";
    case MapEnvironType::none: return "";
    }
    // Reached only by a value that is no named case, such as a bad cast. The switch has no
    // default, so a compiler that warns about unhandled cases can point out a new one missing
    // here.
    return "";
}

// Besides M and m, four more letters change meaning with their case: F is forest and f lavaForest,
// S shrubbery and s lavaShrubbery, T seaport and t lavaFlats, V village and v volcano.
std::optional<MapEnvironType> environmentForLetter(char letter)
{
    switch (letter) {
    case 'B': return MapEnvironType::bridge;
    case 'C': return MapEnvironType::castle;
    case 'D': return MapEnvironType::desert;
    case 'E': return MapEnvironType::desertForest;
    case 'N': return MapEnvironType::desertMountain;
    case 'I': return MapEnvironType::desertShrubbery;
    case 'A': return MapEnvironType::farm;
    case 'F': return MapEnvironType::forest;
    case 'G': return MapEnvironType::grassland;
    case 'H': return MapEnvironType::home;
    case 'L': return MapEnvironType::lake;
    case 'm': return MapEnvironType::lava;
    case 't': return MapEnvironType::lavaFlats;
    case 's': return MapEnvironType::lavaShrubbery;
    case 'f': return MapEnvironType::lavaForest;
    case 'Z': return MapEnvironType::membersArea;
    case 'M': return MapEnvironType::mountain;
    case 'O': return MapEnvironType::ocean;
    case 'P': return MapEnvironType::portal;
    case 'T': return MapEnvironType::seaport;
    case 'R': return MapEnvironType::shrine;
    case 'S': return MapEnvironType::shrubbery;
    case 'W': return MapEnvironType::snowField;
    case 'X': return MapEnvironType::snowForest;
    case 'J': return MapEnvironType::snowMountain;
    case 'K': return MapEnvironType::snowShrubbery;
    case 'U': return MapEnvironType::university;
    case 'V': return MapEnvironType::village;
    case 'v': return MapEnvironType::volcano;
    // No letter gives atlantis, dragonHive, neverdoraland, the videvazuz kinds or none, so a grid
    // can't ask for them this way.
    default: return std::nullopt;
    }
}

}
