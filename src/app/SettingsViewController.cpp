/*
 * Shows the settings as a table driven by fixed lists of rows and writes each change to the user
 * defaults as it happens. The lists give a row its texts, tag, key and default; building a cell
 * reads the stored value under that key, and the control's callback comes back with the tag, by
 * which the handler picks the key to write. Music starts, stops or changes volume at once, while
 * the other two sliders play a sample. The last section asks for confirmation, then clears the
 * game and reloads the table.
 */
#include "app/SettingsViewController.hpp"

#include "core/UserDefaultsFacade.hpp"
#include "kit/Accessibility.hpp"
#include "kit/AlertController.hpp"
#include "kit/Slider.hpp"
#include "kit/Storyboards.hpp"
#include "kit/Switch.hpp"
#include "kit/TextField.hpp"
#include "state/EnemyEncountersStore.hpp"
#include "state/Player.hpp"
#include "state/PlayerStorage.hpp"
#include "ui/AudioAmbientSoundEffectsFacade.hpp"
#include "ui/AudioMusicFacade.hpp"
#include "ui/AudioSoundEffectsFacade.hpp"
#include "ui/BackgroundImage.hpp"
#include "ui/CustomLabel.hpp"
#include "ui/CustomTableViewCell.hpp"
#include "ui/CustomTextField.hpp"
#include "ui/FontConfig.hpp"
#include "ui/SoundSettings.hpp"
#include "ui/ThemeColor.hpp"
#include "world/MapQueries.hpp"
#include "world/MapSpeechSettings.hpp"

#include <array>

