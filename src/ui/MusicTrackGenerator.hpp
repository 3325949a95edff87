#pragma once
// The game's thirteen music tracks, as the music room lists them. Their file names are
// also the names the pages pass to the music player for area, fight and boss music.
#include <string>
#include <vector>

namespace tarnix {

class MusicTrack {
public:
    std::string mp3FileName;    // resource name without extension
    std::string songName;       // the title shown to the player
};

class MusicTrackGenerator {
public:
    // A new list of every track, in the music room's order.
    static std::vector<MusicTrack> allTracks();
};

}
