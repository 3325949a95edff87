#pragma once
#include "kit/PersistentContainer.hpp"
// Saving the shared player into the one player record of the object store, and loading it
// back at the start. A failure the player can meet is shown in an alert with its error
// number, and the game stops rather than play on with progress it cannot keep.
#include <string>

namespace kit { class ViewController; }

namespace tarnix {

class PlayerStorage {
public:
    // Archives the shared player into the first player record (a new one when there is
    // none) and saves the view context. After a failed load it refuses and stops. When the
    // store cannot be written (a full disk), the player is asked to try again or stop.
    static void save();
    // Saves as save() does, once the answer to the player's command is out (the front end
    // holds such work until then), so that the sync of a save made at every blow of a fight
    // does not delay what the blow did. A save made before then stands for it.
    static void saveSoon();
    // Moves the parts of the saved player into the shared one; with no record nothing
    // changes (a new game). The first record is the one read, as it is the one saved.
    // A record that cannot be read, or a part of it that comes back fresh, is first kept
    // beside the store and the player told; when it cannot be kept, saving is refused.
    static void load();
    // At start, before play: when the store or the settings cannot be written (a read-only
    // folder or file, a full disk), the player is told that progress will not be kept. From
    // then on, the first setting that cannot be written is told once.
    static void checkCanSave();
    // The page the alerts are shown on: the key window's root page, or none.
    static kit::ViewController* rootViewController();
    // True from a failed load to the end of the run: saving then would overwrite a saved
    // game that could not be read with a fresh one.
    static bool hasLoadFailed();
    // A save failed and the player is being asked to try again: the whole store is saved
    // by that answer, so other saves meanwhile wait for it rather than stop the game.
    static bool isAskingToTryAgain();
    // A saved game that could not be read was kept under that name beside the store and a
    // new game begins: the player is told as soon as the window is up.
    // The title is the error number the player is told ("KJD Error 666", a save that could
    // not be decoded or opened, or "KJD Error 143", one that could not be read).
    // The store file could not be opened and the game plays on without saving: the player
    // may mend the cause and "Try Again" (the save is then loaded), or play on.
    static void offerToOpenStoreAgain(const kit::StoreError& error);
    static void tellPlayerAboutKeptSave(const std::string& keptName, const std::string& title = "KJD Error 666");
};

}