namespace tarnix {
namespace {

using namespace SoundSettings;
using namespace MapSpeechSettings;
using Tag = SettingsViewController::Tag;

// Indexed by section, in step with the titles below. The counts must match the rows that
// cellForRowAt can build: a row counted here but matched by no branch there would appear as the
// reset row.
constexpr std::array<int, 6> rowsPerSection = {2, 2, 2, 1, 3, 1};
constexpr std::array<const char*, 6> settingsSectionTitles = {
    "Music", "Sound Effects", "Ambient Sounds", "Vibrations", "Accessibility (screen-reader players)", "Reset game"};
constexpr int accessibilitySection = 4;
constexpr int resetSection = 5;
constexpr double settingsRowHeight = 75;
// The text fields start at 45 and are 35 high, ending at 80, which would not fit the usual 75.
constexpr double descriptorsRowHeight = 90;

// A switch row: its texts, the switch's spoken label and tag, and the key it shows.
struct SwitchRow {
    int section;
    int row;
    const char* mainText;
    const char* subText;
    const char* switchLabel;
    Tag tag;
    const char* key;
    bool defaultValue;
};

// The position finds an entry when a cell is built and the tag finds it when its switch is
// flipped, so both must be unique here. Section 4 starts at row 1 because its row 0 holds the two
// text fields.
constexpr SwitchRow switchRows[] = {
    {0, 0, "Music", "Turn in game music on/off", "Turn Music on or off", Tag::musicSwitchTag, musicOnOffKey,
     musicOnDefault},
    {1, 0, "Sound Effects", "Turn sound effects on/off", "Turn Sound effects on or off", Tag::effectsSwitchTag,
     soundsEffectsOnOffKey, soundsEffectsOnDefault},
    {2, 0, "Ambient Sound Effects", "Turn ambient sound effects on/off", "Turn Ambient sound effects on or off",
     Tag::ambientSwitchTag, ambientSoundOnOffKey, ambientSoundOnDefault},
    {3, 0, "Vibrations", "Turn in game vibrations on/off", "Turn vibrations on or off", Tag::vibrationSwitchTag,
     vibrationOnOffKey, vibrationOnDefault},
    {4, 1, "Maps start at coordinate 1 or 0", "Should map start at row 1?",
     "Start map at row 1? If off, map starts at row 0", Tag::startsAtOneSwitchTag, mapStartsAtZeroOrOneKey,
     startsAtOneDefault},
    {4, 2, "Vertical or Horizontal Coordinates", "Map starts with vertical coordinate?",
     "Should maps say vertical coordinate first? If off, maps say horizontal first", Tag::verticalFirstSwitchTag,
     mapSaysVerticalFirstKey, saysVerticalFirstDefault},
};

// No row number is kept: a volume slider sits in row 1 of its section, under the on/off switch,
// and sliderRowAt relies on that.
struct SliderRow {
    int section;
    const char* mainText;
    const char* sliderLabel;
    Tag tag;
    const char* key;
    float defaultValue;
};

constexpr SliderRow sliderRows[] = {
    {0, "Music volume", "Adjust music volume", Tag::musicSliderTag, musicVolumeKey, musicVolumeDefault},
    {1, "Sound Effects volume", "Adjust sound effects volume", Tag::effectsSliderTag, soundsEffectsVolumeKey,
     soundsEffectsVolumeDefault},
    {2, "Ambient Sound Effects volume", "Adjust ambient sound effects volume", Tag::ambientSliderTag,
     ambientSoundVolumeKey, ambientSoundVolumeDefault},
};

const SwitchRow* switchRowAt(int section, int row)
{
    for (const auto& candidate : switchRows) {
        if (candidate.section == section && candidate.row == row) return &candidate;
    }
    return nullptr;
}

// Null for a tag outside the table, which mainSwitchSelected takes as nothing to do.
const SwitchRow* switchRowTagged(std::int64_t tag)
{
    for (const auto& candidate : switchRows) {
        if (candidate.tag == tag) return &candidate;
    }
    return nullptr;
}

const SliderRow* sliderRowAt(int section, int row)
{
    if (row != 1) return nullptr;
    for (const auto& candidate : sliderRows) {
        if (candidate.section == section) return &candidate;
    }
    return nullptr;
}

CustomLabel* addLabel(kit::View& content, double top, double height)
{
    auto* label = content.addNew<CustomLabel>(kit::Rect::make(16, top, 340, height));
    // Zero sets no limit on the lines, so a long text can wrap within its label.
    label->numberOfLines = 0;
    return label;
}

// Each row layout has its labels and the one kind of control it shows.
std::shared_ptr<kit::TableViewCell> makeSwitchCell()
{
    auto cell = std::make_shared<CustomTableViewCellNoImage>();
    cell->mainLabel = addLabel(cell->contentView(), 5, 30);
    cell->subLabel = addLabel(cell->contentView(), 35, 35);
    cell->mainSwitch = cell->contentView().addNew<kit::Switch>();
    cell->mainSwitch->setFrame(kit::Rect::make(300, 20, 51, 31));
    return cell;
}

std::shared_ptr<kit::TableViewCell> makeSliderCell()
{
    auto cell = std::make_shared<CustomTableViewCellWithSlider>();
    cell->mainLabel = addLabel(cell->contentView(), 5, 30);
    cell->mainSlider = cell->contentView().addNew<kit::Slider>();
    cell->mainSlider->setFrame(kit::Rect::make(16, 40, 330, 30));
    return cell;
}

// Both fields share one line: the first spans 16 to 176 and the second 186 to 346, leaving a gap
// of 10.
std::shared_ptr<kit::TableViewCell> makeDoubleTextCell()
{
    auto cell = std::make_shared<CustomTableViewCellWithDualTextfields>();
    cell->mainLabel = addLabel(cell->contentView(), 5, 30);
    cell->mainTextField = cell->contentView().addNew<CustomTextField>(kit::Rect::make(16, 45, 160, 35));
    cell->subTextField = cell->contentView().addNew<CustomTextField>(kit::Rect::make(186, 45, 160, 35));
    return cell;
}

std::shared_ptr<kit::TableViewCell> makePlainCell()
{
    auto cell = std::make_shared<CustomTableViewCellNoImage>();
    cell->mainLabel = addLabel(cell->contentView(), 5, 30);
    cell->subLabel = addLabel(cell->contentView(), 35, 35);
    return cell;
}

}

// Writes under the key that cellForRowAt reads for the vertical field, so a rebuilt row shows the
// last edit.
void SettingsState::setVerticalDescriptor(const std::string& text)
{
    UserDefaultsFacade::setString(verticalMapDescriptorKey, text);
}

void SettingsState::setHorizontalDescriptor(const std::string& text)
{
    UserDefaultsFacade::setString(horizontalMapDescriptorKey, text);
}

// The four identifiers here must match those cellForRowAt asks for. They are registered before the
// data source is set, so a cell maker is in place by the time the table asks for rows.
void SettingsViewController::viewDidLoad()
{
    setTitle("Settings");
    BackgroundImage::addBackgroundImage(*this);
    tableView = view().addNew<kit::TableView>(view().bounds());
    tableView->registerCell("CellSwitch", makeSwitchCell);
    tableView->registerCell("CellSlider", makeSliderCell);
    tableView->registerCell("CellDoubleText", makeDoubleTextCell);
    tableView->registerCell("Cell", makePlainCell);
    tableView->backgroundColor = kit::Color::clear();
    tableView->dataSource = this;
    tableView->delegate = this;
}

int SettingsViewController::numberOfSections(kit::TableView&)
{
    return static_cast<int>(rowsPerSection.size());
}

// Section 4 gives 3; a section outside 0 to 5 gives no rows rather than an index outside the
// array.
int SettingsViewController::numberOfRowsInSection(kit::TableView&, int section)
{
    if (section < 0 || section >= static_cast<int>(rowsPerSection.size())) return 0;
    return rowsPerSection[static_cast<std::size_t>(section)];
}

std::optional<std::string> SettingsViewController::titleForHeaderInSection(kit::TableView&, int section)
{
    if (section < 0 || section >= static_cast<int>(settingsSectionTitles.size())) return std::nullopt;
    return settingsSectionTitles[static_cast<std::size_t>(section)];
}

std::optional<double> SettingsViewController::heightForRowAt(kit::TableView&, kit::IndexPath indexPath)
{
    return indexPath.section == accessibilitySection && indexPath.row == 0 ? descriptorsRowHeight : settingsRowHeight;
}

// Tries the switch table, then the slider table, then the descriptor row, and treats what is left
// as the reset row. Each kind has its own identifier, because only its maker creates the controls
// that the branch then dereferences. Texts, tag, value and callback are set anew on each call,
// since a reused cell still carries those of its former row.
std::shared_ptr<kit::TableViewCell> SettingsViewController::cellForRowAt(kit::TableView& table, kit::IndexPath indexPath)
{
    std::shared_ptr<CustomTableViewCell> cell;
    if (const auto* row = switchRowAt(indexPath.section, indexPath.row)) {
        cell = table.dequeueReusableCell<CustomTableViewCell>("CellSwitch", indexPath);
        cell->mainLabel->setText(row->mainText);
        cell->subLabel->setText(row->subText);
        auto& control = *cell->mainSwitch;
        control.tag = row->tag;
        control.setAccessibilityLabel(std::string(row->switchLabel));
        control.setOn(UserDefaultsFacade::boolValue(row->key, row->defaultValue));
        control.onTintColor = themeColor();
        // The callback refers to the control that holds it, so that reference lasts as long as the
        // callback does; the page must outlive it too.
        control.onValueChanged = [this, &control] { mainSwitchSelected(control); };
    } else if (const auto* slider = sliderRowAt(indexPath.section, indexPath.row)) {
        cell = table.dequeueReusableCell<CustomTableViewCell>("CellSlider", indexPath);
        cell->mainLabel->setText(slider->mainText);
        auto& control = *cell->mainSlider;
        control.tag = slider->tag;
        control.setAccessibilityLabel(std::string(slider->sliderLabel));
        control.setValue(UserDefaultsFacade::floatValue(slider->key, slider->defaultValue));
        control.tintColor = themeColor();
        control.onValueChanged = [this, &control] { mainSliderSelected(control); };
    } else if (indexPath.section == accessibilitySection && indexPath.row == 0) {
        cell = table.dequeueReusableCell<CustomTableViewCell>("CellDoubleText", indexPath);
        cell->mainLabel->setText("Screen-reader map location descriptors");
        auto& vertical = *cell->mainTextField;
        vertical.tag = Tag::verticalFieldTag;
        vertical.placeholder = "Vertical descriptor";
        vertical.maximumLength = descriptorMaximumLength;
        vertical.setText(UserDefaultsFacade::stringValue(verticalMapDescriptorKey, verticalDescriptorDefault));
        vertical.onEditingChanged = [this, &vertical] { textFieldEditingChanged(vertical); };
        auto& horizontal = *cell->subTextField;
        horizontal.tag = Tag::horizontalFieldTag;
        horizontal.placeholder = "Horizontal descriptor";
        horizontal.maximumLength = descriptorMaximumLength;
        horizontal.setText(UserDefaultsFacade::stringValue(horizontalMapDescriptorKey, horizontalDescriptorDefault));
        horizontal.onEditingChanged = [this, &horizontal] { textFieldEditingChanged(horizontal); };
    } else {
        cell = table.dequeueReusableCell<CustomTableViewCell>("Cell", indexPath);
        cell->mainLabel->setText("Reset entire Game");
        cell->subLabel->setText("Deletes ALL gems, items & progress");
        cell->mainLabel->font = FontConfig::boldFont();
        // Returns early to skip the line that turns the selection highlight off, as this row acts
        // when it is tapped.
        return cell;
    }
    cell->selectionStyle = kit::TableViewCellSelectionStyle::none;
    cell->mainLabel->font = FontConfig::boldFont();
    return cell;
}

// Deselects whichever row was tapped, so the reset row does not stay highlighted behind the alert.
void SettingsViewController::didSelectRowAt(kit::TableView& table, kit::IndexPath indexPath)
{
    if (indexPath.section == resetSection && indexPath.row == 0) confirmDeleteGame();
    table.deselectRow(indexPath, true);
}

void SettingsViewController::mainSwitchSelected(kit::Switch& sender)
{
    const auto* row = switchRowTagged(sender.tag);
    if (!row) return;
    // Stored before playSong runs, so a player that consults the setting finds it already on.
    UserDefaultsFacade::setBool(row->key, sender.isOn());
    // The other switches only store their value; music alone is started or stopped here.
    if (row->tag != Tag::musicSwitchTag) return;
    if (sender.isOn()) {
        AudioMusicFacade::shared().playSong("sonavel_ambient1");
    } else {
        AudioMusicFacade::shared().stop();
    }
}

// Stores the new volume before any sound is played, so the sound can be heard at the level just
// chosen. Music may already be playing and so gets its volume directly, while the other two play a
// sample instead.
void SettingsViewController::mainSliderSelected(kit::Slider& sender)
{
    const auto value = static_cast<float>(sender.value());
    switch (sender.tag) {
    case Tag::musicSliderTag:
        UserDefaultsFacade::setFloat(musicVolumeKey, value);
        AudioMusicFacade::shared().setVolume(value);
        break;
    case Tag::effectsSliderTag:
        UserDefaultsFacade::setFloat(soundsEffectsVolumeKey, value);
        AudioSoundEffectsFacade::shared().playSound("sonavel_neutral", false);
        break;
    case Tag::ambientSliderTag:
        UserDefaultsFacade::setFloat(ambientSoundVolumeKey, value);
        AudioAmbientSoundEffectsFacade::shared().playAmbientSound("sonavel_ambient_bird1");
        break;
    default: break;
    }
}

// Runs at each edit, so a half-typed word is stored too and there is no separate save step. The
// tag tells the two fields apart; another tag matches neither test.
void SettingsViewController::textFieldEditingChanged(kit::TextField& sender)
{
    // An emptied field stores the empty text: the player may want no word at all.
    if (sender.tag == Tag::verticalFieldTag) SettingsState::setVerticalDescriptor(sender.text());
    if (sender.tag == Tag::horizontalFieldTag) SettingsState::setHorizontalDescriptor(sender.text());
}

// Nothing is deleted here: the destructive action calls deleteGame, and Cancel carries an empty
// handler, so it changes nothing.
void SettingsViewController::confirmDeleteGame()
{
    auto alert = std::make_shared<kit::AlertController>(
        deleteAlertTitle,
        std::string("Deleting a game will remove everything, including any purchased items, dragons and gems. "
                    "It will reset all progress.\n"
                    "Your game network friends will not be reset, but you will need to unlock the Clan action to "
                    "see your existing Clan members.\n"
                    "You will get to play the game again as if you have just found it for the first time."),
        kit::AlertControllerStyle::alert);
    alert->addAction({"Cancel", kit::AlertActionStyle::cancel, {}});
    alert->addAction({"I'm ready to fully reset", kit::AlertActionStyle::destructive, [this] { deleteGame(); }});
    present(alert, true);
}

// Needs a loaded page, as it reloads the table near the end. The reload comes after the clearing,
// so cellForRowAt reads the stored values again and the controls do not keep showing the old
// settings.
void SettingsViewController::deleteGame()
{
    Player::clearUserDefaults();
    Player::shared().reset();
    // The page promises that all progress goes: the kill records too, and the fresh player
    // is saved now, so a stop before the next save cannot bring the old one back.
    EnemyEncountersStore::clearAll();
    MapQueries::shared().applyKillUnlocks();
    PlayerStorage::save();
    tableView->reloadData();
    // A sighted player sees the controls change; a screen-reader player is told in words.
    if (kit::Accessibility::isVoiceOverRunning()) {
        kit::Accessibility::post(kit::AccessibilityNotification::announcement, resetAnnouncement);
    }
}

// Shares its storyboard name with the release notes pages, so the identifier must differ from
// theirs.
void registerSettingsPage(kit::Storyboards& storyboards)
{
    storyboards.registerScene(SettingsViewController::storyboardName, SettingsViewController::storyboardIdentifier,
                              [] { return std::make_shared<SettingsViewController>(); });
}

}
