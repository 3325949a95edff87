/*
 * Builds two pages in code and registers them as scenes. The release notes page collects its texts
 * when it loads, then lays out a picture with a table below it; the table asks the page for its
 * row count, heights and cells, and the count and the texts come from the same list. The games
 * master page lays out a greeting and a question field and has no table.
 */
#include "app/ReleaseNotesViewController.hpp"

#include "hub/ReleaseNotes.hpp"
#include "kit/Storyboards.hpp"
#include "ui/BackgroundImage.hpp"
#include "ui/CustomImageView.hpp"
#include "ui/CustomTableViewCell.hpp"
#include "ui/CustomTextField.hpp"
#include "ui/CustomTextView.hpp"

namespace tarnix {
namespace {

constexpr double pictureHeight = 100;

// The text view is as tall as the row, so a note longer than 200 points scrolls inside its own row
// instead of making the row taller.
std::shared_ptr<kit::TableViewCell> makeNoteCell()
{
    auto cell = std::make_shared<CustomTableViewCell>();
    cell->mainTextView = cell->contentView().addNew<CustomTextView>(
        kit::Rect::make(16, 0, 340, ReleaseNotesViewController::rowHeight));
    cell->mainTextView->isEditable = false;
    return cell;
}

}

void ReleaseNotesViewController::viewDidLoad()
{
    notes = {ReleaseNotes::creditsText()};
    for (auto& note : ReleaseNotes::allNotes()) notes.push_back(std::move(note));
    setUpPage();
}

// Runs after the notes are collected, since the table is given its data source here and counts its
// rows from them. In a view 700 high the table starts at 100 and is 600 high.
void ReleaseNotesViewController::setUpPage()
{
    setTitle("Release Notes");
    BackgroundImage::addBackgroundImage(*this);
    const auto bounds = view().bounds();
    imageView = view().addNew<CustomImageView>(kit::Rect::make(0, 0, bounds.width(), pictureHeight));
    imageView->loadImage("scroll", kit::ContentMode::scaleAspectFit);
    // The picture is decoration: a screen reader goes straight to the texts.
    imageView->accessibilityElementsHidden = true;
    tableView = view().addNew<kit::TableView>(
        kit::Rect::make(0, pictureHeight, bounds.width(), bounds.height() - pictureHeight));
    tableView->registerCell("Cell", makeNoteCell);
    tableView->backgroundColor = kit::Color::clear();
    tableView->allowsSelection = false;
    tableView->dataSource = this;
    tableView->delegate = this;
}

int ReleaseNotesViewController::numberOfRowsInSection(kit::TableView&, int)
{
    return static_cast<int>(notes.size());
}

std::shared_ptr<kit::TableViewCell> ReleaseNotesViewController::cellForRowAt(kit::TableView& table, kit::IndexPath indexPath)
{
    auto cell = table.dequeueReusableCell<CustomTableViewCell>("Cell", indexPath);
    const auto row = static_cast<std::size_t>(indexPath.row);
    // A row past the end shows an empty text instead of reading outside the list; a negative row
    // turns into a huge unsigned number and fails the same test.
    cell->mainTextView->setText(row < notes.size() ? notes[row] : std::string());
    // A reused row read part-way down opens at the top of its new text.
    cell->mainTextView->setContentOffset({0, 0});
    cell->backgroundColor = kit::Color::clear();
    return cell;
}

std::optional<double> ReleaseNotesViewController::heightForRowAt(kit::TableView&, kit::IndexPath)
{
    return rowHeight;
}

void GamesMasterViewController::viewDidLoad()
{
    setTitle("Games Master");
    BackgroundImage::addBackgroundImage(*this);
    // A margin of 16 on each side takes 32 off the width. The greeting ends at 216, so the field
    // at 232 keeps the same gap.
    const double width = view().bounds().width();
    speechTextView = view().addNew<CustomTextView>(kit::Rect::make(16, 16, width - 32, 200));
    speechTextView->isEditable = false;
    speechTextView->setText(std::string("Welcome Traveller.") + newParagraph +
                            "I am the Games Master... responsible for designing this world you are in right now." +
                            newParagraph + "Ask me the right question and I will unlock something for you.");
    playerTextField = view().addNew<CustomTextField>(kit::Rect::make(16, 232, width - 32, 40));
    playerTextField->placeholder = "Enter a question here";
    playerTextField->maximumLength = questionMaximumLength;
}

// Both scenes share one storyboard name, so only the identifier tells them apart; each factory
// call makes a new page.
void registerReleaseNotesPages(kit::Storyboards& storyboards)
{
    storyboards.registerScene(ReleaseNotesViewController::storyboardName,
                              ReleaseNotesViewController::storyboardIdentifier,
                              [] { return std::make_shared<ReleaseNotesViewController>(); });
    storyboards.registerScene(GamesMasterViewController::storyboardName, GamesMasterViewController::storyboardIdentifier,
                              [] { return std::make_shared<GamesMasterViewController>(); });
}

}
