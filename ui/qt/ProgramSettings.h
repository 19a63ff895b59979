#pragma once

#include <QByteArray>

#include <string>

// What the program keeps from one run to the next, in the user's
// configuration directory (XDG: ~/.config/cartwerk/cartwerk.conf): the
// directory the browser showed at the last quit and the Cartridge window's
// size and place. Nothing else is kept.
namespace settings {

std::string RememberedDirectory();
void RememberDirectory(const std::string& directory);

QByteArray CartridgeWindowGeometry();
void RememberCartridgeWindowGeometry(const QByteArray& geometry);

} // namespace settings
