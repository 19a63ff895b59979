#pragma once

#include "core/cartridge/CartridgeInfo.h"

#include <QString>

// What is said about a check code: why it cannot be checked, and the line
// under Fix Checksum, which the command's fix repeats.
namespace texts {

// The chip as the Boot chip field names it: "6102", or "6102 or 7101" where
// the region tells no TV system.
QString ChipText(const core::BootChip& chip);

// The chip and, where it is not the chip's own, what the boot code is:
// "6102; Xeno Crisis's own boot code".
QString ChipAndCodeText(const core::BootChip& chip);

// Why the check code cannot be checked, as the end of a sentence: "the boot
// code is unknown". Empty where it can be.
QString WhyUncheckable(const core::CartridgeFacts& facts);

// How the computed pair counts a short image: "counted with zero padding
// to 1 MiB", as the end of a sentence. Empty where the image holds every
// byte the sum runs over.
QString ZeroPadding(const core::CartridgeFacts& facts);

// The line beside Fix Checksum: why it writes, or why it cannot.
QString FixReason(const core::CartridgeFacts& facts);

} // namespace texts
