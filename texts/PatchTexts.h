#pragma once

#include "core/patch/ApplyPatches.h"
#include "core/patch/MakePatch.h"
#include "core/patch/PatchError.h"

#include <QString>

// What is said about patches: the line for each patch of a run, the check
// code after it, the output written, a patch made, and every failure as a
// sentence. The window and the command line say the same.
namespace texts {

// "IPS", "UPS", "BPS", "xdelta", "APS".
QString PatchFormatName(core::PatchFormat format);

// What became of one patch: its format, how its source was found and in
// which order it was applied, and what was checked of its result.
QString PatchStepText(const core::PatchStep& step);

// What became of the check code after the last patch; empty where no known
// chip computes one.
QString CheckCodeFixText(core::CheckCodeFix fix);

// "Wrote GAME (hack).z64: big-endian, 8,388,608 bytes."
QString PatchWrittenText(const core::PatchOutcome& outcome);

// "Wrote GAME.bps: BPS, 1,234 bytes, from the big-endian forms."
QString PatchMadeText(const core::MadePatch& made, core::MadeFormat format);

// Why the patch could not be read, applied or made, as one or two
// sentences without the patch's name (the caller shows it before them).
QString PatchFailureText(const core::PatchError& error);

// Whether a failure says that the patch is for another image (its source
// check, or its windows' checksums), rather than that it is damaged.
bool PatchDoesNotFit(const core::PatchError& error);

} // namespace texts
