#pragma once

namespace kit { class Storyboards; }

namespace tarnix {

// Registers the craft tab's first page and the magic page, the entries to their swap pages.
void registerSwapEntryPages(kit::Storyboards& storyboards);

}
