/*
 * Lists the tracks in a table and loops the chosen one through the page's own player. viewDidLoad
 * builds the header and the table and silences the game's music; appearing and disappearing switch
 * the audio session's category. Each cell reports its buttons to the page as its delegate: Play
 * finds the track from the button's place in the table, and Stop ends whatever plays.
 */
#include "ui/pages/MusicRoomViewController.hpp"

#include "kit/Audio.hpp"
#include "kit/Log.hpp"
#include "kit/WeakRef.hpp"
#include "ui/AttributedStringFacade.hpp"
#include "ui/AudioMusicFacade.hpp"
#include "ui/BackgroundImage.hpp"
#include "ui/CustomButton.hpp"
#include "ui/CustomImageView.hpp"
#include "ui/CustomLabel.hpp"
#include "ui/FontConfig.hpp"

namespace tarnix {
namespace {

constexpr double musicRoomHeaderHeight = 80;
// The buttons in a cell start at 60 and are 44 high, so they end at 104 and leave 11 free below.
constexpr double musicRoomRowHeight = 115;

// A track's row: its name, the music room's picture, Play and Stop.
std::shared_ptr<kit::TableViewCell> makeTrackCell()
{
    auto cell = std::make_shared<CustomTableViewCell>();
    auto& content = cell->contentView();
    cell->mainImageView = content.addNew<CustomImageView>(kit::Rect::make(16, 10, 40, 40));
    cell->mainLabel = content.addNew<CustomLabel>(kit::Rect::make(64, 10, 300, 40));
    cell->mainButton = content.addNew<CustomButton>(kit::Rect::make(16, 60, 150, 44));
    cell->subButton = content.addNew<CustomButton>(kit::Rect::make(180, 60, 150, 44));
    // Called once both buttons are in place on the cell.
    cell->connectButtons();
    return cell;
}

// Changes the session's category and activates it; a failure goes to the console, and a
// failed change of category skips the activation.
void switchAudioSession(kit::AudioSessionCategory category)
{
    auto& session = kit::AudioSession::shared();
    if (auto error = session.setCategory(category)) {
        kit::Console::print(*error);
        return;
    }
    if (auto error = session.setActive(true)) kit::Console::print(*error);
}

}

MusicRoomViewController::~MusicRoomViewController()
{
    stopTrack();
}

void MusicRoomViewController::viewDidLoad()
{
    setTitle("Music Room");
    const auto bounds = view().bounds();
    headerLabel = view().addNew<CustomLabel>(kit::Rect::make(16, 0, bounds.width() - 32, musicRoomHeaderHeight));
    headerLabel->numberOfLines = 0;
    headerLabel->setAttributedText(AttributedStringFacade::iconText(
        "musicRoom", "Select music in the list to play, even when you background Vandry Quest.", std::nullopt, std::nullopt,
        false));
    // The table starts where the header ends and takes the remaining height: on a page 800 high it
    // gets 720.
    tableView = view().addNew<kit::TableView>(
        kit::Rect::make(0, musicRoomHeaderHeight, bounds.width(), bounds.height() - musicRoomHeaderHeight));
    // Registered under the same name that cellForRowAt asks for; the two must match.
    tableView->registerCell("Cell", makeTrackCell);
    tableView->dataSource = this;
    tableView->delegate = this;
    // A row answers only through its two buttons.
    tableView->allowsSelection = false;
    BackgroundImage::addBackgroundImage(*this);
    // Only the chosen track sounds here; the game's music stops at once, without a fade.
    AudioMusicFacade::shared().stop();
}

void MusicRoomViewController::viewDidAppear(bool /*animated*/)
{
    // Playback keeps the track sounding with the sound muted and in the background.
    switchAudioSession(kit::AudioSessionCategory::playback);
}

void MusicRoomViewController::viewWillDisappear(bool /*animated*/)
{
    // Only the category changes here; a track still playing is stopped by the destructor, not by
    // this call.
    switchAudioSession(kit::AudioSessionCategory::ambient);
}

int MusicRoomViewController::numberOfRowsInSection(kit::TableView& /*table*/, int /*section*/)
{
    return static_cast<int>(allTracks.size());
}

std::shared_ptr<kit::TableViewCell> MusicRoomViewController::cellForRowAt(kit::TableView& table, kit::IndexPath indexPath)
{
    auto cell = table.dequeueReusableCell<CustomTableViewCell>("Cell", indexPath);
    // at() throws on a row outside the list instead of reading past its end.
    const auto& track = allTracks.at(static_cast<std::size_t>(indexPath.row));
    // shared_from_this needs the page to be owned by a shared_ptr, which is how registerUiPages
    // makes it.
    cell->delegate = std::dynamic_pointer_cast<CustomTableViewCellDelegate>(shared_from_this());
    cell->selectionStyle = kit::TableViewCellSelectionStyle::none;
    // A reused cell may have shown another track, so its contents are set again each time.
    cell->mainLabel->font = FontConfig::boldFont();
    cell->mainLabel->setText(track.songName);
    cell->mainImageView->loadImage("musicRoom", kit::ContentMode::scaleAspectFit);
    cell->mainButton->configure(true, "smallGood", "Play", false);
    cell->subButton->configure(false, "red", "Stop", false);
    return cell;
}

std::optional<double> MusicRoomViewController::heightForRowAt(kit::TableView& /*table*/, kit::IndexPath /*indexPath*/)
{
    return musicRoomRowHeight;
}

void MusicRoomViewController::mainButtonPressed(CustomButton& sender)
{
    // The button's corner, converted to the table's coordinates, tells the row, so a cell need not
    // remember its index when it is reused. With rows stacked from 0, the button in row 2 lies at
    // 2 * 115 + 60 = 290, inside that row's 230 to 345.
    const auto row = tableView->indexPathForRow(sender.convert({0, 0}, tableView));
    // A press that matches no row, or a row beyond the list, is ignored.
    if (!row || row->row < 0 || static_cast<std::size_t>(row->row) >= allTracks.size()) return;
    playTrack(allTracks[static_cast<std::size_t>(row->row)].mp3FileName);
}

void MusicRoomViewController::subButtonPressed(CustomButton& /*sender*/)
{
    stopTrack();
}

void MusicRoomViewController::playTrack(const std::string& mp3FileName)
{
    // Checked before the old track is stopped, so a missing file leaves the current one playing.
    if (!kit::Audio::resourceExists(mp3FileName)) return;
    // From here on the old track is gone: if no new player can be made, the page falls silent and
    // audioPlayer stays null.
    stopTrack();
    auto made = kit::AudioPlayer::make(mp3FileName, kit::AudioChannel::music);
    if (!made.player) {
        if (made.error) kit::Console::print(*made.error);
        return;
    }
    audioPlayer = std::move(made.player);
    // A negative count repeats the track until it is stopped.
    audioPlayer->numberOfLoops = -1;
    audioPlayer->play();
}

void MusicRoomViewController::stopTrack()
{
    // A null player means nothing was started or it was already stopped, so Stop may be pressed
    // repeatedly and the destructor can call this without checking.
    if (!audioPlayer) return;
    audioPlayer->stop();
    audioPlayer.reset();
}

}
