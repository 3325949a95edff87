/*
 * Turns the map square under the player into a grid of places to hunt, and opens a fight with prey
 * from the one chosen. Loading the view generates the places once into huntingEnvironments; the
 * header, the item count, the cells and the choice of enemy then read that one list. It has to be
 * filled before the header and the grid are built, since both depend on it. A selection goes from
 * didSelectItemAt to startHunt, which asks for an enemy and hands it to the fight page along with
 * its place.
 */
#include "activities/pages/HuntLocationViewController.hpp"

#include "activities/EnvironThemes.hpp"
#include "activities/HuntEnvironGenerator.hpp"
#include "combat/EnemyGenerator.hpp"
#include "core/TextUtilities.hpp"
#include "hub/PagePresenter.hpp"
#include "kit/CollectionViewFlowLayout.hpp"
#include "state/Player.hpp"
#include "ui/AttributedStringFacade.hpp"
#include "ui/AudioMusicFacade.hpp"
#include "ui/BackgroundImage.hpp"
#include "ui/CustomCollectionViewCell.hpp"
#include "ui/CustomImageView.hpp"
#include "ui/CustomLabel.hpp"
#include "ui/FontConfig.hpp"
#include "world/MapQueries.hpp"
#include "world/PlayerLocation.hpp"

#include <algorithm>
#include <cstddef>

namespace tarnix {
namespace {

constexpr const char* cellIdentifier = "Cell";
constexpr double huntHeaderHeight = 60;
constexpr const char* plainHeader = "Choose where to hunt";

// A place: its land's picture with its name underneath. Choosing it starts a hunt, so it
// is heard as a button.
class HuntPlaceCell final : public CustomCollectionViewCell {
public:
    // The subviews are made once per cell, inside its content view. cellForItemAt only fills them,
    // through the pointers kept here.
    HuntPlaceCell()
    {
        setAccessibilityTraits(kit::AccessibilityTraits::button);
        imageView = contentView().addNew<CustomImageView>();
        label = contentView().addNew<CustomLabel>();
        label->numberOfLines = 0;
        label->textAlignment = kit::TextAlignment::center;
    }
};

// Decides both the header's icon and its second line, so the two agree for the same list. An empty
// list has no shrubs.
bool hasShrubs(const std::vector<GatherHuntEnvironType>& places)
{
    return std::find(places.begin(), places.end(), GatherHuntEnvironType::shrub) != places.end();
}

}

std::string HuntLocationViewController::headerText(const std::vector<GatherHuntEnvironType>& places)
{
    // A list holding a shrub gives two lines split by the newline, and a list without one gives
    // just the first. The std::string wrapper is needed because two C strings cannot be joined
    // with +.
    return hasShrubs(places) ? std::string(plainHeader) + "\n(Shrubs often have the weakest prey)" : plainHeader;
}

void HuntLocationViewController::viewDidLoad()
{
    setTitle("Hunt");
    BackgroundImage::addBackgroundImage(*this);

    const auto& location = *Player::shared().location;
    const auto square = MapQueries::shared().mapEnviron(location.mapType(), location.rowIndex, location.columnIndex);
    HuntEnvironGenerator generator(HuntEnvironGenerator::placesCount);
    // When the map has no environ for the square, the list stays empty: the header falls back to
    // its plain words and the grid reports zero items.
    if (square) huntingEnvironments = generator.environsForEnviron(*square);

    const auto bounds = view().bounds();
    // The header keeps 10 points free on each side, so a 320 wide page gives it 300. It ends at
    // huntHeaderHeight, exactly where the grid starts.
    headerLabel = view().addNew<CustomLabel>(kit::Rect::make(10, 0, bounds.width() - 20, huntHeaderHeight));
    headerLabel->numberOfLines = 0;
    headerLabel->textAlignment = kit::TextAlignment::center;
    headerLabel->setAttributedText(AttributedStringFacade::iconText(hasShrubs(huntingEnvironments) ? "shrubbery" : "hunt",
                                                                    headerText(huntingEnvironments), std::nullopt,
                                                                    FontConfig::boldFont(), false));

    collectionView = view().addNew<kit::CollectionView>(
        kit::Rect::make(0, huntHeaderHeight, bounds.width(), bounds.height() - huntHeaderHeight),
        std::make_shared<kit::CollectionViewFlowLayout>());
    collectionView->registerCell<HuntPlaceCell>(cellIdentifier);
    // Connected after the list is filled, so the grid's questions about counts and cells are
    // answered from the final places.
    collectionView->dataSource = this;
    collectionView->delegate = this;
}

void HuntLocationViewController::viewWillAppear(bool)
{
    AudioMusicFacade::shared().playSong("sonavel_fight");
}

void HuntLocationViewController::viewDidAppear(bool)
{
    collectionView->flashScrollIndicators();
}

int HuntLocationViewController::numberOfSections(kit::CollectionView&)
{
    return 1;
}

int HuntLocationViewController::numberOfItemsInSection(kit::CollectionView&, int)
{
    return static_cast<int>(huntingEnvironments.size());
}

std::shared_ptr<kit::CollectionViewCell> HuntLocationViewController::cellForItemAt(kit::CollectionView& collection,
                                                                                   kit::IndexPath indexPath)
{
    auto cell = collection.dequeueReusableCell<HuntPlaceCell>(cellIdentifier, indexPath);
    // The index must come from the count given by numberOfItemsInSection; at() throws for an item
    // beyond the list.
    const auto place = huntingEnvironments.at(static_cast<std::size_t>(indexPath.item()));
    cell->label->setText(camelCaseToWords(kit::rawValue(place)));
    if (const auto picture = EnvironThemes::themeImageName(place))
        cell->imageView->loadImage(*picture, kit::ContentMode::scaleAspectFit);
    return cell;
}

void HuntLocationViewController::didSelectItemAt(kit::CollectionView& collection, kit::IndexPath indexPath)
{
    // Left selected, the place would be read as chosen when the player comes back.
    collection.deselectItem(indexPath, false);
    startHunt(indexPath);
}

std::optional<kit::Size> HuntLocationViewController::sizeForItemAt(kit::CollectionView&, kit::CollectionViewLayout&,
                                                                  kit::IndexPath)
{
    // The 80 covers the 20 point insets on both sides plus 40 for the two gaps between three
    // cells, and the extra point keeps rounding from pushing the third cell to the next row. At a
    // width of 320 the side is 240 / 3 - 1 = 79.
    const double side = (view().bounds().width() - 80) / itemsPerRow - 1;
    return kit::Size{side, side};
}

std::optional<kit::EdgeInsets> HuntLocationViewController::insetForSectionAt(kit::CollectionView&,
                                                                             kit::CollectionViewLayout&, int)
{
    return sectionInsets;
}

std::optional<double> HuntLocationViewController::minimumLineSpacingForSectionAt(kit::CollectionView&,
                                                                                kit::CollectionViewLayout&, int)
{
    return 20;
}

void HuntLocationViewController::startHunt(kit::IndexPath indexPath)
{
    const auto row = static_cast<std::size_t>(indexPath.item());
    // A negative item becomes a huge value in the unsigned cast, so the one upper bound check
    // turns it away too.
    if (!navigationController() || row >= huntingEnvironments.size()) return;
    const auto place = huntingEnvironments[row];
    auto enemy = EnemyGenerator::shared().huntEnemy(place, Player::shared().location->mapType());
    // Without an enemy for this place and map type no fight opens, and the player stays on the
    // grid.
    if (!enemy) return;
    PagePresenter(navigationController()).showHuntFight(std::move(enemy), place);
}

}
