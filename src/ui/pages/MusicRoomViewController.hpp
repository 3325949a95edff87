#pragma once
// The music room: every music track of the game in a list, each with Play and Stop. One
// track plays at a time, looping, at full volume whatever the music settings say, and keeps
// playing in the background while the page is open; the game's own music is silent here.
#include "kit/TableView.hpp"
#include "kit/ViewController.hpp"
#include "ui/CustomTableViewCell.hpp"
#include "ui/MusicTrackGenerator.hpp"

#include <memory>
#include <string>
#include <vector>

namespace kit { class AudioPlayer; }

namespace tarnix {

class CustomLabel;

class MusicRoomViewController final : public kit::ViewController,
                                      public kit::TableViewDataSource,
                                      public kit::TableViewDelegate,
                                      public CustomTableViewCellDelegate {
public:
    ~MusicRoomViewController() override;   // the track stops with the page

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    int numberOfRowsInSection(kit::TableView& table, int section) override;
    std::shared_ptr<kit::TableViewCell> cellForRowAt(kit::TableView& table, kit::IndexPath indexPath) override;
    std::optional<double> heightForRowAt(kit::TableView& table, kit::IndexPath indexPath) override;

    // Play: the track of the pressed button's row. Stop: whatever plays.
    void mainButtonPressed(CustomButton& sender) override;
    void subButtonPressed(CustomButton& sender) override;

    kit::TableView* tableView = nullptr;
    CustomLabel* headerLabel = nullptr;
    std::shared_ptr<kit::AudioPlayer> audioPlayer;       // the page's own, apart from the game's music
    std::vector<MusicTrack> allTracks = MusicTrackGenerator::allTracks();

private:
    void playTrack(const std::string& mp3FileName);
    void stopTrack();
};

}
