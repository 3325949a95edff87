/*
 * Pairs the resource names of the music tracks with the titles shown for them.
 */
#include "ui/MusicTrackGenerator.hpp"

namespace tarnix {

std::vector<MusicTrack> MusicTrackGenerator::allTracks()
{
    // The names repeat the table in MusicSynth.cpp, so a track added or renamed here needs the
    // same change there. The list is built on each call, so a caller may alter its copy.
    return {
        {"sonavel_ambient1", "Grassland Melody"},
        {"sonavel_sea", "The High Seas Ballad"},
        {"sonavel_ambient2", "A Chilly Tune"},
        {"sonavel_ambient3", "The Hot Track"},
        {"sonavel_tense", "Volcanic Hymn"},
        {"sonavel_ambient5", "Videvazuz Carol"},
        {"sonavel_ambient4", "Gathering Number"},
        {"sonavel_ambient6", "Videvazuz Ocean Song"},
        {"sonavel_ambient7", "The Gods Chorus"},
        {"sonavel_bossFight", "Bossy Chant"},
        {"sonavel_fight", "A Fighting Shanty"},
        {"sonavel_fightUndefeated", "Undefeated Anthem"},
        {"sonavel_upbeat", "'My Favourite Song'"},
    };
}

}
