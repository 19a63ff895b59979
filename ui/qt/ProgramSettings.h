#pragma once

#include "core/collection/CollectionFiles.h"

#include <QByteArray>

#include <string>
#include <vector>

// What the program keeps from one run to the next, in the user's
// configuration directory (XDG: ~/.config/cartwerk/cartwerk.conf): the
// directory the browser showed at the last quit, the Cartridge window's
// size and place, the Collection's folders and table, and the command that
// opens an image in an emulator. Nothing else is kept.
namespace settings {

std::string RememberedDirectory();
void RememberDirectory(const std::string& directory);

QByteArray CartridgeWindowGeometry();
void RememberCartridgeWindowGeometry(const QByteArray& geometry);

// The folders the Collection lists: the main window's directory (the
// first choice, and the one of a first run), or folders of its own.
struct CollectionLibrary {
    bool followMainWindow = true;
    std::vector<core::CollectionFolder> folders;
    bool operator==(const CollectionLibrary&) const = default;
};
CollectionLibrary RememberedCollectionLibrary();
void RememberCollectionLibrary(const CollectionLibrary& library);

// The Collection table's columns: which are shown, their order, widths and
// the sort (as QHeaderView::saveState keeps them).
QByteArray CollectionTableState();
void RememberCollectionTableState(const QByteArray& state);

// The command Open in Emulator runs, %f for the image; empty: the
// desktop's choice.
std::string EmulatorCommand();
void RememberEmulatorCommand(const std::string& command);

} // namespace settings
